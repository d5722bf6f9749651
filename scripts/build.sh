#!/usr/bin/env bash
# Configures and builds into build/ (override with BUILD_DIR); extra arguments go to CMake.
set -euo pipefail
trap 'echo "scripts/build.sh: line $LINENO: \"$BASH_COMMAND\" exited with $?" >&2' ERR
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja "$@" >/dev/null
cmake --build "$build"
