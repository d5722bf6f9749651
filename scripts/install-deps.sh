#!/usr/bin/env bash
# Installs the Debian packages the build needs; quiet and quick when everything is there.
# Usage: scripts/install-deps.sh [play|test]
set -euo pipefail
trap 'echo "scripts/install-deps.sh: line $LINENO: \"$BASH_COMMAND\" exited with $?" >&2' ERR
mode=${1:-test}

packages=(cmake ninja-build g++ pkg-config clang-format libssl-dev nlohmann-json3-dev libgtest-dev libbenchmark-dev librsvg2-bin)
if [ "$mode" = play ] || [ "${CRUMBLE_WITH_SDL:-1}" = 1 ]; then
  packages+=(libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core)
fi
if [ "$mode" = test ]; then
  # The Tiled map editor: the level sources are Tiled maps, and a test stage checks every level through it.
  packages+=(tiled libqt5svg5)
  # Python runs the generator checks, and matplotlib draws crumble-level report's curve.
  packages+=(python3 python3-matplotlib)
fi
exec "$(dirname "$0")/need-packages.sh" "${packages[@]}"
