#!/usr/bin/env bash
# The browser build and its end-to-end test: scripts/web.sh builds build-web/site/, then Debian's
# headless Chromium plays it as a phone (web/test/browser-test.mjs, served by web/serve.py) and
# writes screenshots to build-web/screenshots/. Cost on 2 cores (taskset -c 0,1, no compile
# cache, the browser libraries already in ~/.cache/crumble-web): about 4 minutes, the game's
# browser build and its site 2.3 (pictures cut to a palette, sounds to Ogg, brotli) and the
# browser test 1.7 (a first visit over emulated Fast 3G, a win, offline, two tabs); a fresh
# machine adds half a minute for the browser libraries and the download of Debian's emscripten
# and chromium.
set -euo pipefail
trap 'echo "scripts/stages/50-web.sh: line $LINENO: \"$BASH_COMMAND\" exited with $?" >&2' ERR
cd "$(dirname "$0")/../.."
scripts/need-packages.sh chromium
command -v npm >/dev/null || scripts/need-packages.sh npm
scripts/web.sh
# The browser test reads the page's save with the desktop build's save tool.
build=${BUILD_DIR:-build}
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target crumble-save
# playwright-core drives the system's Chromium; it downloads no browser of its own.
(cd web/test && npm ci --no-audit --no-fund --loglevel=error)
node web/test/browser-test.mjs build-web/site build-web/screenshots "$build/tools/save/crumble-save"
