#!/usr/bin/env bash
# The game's sound, recorded from the real game through SDL's disk audio driver and measured
# (tools/sound/measure_mix.py, aims in tools/sound/README.md): the sound files themselves (rates,
# DC, overs, the music loops); the sound check scene (loudness per family, on a phone-speaker
# model too, attacks, the bombs' body, 30 voices at once under -1 dBTP); level 1 (seed 1) with
# its cascades and the bonus play (no full-scale sample, -18 to -14 LUFS, the everyday match 3-6 LU
# over the music); the map-to-play switch (the music faded out before, faded in after, no sample
# step larger than the music's own); and level 19's rainbow combo (short-term loudness at most
# -14 LUFS). Cost on 2 cores: about 1 min 50 s, nearly all of it the recordings in real time
# (they run two at a time), after the main build, plus installing ffmpeg and numpy once. Uses the
# main build (BUILD_DIR, default build/) of scripts/test.sh.
set -euo pipefail
trap 'echo "scripts/stages/60-sound-mix.sh: line $LINENO: \"$BASH_COMMAND\" exited with $?" >&2' ERR
cd "$(dirname "$0")/../.."
scripts/need-packages.sh ffmpeg python3 python3-numpy
# Debian's own interpreter, the one python3-numpy installs into (a python3 first on the PATH may
# be another without it).
py=/usr/bin/python3
measure="$py tools/sound/measure_mix.py"

build=${BUILD_DIR:-build}
game=$build/src/app/crumble
save=$build/tools/save/crumble-save
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja >/dev/null
if ! ninja -C "$build" -t targets all | grep '^crumble:' >/dev/null; then
  echo "sound-mix: $build has no game to play (this stage needs the SDL build)" >&2
  exit 1
fi
cmake --build "$build" --target crumble crumble-save
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# record NAME SECONDS ARGS...: plays the game with sound into $work/NAME.raw, its log in NAME.log.
record() {
  local name=$1 seconds=$2
  shift 2
  CRUMBLE_LOG=sound:debug SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$name.raw" SDL_VIDEODRIVER=offscreen \
    "$game" --size 450x800 --data "$work/$name-data" --seconds "$seconds" "$@" >"$work/$name.log" 2>&1 ||
    { echo "sound-mix: the $name run failed:" >&2; cat "$work/$name.log" >&2; return 1; }
}

fail=0
$measure files assets/Sounds --check >"$work/files.txt" || fail=1

# The layout at 450 x 800 puts cell (row r, column c) of level 1 at x = 44 + 45 c, y = 337 + 45 r,
# and of level 19 (9 x 9) at x = 46 + 45 c, y = 270 + 45 r; the map's level 1 at (234, 650), its
# popup's Play at (225, 632).
# Level 1: skip the tutorial's first step, then three swaps; the third wins with 12 moves left,
# which the bonus play spends.
record level 45 --scene Play --level 1 --seed 1 \
  --taps "145,400@6;313,516>313,560@7.5;181,472>181,516@12;44,382>89,382@16" &
# The sound check scene, then the map's level 1 into play, then level 19's rainbow (row 4, column
# 8) swapped with the green cookie beside it: 19 greens fly to the target panel.
(record check 35 --scene SoundCheck &&
  record switch 7 --scene Map --taps "234,650@2;225,632@3.5" &&
  record combo 16 --scene Play --level 19 --seed 3 --taps "405,450>360,450@4.5") &
wait -n || fail=1
wait -n || fail=1
[ "$fail" = 0 ] || { cat "$work/files.txt"; exit 1; }

# The level-1 run must really have won the level (else the bonus play was not in the recording).
if ! "$save" decode "$work/level-data/cookie.dat" | grep -q '"opened_level":2'; then
  echo "sound-mix: level 1 was not won; the taps no longer fit the board:" >&2
  tail -n 3 "$work/level.log" >&2
  exit 1
fi

echo "== sound files"; cat "$work/files.txt" | grep -E "music_" || true
echo "== sound check"; $measure check "$work/check.raw" "$work/check.log" --check || fail=1
# Music alone from 3.5 s (after the target popup and "Let's go!") until the first swap at 7.5 s.
echo "== level 1"; $measure level "$work/level.raw" "$work/level.log" --music 3.5,7.2 --match-after 7.3 --check || fail=1
echo "== map to play"; $measure switch "$work/switch.raw" "$work/switch.log" --check || fail=1
echo "== level 19 combo"; $measure combo "$work/combo.raw" "$work/combo.log" --after 4.5 --seconds 10 --check || fail=1
exit $fail
