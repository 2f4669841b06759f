#!/usr/bin/env bash
# Copies the theme pictures that client/resources/images/icons.csv names from
# the installed oxygen-icon-theme package into client/resources/images/oxygen/,
# each at the size the table uses it (a base at its row's size, an overlay at
# half of it), together with the theme's licence. Run it after changing the
# table and commit the result: the build reads only these copies, so neither
# CI nor a developer needs the package.
#
#   scripts/vendor-icons.sh     (needs: apt-get install oxygen-icon-theme)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
table="$root/client/resources/images/icons.csv"
vendored="$root/client/resources/images/oxygen"
theme="/usr/share/icons/oxygen/base"
copyright="/usr/share/doc/oxygen-icon-theme/copyright"

if [ ! -d "$theme" ] || [ ! -f "$copyright" ]; then
  echo "oxygen-icon-theme is not installed: apt-get install oxygen-icon-theme" >&2
  exit 1
fi

# vendor <picture> <size>: copies one theme picture; the row references
# ("icons/...", "images/...") and the client's own artwork are no files of
# the theme.
vendor() {
  local picture="$1" size="$2"
  case "$picture" in
    "" | artwork | icons/* | images/*) return 0 ;;
  esac
  local from="$theme/${size}x${size}/$picture.png"
  local to="$vendored/${size}x${size}/$picture.png"
  if [ ! -f "$from" ]; then
    echo "the theme has no $picture at ${size}x${size} ($from)" >&2
    exit 1
  fi
  mkdir -p "$(dirname "$to")"
  # The theme links many names to one file: copy the file, not the link.
  cp --dereference "$from" "$to"
}

rm -rf "$vendored"
mkdir -p "$vendored"
while IFS=, read -r path size base overlay corner tint; do
  case "$path" in
    "" | "#"* | path) continue ;;
  esac
  vendor "$base" "$size"
  vendor "$overlay" "$((size / 2))"
done < "$table"

# The theme is LGPL-3+; the LGPL-3 is a set of additions to the GPL-3 and
# asks for both texts to accompany the work.
{
  cat "$copyright"
  for licence in LGPL-3 GPL-3; do
    printf '\n%s\n\n' "========================================================================"
    cat "/usr/share/common-licenses/$licence"
  done
} > "$vendored/LICENSE.txt"

echo "Vendored $(find "$vendored" -name '*.png' | wc -l) theme pictures into ${vendored#"$root"/}"
