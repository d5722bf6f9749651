#!/usr/bin/env bash
# Checks the one-way include rules between the engine layer, its backends and the game code.
# Prints every offending file and line; exits non-zero if there is any.
set -uo pipefail
src=${1:-$(dirname "$0")/../src}
cd "$src" || exit 2
game='(core|config|level|board|match|goals|progress|menus|tutorial|audio|ads|screens|app)/'
fail=0
report() { echo "layer violation: $1"; fail=1; }

# The engine layer includes no game header.
while IFS= read -r hit; do report "$hit (platform/ includes a game header)"; done \
  < <(grep -rnE "^\s*#\s*include\s*[\"<]$game" platform 2>/dev/null)
# Only the SDL backend includes SDL.
while IFS= read -r hit; do report "$hit (only platform/backend/sdl/ may include SDL)"; done \
  < <(grep -rnE '^\s*#\s*include\s*[<"]SDL' --include='*.h' --include='*.cpp' . 2>/dev/null | grep -v '^\./platform/backend/sdl/')
# Game code reaches the engine through platform/ headers, never a backend (app/ picks one).
while IFS= read -r hit; do report "$hit (game code includes a backend)"; done \
  < <(grep -rnE '^\s*#\s*include\s*["<]platform/backend/' core config level board match goals progress menus tutorial audio ads screens 2>/dev/null)
# core/ is the floor the game stands on: what it needs from the subsystems above it (the chosen
# level, the tunables, the goals) it declares, and they define it.
while IFS= read -r hit; do report "$hit (core/ includes a header from a floor above it)"; done \
  < <(grep -rnE '^\s*#\s*include\s*["<](config|level|board|match|goals|progress|menus|tutorial|ads|app)/' core 2>/dev/null)
[ $fail -eq 0 ] && echo "layers ok"
exit $fail
