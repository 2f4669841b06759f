#!/usr/bin/env bash
# Configures (configure.sh, which takes the arguments) and builds the project
# in build/ (shared by run.sh and test.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUORVANE_BUILD_DIR:-$root/build}"

# Paths under the checkout are hashed relative to it, so that a second clone
# of the project (CI's, for one) reuses what ccache compiled for the first.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"

"$root/scripts/configure.sh" "$@"
cmake --build "$build" --parallel "$(nproc)"
