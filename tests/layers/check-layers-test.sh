#!/usr/bin/env bash
# The layer check catches a back include, a folder without a row and a table that loops, on a
# small made-up tree held to the real table.
set -uo pipefail
check=$(cd "$(dirname "$0")/../../scripts" && pwd)/check-layers.sh
table=$(dirname "$check")/layers.table
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# A tree of four floors that keeps to the table.
tree() {
  rm -rf "$work/repo"; mkdir -p "$work/repo/src/"{platform,core,config,screens}
  cd "$work/repo/src" || exit 2
  printf '#pragma once\n' > platform/Math.h
  printf '#pragma once\n#include "platform/Math.h"\n' > core/Vocabulary.h
  printf '#include "core/Vocabulary.h"\n#include "screens/Transition.h"\n' > config/Configure.h
  printf '#pragma once\n#include "platform/Math.h"\n#include <vector>\n' > screens/Transition.h
  printf '#include "screens/Transition.h"\n' > screens/Transition.cpp
  printf '#include "core/Vocabulary.h"\n#include "screens/Transition.h"\n' > core/Board.cpp
  cd - >/dev/null || exit 2
}
# expect NAME WANTED-STATUS WANTED-TEXT [TABLE]
expect() {
  out=$("$check" "$work/repo" "${4:-$table}" 2>&1); status=$?
  if [ "$status" -ne "$2" ] || ! grep -qF -- "$3" <<<"$out"; then
    echo "FAIL $1: status $status, wanted $2 and \"$3\" in:"; echo "$out"; failed=1
  else echo "ok   $1"; fi
}

tree; expect "a tree that keeps to the table" 0 "layers ok"
tree; echo '#include "config/Configure.h"' >> "$work/repo/src/screens/Transition.cpp"
expect "screens/ including the tunables above it" 1 "screens/Transition.cpp:2: #include \"config/Configure.h\" (screens/ may not include config/)"
tree; echo '#include "core/Board.cpp"' >> "$work/repo/src/core/Vocabulary.h"
expect "an opened header including its own folder" 1 "(core/Vocabulary.h may not include core/)"
tree; echo '#include <SDL.h>' >> "$work/repo/src/core/Board.cpp"
expect "SDL outside its backend" 1 "core/Board.cpp:3: #include <SDL.h>"
tree; mkdir -p "$work/repo/src/shiny"; echo '' > "$work/repo/src/shiny/New.cpp"
expect "a folder without a row" 1 "src/shiny/New.cpp has no row in the layer table"
tree; sed 's|^screens/ .*|screens/ platform/ config/|' "$table" > "$work/loop.table"
expect "a table that loops" 1 "the table loops" "$work/loop.table"
exit $failed
