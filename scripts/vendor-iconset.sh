#!/usr/bin/env bash
# Vendors the editor's icon set, the SVG icons of the npm package
# material-design-icons 3.0.1 (Google, Apache-2.0), as one archive,
# client/resources/icons/default.tar.xz, whose default/ tree is laid out as
# the program names the icons:
#
#   <group>/svg/production/<size>/ic_<name>_<size>.svg
#
# The package keeps each group's icons of every size in one directory and
# calls the audiovisual group "av"; the set takes the sizes 18, 24, 36 and
# 48px (the eleven Wi-Fi status-bar icons drawn at 26x24px count as 24px) and
# leaves out the one 12px icon. The package's licence is copied beside the
# set. The archive is written the same way every time (sorted names, no
# owners or times), so vendoring the same package again changes nothing. Run
# it once, check the count it prints and commit the result: the build
# unpacks only the archive, so neither CI nor a developer needs npm.
#
#   scripts/vendor-iconset.sh [material-design-icons-3.0.1.tgz]
#
# Without an argument the archive is fetched with `npm pack`.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
vendored="$root/client/resources/icons"
package="material-design-icons@3.0.1"
archive_sha256="e883868c34b21355763fc69d117d658d9c0f4be35711fa6654e57342e6201f7b"
expected_count=2070

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

if [ $# -ge 1 ]; then
  archive="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
else
  (cd "$scratch" && npm pack --silent "$package" > /dev/null)
  archive="$scratch/material-design-icons-3.0.1.tgz"
fi
echo "$archive_sha256  $archive" | sha256sum --check --quiet

tar -xzf "$archive" -C "$scratch" --wildcards 'package/LICENSE' 'package/*/svg/production/*.svg'

tree="$scratch/tree"
shopt -s nullglob
for directory in "$scratch"/package/*/svg/production; do
  group="${directory%/svg/production}"
  group="${group##*/}"
  [ "$group" = av ] && group=audiovisual
  for size in 18px 24px 36px 48px; do
    icons=("$directory"/ic_*_"$size".svg)
    [ "$size" = 24px ] && icons+=("$directory"/ic_*_26x24px.svg)
    [ ${#icons[@]} -eq 0 ] && continue
    target="$tree/default/$group/svg/production/$size"
    mkdir -p "$target"
    cp -t "$target" "${icons[@]}"
  done
done
cp "$scratch/package/LICENSE" "$vendored/LICENSE.txt"

count="$(find "$tree/default" -name '*.svg' | wc -l)"
if [ "$count" -ne "$expected_count" ]; then
  echo "copied $count icons, the set has $expected_count" >&2
  exit 1
fi
tar --sort=name --mtime=@0 --owner=0 --group=0 --numeric-owner --format=gnu -C "$tree" -cf - default \
  | xz -9e -T1 > "$vendored/default.tar.xz"
echo "Vendored $count icons into ${vendored#"$root"/}/default.tar.xz"
