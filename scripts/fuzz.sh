#!/usr/bin/env bash
# Runs one fuzz target for longer than the test suite does:
#
#   scripts/fuzz.sh TARGET SECONDS     e.g. scripts/fuzz.sh fuzz_framereader 600
#
# Builds the sanitizer tree (build-sanitize/, or QUORVANE_SANITIZE_BUILD_DIR)
# if needed, starts from the target's seeds, and keeps what it finds in a
# scratch directory outside the repository (QUORVANE_FUZZ_DIR, by default a
# new one under /tmp), which is printed at the end: crashes as crash-*.
# Further libFuzzer options may follow the two arguments.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUORVANE_SANITIZE_BUILD_DIR:-$root/build-sanitize}"

if [ $# -lt 2 ]; then
  echo "usage: $0 TARGET SECONDS [libFuzzer options...]" >&2
  echo "targets:" $(sed -n 's/^quorvane_add_fuzz_target(\([a-z_]*\).*/\1/p' "$root/tests/fuzz/CMakeLists.txt") >&2
  exit 2
fi
target="$1"
seconds="$2"
shift 2

QUORVANE_BUILD_DIR="$build" "$root/scripts/build.sh" -DQUORVANE_BUILD_TESTS=ON \
  -DQUORVANE_BUILD_BENCH=OFF -DQUORVANE_SANITIZE=ON \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14

program="$build/tests/bin/$target"
seeds="$build/tests/fuzz/seeds/$target"
if [ ! -x "$program" ] || [ ! -d "$seeds" ]; then
  echo "no fuzz target $target in $build" >&2
  exit 2
fi

scratch="${QUORVANE_FUZZ_DIR:-$(mktemp -d "/tmp/quorvane-$target.XXXXXX")}"
mkdir -p "$scratch/corpus"

# The sanitizer environment and the libFuzzer options of the test suite's
# runs, as the build tree holds them.
while IFS= read -r assignment; do
  export "${assignment?}"
done < "$build/tests/fuzz/fuzz.env"
mapfile -t options < "$build/tests/fuzz/fuzz.options"

status=0
"$program" "${options[@]}" -max_total_time="$seconds" -artifact_prefix="$scratch/" "$@" \
  "$scratch/corpus" "$seeds" || status=$?
echo "corpus and findings in $scratch"
exit "$status"
