#!/usr/bin/env bash
# Content checks on every level (crumble-level check on the rules core, its default; lookahead
# player, 100 games each, doubled up to 400 while a level's win rate or star shares lie outside their
# band but not surely so, on a seed of its own for each commit; tutorial steps and booster lessons on
# 1,000 seeds, on the play screen, where the lessons are shown): a refused or broken
# tutorial swap, a booster lesson that does not do what it says, an empty, unwinnable or duplicate
# level, a win rate whose 99.9 % interval lies wholly outside its aim in assets/levels/aims.json (or
# best-5 % moves outside theirs), players out of rank (random, greedy and lookahead play the same
# games: a weaker player whose interval lies wholly above a stronger one's), a cliff in the aims,
# stale star scores, sure 0-star wins, a colour
# levels 1-10 never show, or a game that times out, gets stuck or breaks the board fails the stage.
# Errors listed in tools/levels/check-known.txt are known faults waiting for the level redesign;
# they are reported but do not fail. One that does not show is named (a level a little off its aim
# shows on some seeds only): take it out once it stays away. Warnings are printed only.
# Cost on 2 cores (taskset -c 4,5): 18 s after the main build on the rules core (seed 340830623,
# 11,600 games and the lessons, load average 9; on the play screen it was 65-70 s).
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
# A new seed for every commit (the date where there is no git), so the levels are never judged on
# the games they were tuned on; printed first, so a failure can be played again.
seed=${CRUMBLE_CHECK_SEED:-}
if [ -z "$seed" ]; then
  if commit=$(git rev-parse --short=8 HEAD 2>/dev/null); then
    seed=$((16#$commit))
  else
    seed=$(date -u +%Y%m%d)
  fi
fi
case "$seed" in 1 | 1000) seed=$((seed + 1)) ;; esac # the report's and the tuner's own games
echo "level check seed $seed (to play the same games again: CRUMBLE_CHECK_SEED=$seed $0)"
mapfile -t levels < <(for n in $(seq 1 100); do echo "assets/levels/$n.json"; done)
out=$(mktemp)
trap 'rm -f "$out"' EXIT
code=0 # exit 1 (errors found) is sorted out below, against the known errors
"$tool" check "${levels[@]}" --seed "$seed" --games "${CRUMBLE_CHECK_GAMES:-100}" \
  --max-games "${CRUMBLE_CHECK_MAX_GAMES:-400}" --lesson-games 1000 --threads "$(nproc)" >"$out" || code=$?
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
    echo "a known error did not show on seed $seed (take it out of $known once it stays away): $line"
  fi
done <"$known"
echo "level check: no new errors (seed $seed)"
