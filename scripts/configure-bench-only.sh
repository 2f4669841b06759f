#!/usr/bin/env bash
# Configures the benchmarks without the tests (QUORVANE_BUILD_TESTS=OFF,
# QUORVANE_BUILD_BENCH=ON) in a scratch directory, which it then removes.
# Neither pass of test.sh makes that build, and in it the benchmarks add the
# test server and the helpers of tests/support themselves, so a change there
# could break it unseen. Configuring shows that in seconds; fails if it fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
QUORVANE_BUILD_DIR="$scratch" "$root/scripts/configure.sh" --log-level=WARNING \
  -DQUORVANE_BUILD_TESTS=OFF -DQUORVANE_BUILD_BENCH=ON
