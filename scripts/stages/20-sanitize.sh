#!/usr/bin/env bash
# The whole test suite once under AddressSanitizer + UndefinedBehaviorSanitizer (clang), every
# report fatal (halt_on_error=1). Leaks inside the SDL and video-driver libraries are suppressed
# by name (sanitize-leaks.supp) for a build with the window; our own leaks still fail. The build
# also carries the fuzzers' coverage so the fuzz smoke stage reuses it. No benchmarks and no SDL
# window (the window tests run in the main build): on two cores the whole build would not fit.
# Cost on 2 cores (taskset -c 0,1, cold ccache, on a machine shared with other builds): the build
# about 25 min with the window, less without; the tests about 3 min (58 s on 6 cores).
set -euo pipefail
trap 'echo "scripts/stages/20-sanitize.sh: line $LINENO: \"$BASH_COMMAND\" exited with $?" >&2' ERR
cd "$(dirname "$0")/../.."
scripts/need-packages.sh clang-16 libclang-rt-16-dev
build=${SANITIZE_BUILD_DIR:-build-sanitize}
if [ ! -f "$build/build.ninja" ]; then
  # -O1 with line tables: readable reports at a fraction of the compile time of -O2 -g.
  CXX=clang++-16 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DCRUMBLE_FUZZ=ON -DCRUMBLE_BUILD_BENCH=OFF -DCRUMBLE_BUILD_SDL=OFF >/dev/null
fi
cmake --build "$build" -j "$(nproc)"
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/stages/sanitize-leaks.supp:print_suppressions=0"
(cd "$build" && ctest --output-on-failure -j "$(nproc)" --timeout 600)
