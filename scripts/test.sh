#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest, then every extra test
# stage in scripts/stages/ (each installs what it needs and builds what it tests).
# CRUMBLE_STAGES="name ..." runs only those stages; CRUMBLE_STAGES=none runs none.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
scripts/build.sh "$@"
(cd "${BUILD_DIR:-build}" && ctest --output-on-failure -j "$(nproc)")

for stage in scripts/stages/*.sh; do
  [ -e "$stage" ] || continue
  name=$(basename "$stage" .sh)
  if [ -n "${CRUMBLE_STAGES:-}" ]; then
    case " $CRUMBLE_STAGES " in *" $name "* | *" ${name#*-} "*) ;; *) continue ;; esac
  fi
  echo "== stage $name"
  start=$SECONDS
  "$stage"
  echo "== stage $name passed in $((SECONDS - start)) s"
done
