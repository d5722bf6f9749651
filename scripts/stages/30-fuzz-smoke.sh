#!/usr/bin/env bash
# Fuzz smoke: every fuzz target replays its kept regression cases, then runs over its seed corpus
# plus 5 s of new inputs. Reuses the sanitizer stage's build (build-sanitize, made with
# CRUMBLE_FUZZ=ON); builds it when run alone.
# Cost on 2 cores (taskset -c 0,1) after the sanitizer stage: about 2 min.
set -euo pipefail
trap 'echo "scripts/stages/30-fuzz-smoke.sh: line $LINENO: \"$BASH_COMMAND\" exited with $?" >&2' ERR
cd "$(dirname "$0")/../.."
FUZZ_BUILD_DIR=${SANITIZE_BUILD_DIR:-build-sanitize} FUZZ_SMOKE_SECONDS=${FUZZ_SMOKE_SECONDS:-5} scripts/fuzz.sh --smoke
