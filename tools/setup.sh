#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Tessel need.
# Quiet and quick when everything is already there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev
  libbox2d-dev libfribidi-dev libharfbuzz-dev libsqlite3-dev
  nlohmann-json3-dev libglm-dev libcli11-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-noto-core clang-format
  clang libclang-rt-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
