#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Idempotent: apt is only touched when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config lld
  qtbase5-dev qtbase5-dev-tools qtbase5-private-dev qttools5-dev qttools5-dev-tools
  libqt5svg5-dev qtwebengine5-dev libqt5webengine5 libqt5webengine-data qt5-style-plugins
  libfontconfig-dev
  protobuf-compiler libprotobuf-dev
  libace-dev libace-ssl-dev libssl-dev openssl
  libboost-dev libboost-date-time-dev libboost-date-time1.74-dev
  libhunspell-dev hunspell-en-us
  libbenchmark-dev
  xvfb xauth faketime poppler-utils cups-daemon
  clang-14 libclang-rt-14-dev llvm-14
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
