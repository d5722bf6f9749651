#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game.
set -euo pipefail
trap 'echo "scripts/play.sh: line $LINENO: \"$BASH_COMMAND\" exited with $?" >&2' ERR
cd "$(dirname "$0")/.."
scripts/install-deps.sh play
scripts/build.sh
exec "${BUILD_DIR:-build}/src/app/crumble" "$@"
