#!/usr/bin/env bash
# Installs the Debian packages the build needs; quiet and quick when everything is there.
# Usage: scripts/install-deps.sh [play|test]
set -euo pipefail
mode=${1:-test}

packages=(cmake ninja-build g++ pkg-config clang-format libssl-dev nlohmann-json3-dev libgtest-dev libbenchmark-dev librsvg2-bin)
if [ "$mode" = play ] || [ "${CRUMBLE_WITH_SDL:-1}" = 1 ]; then
  packages+=(libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
