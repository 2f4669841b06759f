#!/usr/bin/env bash
# Configures and builds the project in build/ (shared by run.sh and test.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUORVANE_BUILD_DIR:-$root/build}"

"$root/scripts/install-deps.sh"

# Paths under the checkout are hashed relative to it, so that a second clone
# of the project (CI's, for one) reuses what ccache compiled for the first.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"

generator=()
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then
  generator=(-G Ninja)
fi
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-Release}" "$@"
cmake --build "$build" --parallel "$(nproc)"
