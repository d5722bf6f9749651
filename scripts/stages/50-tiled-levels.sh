#!/usr/bin/env bash
# Every level source through the Tiled map editor: `tiled --export-map json` must accept it as it
# is, and the export must load in the game as the same level (board, targets, properties). Then
# level 1 is opened in Tiled with the level project, one cell is changed and the level saved; the
# saved file must differ from the source in that cell only, keep the project's property types,
# and play with the change.
# Cost on 2 cores (taskset -c 0,1): about 11 s after the main build (installing Tiled not counted).
set -euo pipefail
trap 'echo "scripts/stages/50-tiled-levels.sh: line $LINENO: \"$BASH_COMMAND\" exited with $?" >&2' ERR
cd "$(dirname "$0")/../.."
scripts/need-packages.sh tiled libqt5svg5

build=${BUILD_DIR:-build}
tool=$build/tools/level/crumble-level
if [ ! -x "$tool" ]; then
  cmake -S . -B "$build" -G Ninja >/dev/null
  cmake --build "$build" --target crumble-level
fi
tool=$(realpath "$tool")

work=$(mktemp -d)
cleanup() {
  [ -n "${tiled_pid:-}" ] && kill "$tiled_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/runtime HOME=$work/home XDG_CONFIG_HOME=$work/home/config
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" && chmod 700 "$XDG_RUNTIME_DIR"

# 1. Export and compare every level.
mapfile -t sources < <(find assets/levels -name '[0-9]*.json' | sort)
export tool work
printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -I{} sh -c '
  out="$work/export/{}"
  mkdir -p "$(dirname "$out")"
  tiled --export-map json "{}" "$out" 2>"$out.log" || { echo "tiled cannot export {}:"; cat "$out.log"; exit 255; }
  "$tool" compare "{}" "$out" >"$out.compare" || { cat "$out.compare"; echo "{}: the Tiled export is not the same level"; exit 255; }'
echo "tiled export: ${#sources[@]} levels load as the same level"

# 2. Open level 1 with the project, put a marshmallow at row 5, column 0, save. Tiled 1.8 opens a
#    project's session after the project's types are known, so the level is opened through it.
levels=$work/edit/levels
mkdir -p "$work/edit" && cp -a assets/levels "$levels" && ln -s "$PWD/assets/pictures" "$work/edit/pictures"
echo '{"activeFile": "1.json", "openFiles": ["1.json"], "project": "crumble-levels.tiled-project"}' \
  >"$levels/crumble-levels.tiled-session"
mkdir -p "$XDG_CONFIG_HOME/tiled/extensions"
# The marshmallow's tile id, from the game's own tileset.
marshmallow=$(CRUMBLE_LEVEL_TOOL=$tool python3 tools/levels/kinds.py | grep -nx marshmallow | cut -d: -f1)
marshmallow=$((marshmallow - 1))
cat >"$XDG_CONFIG_HOME/tiled/extensions/edit-one-cell.js" <<EOF
tiled.assetOpened.connect(function (map) {
    for (var i = 0; i < map.layerCount; ++i) {
        var layer = map.layerAt(i);
        if (layer.name != "item_layer") continue;
        var edit = layer.edit();
        edit.setTile(0, 5, map.tilesets[0].tile(${marshmallow}));
        edit.apply();
    }
    tiled.activeAsset = map;
    tiled.trigger("Save");
});
EOF
tiled "$levels/crumble-levels.tiled-project" >"$work/edit/tiled.log" 2>&1 &
tiled_pid=$!
# Tiled keeps running after the save; wait for the file it writes, then stop it.
for _ in $(seq 300); do
  grep -q '"compressionlevel"' "$levels/1.json" 2>/dev/null && break
  sleep 0.1
done
sleep 0.5
kill "$tiled_pid" 2>/dev/null || true
wait "$tiled_pid" 2>/dev/null || true
tiled_pid=
saved=$levels/1.json
grep -q '"compressionlevel"' "$saved" || { cat "$work/edit/tiled.log"; echo "Tiled did not save level 1"; exit 1; }

for type in Colours ColourWeights Target Cake; do
  grep -q "\"propertytype\":\"$type\"" "$saved" || { echo "the saved level lost the project's type $type"; exit 1; }
done
"$tool" validate "$saved"
differences=$("$tool" compare assets/levels/1.json "$saved" || true)
expected="differs assets/levels/1.json $saved: itemLayerData: row 5, column 0 is 3 against 27"
[ "$differences" = "$expected" ] || { printf 'expected: %s\ngot:\n%s\n' "$expected" "$differences"; exit 1; }

# The saved level plays with its marshmallow; the source has a cookie there.
cell() { "$tool" play "$1" --seed 1 --swap 0,5,down --json | head -1 | python3 -c 'import json,sys; print(json.load(sys.stdin)["board"][5][0])'; }
[ "$(cell "$saved")" = marshmallow ] || { echo "the saved level does not play with its marshmallow"; exit 1; }
[ "$(cell assets/levels/1.json)" != marshmallow ]
echo "tiled edit: level 1 changed in one cell and saved by Tiled plays with the change"
