#!/usr/bin/env bash
# Installs what is missing, builds, and starts the client.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUORVANE_BUILD_DIR:-$root/build}"

"$root/scripts/build.sh"
program="$build/bin/QuorvaneClient"
if [ ! -x "$program" ]; then
  echo "The client program is not built yet: only its libraries and tests exist so far." >&2
  exit 0
fi
exec "$program" "$@"
