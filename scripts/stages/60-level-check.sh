#!/usr/bin/env bash
# Content checks on every level (crumble-level check, lookahead player, 100 games each on the
# check's held-out seed; tutorial steps and booster lessons on 1,000 seeds): a refused or broken
# tutorial swap, a booster lesson that does not do what it says, an empty, unwinnable or duplicate
# level, a win rate whose interval lies wholly outside its aim in assets/levels/aims.json (or
# best-5 % moves outside theirs), a cliff in the aims, stale star scores, sure 0-star wins, a colour
# levels 1-10 never show, or a game that times out, gets stuck or breaks the board fails the stage.
# Errors listed in tools/levels/check-known.txt are known faults waiting for the level redesign;
# they are reported but do not fail, and one that no longer shows must be taken out of the list.
# Warnings are printed only.
# Cost on 2 cores (taskset -c 0,1): 40-75 s after the main build (measured 39 s on the designed
# levels, 65-74 s on the levels before them, on a busy machine).
set -euo pipefail
trap 'echo "scripts/stages/60-level-check.sh: line $LINENO: \"$BASH_COMMAND\" exited with $?" >&2' ERR
cd "$(dirname "$0")/../.."

build=${BUILD_DIR:-build}
tool=$build/tools/level/crumble-level
if [ ! -x "$tool" ]; then
  cmake -S . -B "$build" -G Ninja >/dev/null
  cmake --build "$build" --target crumble-level
fi

# The curve is designed: a missing aims file would let every win rate pass unchecked.
if [ ! -f assets/levels/aims.json ]; then
  echo "no aims file assets/levels/aims.json: the win rates cannot be checked (make_levels.py writes it)"
  exit 1
fi
mapfile -t levels < <(for n in $(seq 1 100); do echo "assets/levels/$n.json"; done)
out=$(mktemp)
trap 'rm -f "$out"' EXIT
set +e
"$tool" check "${levels[@]}" --games "${CRUMBLE_CHECK_GAMES:-100}" --lesson-games 1000 --threads "$(nproc)" >"$out"
code=$?
set -e
cat "$out"
if [ "$code" -ne 0 ] && [ "$code" -ne 1 ]; then
  echo "crumble-level check failed to run (exit $code)"
  exit 1
fi
known=tools/levels/check-known.txt
new=$(grep ': error: ' "$out" | grep -v -F -f <(grep -v '^#' "$known" | sed '/^$/d') || true)
if [ -n "$new" ]; then
  echo "new content errors:"
  echo "$new"
  exit 1
fi
while IFS= read -r line; do
  case "$line" in '' | '#'*) continue ;; esac
  if ! grep -q -F -- "$line" "$out"; then
    echo "a known error no longer shows; take it out of $known: $line"
    exit 1
  fi
done <"$known"
echo "level check: no new errors"
