#!/usr/bin/env bash
# Installs what is missing and configures the project in build/
# (QUORVANE_BUILD_DIR), without building it; the arguments go to CMake.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUORVANE_BUILD_DIR:-$root/build}"

"$root/scripts/install-deps.sh"

# A new build tree is made with Ninja and, unless CC/CXX or the arguments
# name a compiler, with clang 14: with the precompiled header it compiles
# the project in about half the CPU time gcc takes. A tree keeps the
# compiler it was first configured with, so run.sh and test.sh, which share
# build/, always agree on it.
fresh=()
if [ ! -f "$build/CMakeCache.txt" ]; then
  if command -v ninja >/dev/null 2>&1; then
    fresh+=(-G Ninja)
  fi
  if [ -z "${CXX:-}" ] && [[ " $* " != *" -DCMAKE_CXX_COMPILER"[:=]* ]] && command -v clang++-14 >/dev/null 2>&1; then
    fresh+=(-DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14)
  fi
fi
cmake -S "$root" -B "$build" "${fresh[@]}" -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-Release}" "$@"
