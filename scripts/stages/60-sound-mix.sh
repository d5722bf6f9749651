#!/usr/bin/env bash
# The game's mixed sound, recorded and measured: level 1 (seed 1) played in the real game through
# SDL's disk audio driver, with its cascades and the bonus play, must have no sample at full
# scale, integrate between -18 and -14 LUFS and keep the everyday match 3-6 LU over the music.
# Cost on 2 cores: about 50 s (45 s of play in real time, 2 s to measure) after the main build,
# plus installing ffmpeg once. Uses the main build (BUILD_DIR, default build/) of scripts/test.sh.
set -euo pipefail
trap 'echo "scripts/stages/60-sound-mix.sh: line $LINENO: \"$BASH_COMMAND\" exited with $?" >&2' ERR
cd "$(dirname "$0")/../.."
scripts/need-packages.sh ffmpeg python3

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

# Skip the tutorial's first step, then three swaps; the third wins the level with 12 moves left,
# which the bonus play spends. The layout at 450 x 800 puts cell (row r, column c) at
# x = 44 + 45 c, y = 337 + 45 r.
taps="145,400@6;313,516>313,560@7.5;181,472>181,516@12;44,382>89,382@16"
CRUMBLE_LOG=sound:info SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/mix.raw" SDL_VIDEODRIVER=offscreen \
  "$game" --scene Play --level 1 --seed 1 --size 450x800 --data "$work/data" --taps "$taps" --seconds 45 \
  >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }

# The run must really have won the level (else the bonus play was not in the recording).
if ! "$save" decode "$work/data/cookie.dat" | grep -q '"opened_level":2'; then
  echo "sound-mix: level 1 was not won; the taps no longer fit the board:" >&2
  tail -n 3 "$work/log" >&2
  exit 1
fi

# The device format the mixer got, as it logged it ("Sound: 48000 Hz, 2 channels, float, ...").
spec=$(grep -m1 '^Sound: ' "$work/log" || true)
rate=$(sed -n 's/^Sound: \([0-9]*\) Hz.*/\1/p' <<<"$spec")
channels=$(sed -n 's/.* \([0-9]*\) channels.*/\1/p' <<<"$spec")
case "$spec" in *float*) format=f32 ;; *16-bit*) format=s16 ;; *) echo "sound-mix: no sound device: $spec" >&2; exit 1 ;; esac

# Music alone from 3.5 s (after the target popup and "Let's go!") until the first swap at 7.5 s.
python3 tools/sound/measure_mix.py "$work/mix.raw" --format "$format" --rate "$rate" --channels "$channels" \
  --music 3.5,7.2 --match-after 7.3 --check
