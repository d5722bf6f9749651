#!/usr/bin/env bash
# Builds the fuzz targets (clang, ASan + UBSan, libFuzzer) into build-fuzz/ and runs them.
# Usage: scripts/fuzz.sh [TARGET|all] [SECONDS]   (default: all, 60 s each)
#        scripts/fuzz.sh --smoke                  every target over its corpus and regressions,
#                                                 plus a few seconds of new inputs (CI)
# Targets: level_json level_file save settings templates game_templates dates board_play level_play.
# Findings are written
# to build-fuzz/findings/; a crashing input becomes a regression case by copying it to
# fuzz/regressions/TARGET/.
set -euo pipefail
trap 'echo "scripts/fuzz.sh: line $LINENO: \"$BASH_COMMAND\" exited with $?" >&2' ERR
cd "$(dirname "$0")/.."
root=$PWD
build=${FUZZ_BUILD_DIR:-build-fuzz}
targets=(level_json level_file save settings templates game_templates dates board_play level_play)

smoke=0
which=all
seconds=60
if [ "${1:-}" = --smoke ]; then
  smoke=1
  seconds=${FUZZ_SMOKE_SECONDS:-5}
else
  which=${1:-all}
  seconds=${2:-60}
fi
if [ "$which" != all ] && [[ ! " ${targets[*]} " =~ " $which " ]]; then
  echo "unknown target $which (one of: ${targets[*]})" >&2
  exit 2
fi

scripts/need-packages.sh clang-16 libclang-rt-16-dev cmake ninja-build pkg-config libssl-dev nlohmann-json3-dev \
  librsvg2-bin
if [ ! -f "$build/build.ninja" ]; then
  CXX=clang++-16 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCRUMBLE_FUZZ=ON \
    -DCRUMBLE_BUILD_SDL=OFF -DCRUMBLE_BUILD_TESTS=OFF -DCRUMBLE_BUILD_BENCH=OFF >/dev/null
fi
# FUZZ_SKIP_BUILD=1: several targets run side by side from one finished build.
[ "${FUZZ_SKIP_BUILD:-0}" = 1 ] || cmake --build "$build" --target crumble_fuzz crumble_levels -j "${FUZZ_JOBS:-$(nproc)}"

# Seed corpora from the repo's own files, laid out fresh each run (the fuzzer adds to a copy).
corpus() {
  local t=$1 dir=$build/corpus/$1
  mkdir -p "$dir"
  case $t in
    level_json) cp assets/levels/*.json assets/levels/*/*.json "$dir"/ 2>/dev/null || true ;;
    # The stored files, and the sources, whose text the target encrypts itself: mutations then
    # reach the level under the encryption.
    level_file) for f in "$build"/assets/Levels/*; do cp "$f" "$dir/$(basename "$f")"; done
      for f in assets/levels/*.json; do cp "$f" "$dir/source-$(basename "$f")"; done ;;
    templates) find assets/Prefabs assets/Popups assets/Effects -name '*.json' -size -64k | head -200 |
      while read -r f; do cp "$f" "$dir/$(echo "$f" | tr / _)"; done ;;
    game_templates) find assets/Prefabs assets/Popups assets/Effects assets/Scenes -name '*.json' -size -64k |
      while read -r f; do cp "$f" "$dir/$(echo "$f" | tr / _)"; done ;;
  esac
  [ -d "fuzz/corpus/$t" ] && cp fuzz/corpus/"$t"/* "$dir"/ 2>/dev/null
  [ -d "fuzz/regressions/$t" ] && cp fuzz/regressions/"$t"/* "$dir"/ 2>/dev/null
  echo "$dir"
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
mkdir -p "$build/findings"
status=0
for t in "${targets[@]}"; do
  [ "$which" = all ] || [ "$which" = "$t" ] || continue
  exe=$build/fuzz/fuzz_$t
  dir=$(corpus "$t")
  args=(-max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$build/findings/$t-")
  case $t in level_json | level_file | save | settings | templates | game_templates) args+=(-dict="$root/fuzz/json.dict") ;; esac
  case $t in board_play | level_play) args+=(-max_len=512) ;; esac
  if [ $smoke = 1 ] && [ -d "fuzz/regressions/$t" ]; then
    # Every kept regression case replays on its own first.
    "$exe" "${args[@]}" fuzz/regressions/"$t"/* >"$build/findings/$t.replay.log" 2>&1 || {
      echo "fuzz $t: a regression case fails again (see $build/findings/$t.replay.log)"
      tail -30 "$build/findings/$t.replay.log"
      status=1
      continue
    }
  fi
  echo "== fuzz $t for ${seconds} s"
  if ! "$exe" "${args[@]}" "$dir" >"$build/findings/$t.log" 2>&1; then
    echo "fuzz $t: FAILED (see $build/findings/$t.log; the input is in $build/findings/)"
    tail -40 "$build/findings/$t.log"
    status=1
    continue
  fi
  grep -E "stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb" "$build/findings/$t.log" |
    tr '\n' ' ' | sed "s/^/fuzz $t: /"
  echo
done
exit $status
