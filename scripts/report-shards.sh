#!/usr/bin/env bash
# `crumble-level report` spread over a cluster: a Slurm array job whose task K of N plays slice K of
# every level's games for every player (`report --shard K/N`) into SHARDS/K.jsonl, and a merge step
# that reads them all back into the one report (`report --from`), byte for byte what one machine
# running the whole report writes. Every task needs the built tool and the levels at the same paths.
#
#   job=$(sbatch --parsable --array=1-20 scripts/report-shards.sh play)
#   sbatch --dependency=afterok:$job scripts/report-shards.sh merge OUT
#
# Without Slurm (or to play one task again) set the task yourself:
#   SLURM_ARRAY_TASK_ID=3 SLURM_ARRAY_TASK_COUNT=20 scripts/report-shards.sh play
# Settings (environment): TOOL (build/tools/level/crumble-level), LEVELS (assets/levels/1.json ..
# 100.json), SHARDS (the folder of the shard files, shards), REPORT_ARGS (--games 1000 --players
# random,greedy,lookahead; the merge must be given the same).
#SBATCH --job-name=crumble-report
#SBATCH --cpus-per-task=16
#SBATCH --output=report-shards-%A-%a.log
set -euo pipefail
trap 'echo "scripts/report-shards.sh: line $LINENO: \"$BASH_COMMAND\" exited with $?" >&2' ERR
cd "${SLURM_SUBMIT_DIR:-$(dirname "$0")/..}"

tool=${TOOL:-build/tools/level/crumble-level}
shards=${SHARDS:-shards}
read -r -a args <<<"${REPORT_ARGS:---games 1000 --players random,greedy,lookahead}"
if [ -n "${LEVELS:-}" ]; then
  read -r -a levels <<<"$LEVELS"
else
  mapfile -t levels < <(for n in $(seq 1 100); do echo "assets/levels/$n.json"; done)
fi

case "${1:-}" in
  play)
    k=${SLURM_ARRAY_TASK_ID:?"set SLURM_ARRAY_TASK_ID (the task, 1..N) or run under sbatch --array=1-N"}
    n=${SLURM_ARRAY_TASK_COUNT:?"set SLURM_ARRAY_TASK_COUNT (N)"}
    mkdir -p "$shards"
    # Written aside and moved into place once whole, so a task cut short leaves no shard to merge.
    "$tool" report "${levels[@]}" "${args[@]}" --threads "${SLURM_CPUS_PER_TASK:-$(nproc)}" --shard "$k/$n" \
      >"$shards/$k.jsonl.part"
    mv "$shards/$k.jsonl.part" "$shards/$k.jsonl"
    ;;
  merge)
    out=${2:?"merge OUT: the report's folder"}
    from=()
    for f in "$shards"/*.jsonl; do from+=(--from "$f"); done
    "$tool" report "${levels[@]}" "${args[@]}" "${from[@]}" --out "$out"
    ;;
  *)
    echo "usage: scripts/report-shards.sh play | merge OUT (see the top of the script)" >&2
    exit 2
    ;;
esac
