#!/usr/bin/env bash
# Wall time and used moves per second of `crumble-level simulate` for 1,000 games of one level, on
# one thread and on every core, and whether the two reports agree byte for byte.
# bench/play/simulate_bench.sh [BUILD_DIR] [LEVEL.json] [GAMES] [SIMULATE OPTIONS...]
set -euo pipefail
trap 'echo "bench/play/simulate_bench.sh: line $LINENO: \"$BASH_COMMAND\" exited with $?" >&2' ERR
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
level=${2:-$root/assets/levels/9999.json}
games=${3:-1000}
shift $(($# < 3 ? $# : 3))
tool=$build/tools/level/crumble-level
export CRUMBLE_ASSETS=$build/assets:$root/assets
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for threads in 1 "$(nproc)"; do
  start=$(date +%s.%N)
  "$tool" simulate "$level" --games "$games" --threads "$threads" --games-out "$out/$threads.csv" "$@" >"$out/$threads.txt"
  end=$(date +%s.%N)
  # Moves used: column 8 of the games file (the columns before it hold no commas).
  used=$(awk -F, 'NR > 1 { n += $8 } END { print n + 0 }' "$out/$threads.csv")
  awk -v g="$games" -v t="$threads" -v s="$(echo "$end - $start" | bc)" -v u="$used" 'BEGIN {
    printf "%s games, %2s threads: %6.2f s, %d moves used, %.0f used moves/s (%.0f a thread)\n", g, t, s, u, u / s, u / s / t }'
done
cmp -s "$out/1.txt" "$out/$(nproc).txt" && echo "reports identical" || { echo "reports differ"; exit 1; }
