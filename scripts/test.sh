#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with CTest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUORVANE_BUILD_DIR:-$root/build}"

"$root/scripts/build.sh" -DQUORVANE_BUILD_TESTS=ON
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
