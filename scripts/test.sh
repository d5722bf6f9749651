#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest, then every extra test
# stage in scripts/stages/ (each installs what it needs and builds what it tests); a failed stage
# is named, the others still run, and the run fails at the end.
# CRUMBLE_STAGES="name ..." runs only those stages; CRUMBLE_STAGES=none runs none.
set -euo pipefail
trap 'echo "scripts/test.sh: line $LINENO: \"$BASH_COMMAND\" exited with $?" >&2' ERR
cd "$(dirname "$0")/.."
start=$SECONDS
scripts/install-deps.sh test
echo "== packages ready in $((SECONDS - start)) s"
start=$SECONDS
scripts/build.sh "$@"
echo "== build done in $((SECONDS - start)) s"
start=$SECONDS
# The tests run with an empty home folder and must leave it empty: a test run never writes a
# player's save or settings. (Tools' own caches, such as matplotlib's, go to a scratch folder.)
home=$(mktemp -d)
scratch=$(mktemp -d)
(cd "${BUILD_DIR:-build}" && HOME="$home" XDG_DATA_HOME= XDG_CONFIG_HOME= MPLCONFIGDIR="$scratch" \
  ctest --output-on-failure -j "$(nproc)")
if [ -n "$(ls -A "$home")" ]; then
  echo "The tests wrote into the home folder (a player's data lives there):"
  (cd "$home" && find . -mindepth 1 | head -n 20)
  exit 1
fi
rm -rf "$home" "$scratch"
echo "== ctest passed in $((SECONDS - start)) s"

failed=()
for stage in scripts/stages/*.sh; do
  [ -e "$stage" ] || continue
  name=$(basename "$stage" .sh)
  if [ -n "${CRUMBLE_STAGES:-}" ]; then
    case " $CRUMBLE_STAGES " in *" $name "* | *" ${name#*-} "*) ;; *) continue ;; esac
  fi
  echo "== stage $name"
  start=$SECONDS
  code=0
  "$stage" || code=$?
  if [ $code -ne 0 ]; then
    echo "== stage $name FAILED (exit $code) after $((SECONDS - start)) s" >&2
    failed+=("$name")
    continue
  fi
  echo "== stage $name passed in $((SECONDS - start)) s"
done
# A failed stage does not keep the later ones from running: one run shows every failure.
if [ ${#failed[@]} -gt 0 ]; then
  echo "== stages FAILED: ${failed[*]}" >&2
  exit 1
fi
