#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with CTest.
#
#   scripts/test.sh              the normal build, in build/ (QUORVANE_BUILD_DIR),
#                                with the benchmarks built (not run), so that
#                                they cannot stop building unnoticed
#   scripts/test.sh --sanitize   a clang build under AddressSanitizer and
#                                UndefinedBehaviorSanitizer, in build-sanitize/
#                                (QUORVANE_SANITIZE_BUILD_DIR), whose run also
#                                runs every fuzz target for a bounded count
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

case "${1:-}" in
  "")
    build="${QUORVANE_BUILD_DIR:-$root/build}"
    configure=(-DQUORVANE_BUILD_TESTS=ON -DQUORVANE_BUILD_BENCH=ON)
    ;;
  --sanitize)
    build="${QUORVANE_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
    configure=(-DQUORVANE_BUILD_TESTS=ON -DQUORVANE_BUILD_BENCH=OFF -DQUORVANE_SANITIZE=ON
               -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14)
    ;;
  *)
    echo "usage: $0 [--sanitize]" >&2
    exit 2
    ;;
esac

QUORVANE_BUILD_DIR="$build" "$root/scripts/build.sh" "${configure[@]}"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
