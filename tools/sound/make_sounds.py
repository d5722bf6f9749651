#!/usr/bin/env python3
# Remakes every sound of the game into assets/Sounds/: synthesized effects, stingers and the music loops.
"""Usage: tools/sound/make_sounds.py [--only NAME ...] [--out DIR]

Effects, the stingers of the kid_ lines and the music come from our own synthesizer (standard
library only, fixed seeds, so a run gives the same files again), at 48 kHz, the game's mixing
rate. Music is encoded to OGG Vorbis with oggenc when it is installed, else written as WAV.
None of this runs in the build: the files are committed.
"""

import argparse
import json
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import effects  # noqa: E402
import loudness  # noqa: E402
import music  # noqa: E402
from synth import db, finish, gain, normalise, remove_dc, soft_clip, true_peak, write_wav  # noqa: E402

ROOT = HERE.parent.parent
CATALOGUE = ROOT / "assets" / "Prefabs" / "AudioManager.json"

def catalogue_clips():
    """Clip names ("swap") bound by the effect player's template."""
    data = json.loads(CATALOGUE.read_text())
    names = []
    for comp in data.get("components", []):
        for value in comp.get("fields", {}).values():
            if isinstance(value, str) and value.startswith("Sounds/"):
                names.append(value[len("Sounds/"):])
    return names


def rng_for(name):
    return random.Random(zlib.crc32(name.encode()) ^ 0xC00C1E)


def at_aim(x, aim):
    """`x` brought to loudness `aim`, or as near as the peak ceiling (true peak) lets it come."""
    change = aim - loudness.momentary_max(x)
    peak = true_peak(x)
    if peak > 0:
        change = min(change, effects.PEAK_CEILING_DB - 20.0 * math.log10(peak))
    return gain(x, db(change))


def level(name, x):
    """Brings the clip to its family's loudness aim. A short, peaky clip (a click, a crunch) that
    meets the peak ceiling first is rounded off by a gentle saturation, a little more each try,
    until it reaches its aim (or the strongest drive is used, and the shortfall is printed)."""
    aim = effects.aim_lufs(name)
    out = at_aim(x, aim)
    for drive in (1.5, 2.0, 2.5, 3.0, 4.0):
        if aim - loudness.momentary_max(out) <= effects.AIM_TOLERANCE_LU / 2:
            break
        # Saturating an uneven waveform leaves a DC offset behind; take it off again.
        out = at_aim(remove_dc(soft_clip(normalise(x, 0.0), drive)), aim)
    short = aim - loudness.momentary_max(out)
    if short > effects.AIM_TOLERANCE_LU:
        print(f"note  {name}: {short:.1f} LU under its aim ({aim} LUFS) at the peak ceiling")
    return out


def make_effect(name):
    samples = effects.RECIPES[name](rng_for(name))
    return level(name, finish(samples, -3.0))


def make_music(name, out_dir, workdir):
    track = music.TRACKS[name]
    samples = music.render(track["bpm"], track["progression"], random.Random(track["seed"]), track["style"])
    samples = music.finish_loop(samples, track["lufs"], music.MUSIC_TRUE_PEAK_DB)
    wav = Path(workdir) / f"{name}.wav"
    write_wav(wav, samples)
    if shutil.which("oggenc"):
        target = out_dir / f"{name}.ogg"
        subprocess.run(["oggenc", "-Q", "-q", str(music.OGG_QUALITY), "--serial", "1", "-o", str(target), str(wav)],
                       check=True)
        remove_other(out_dir, name, ".ogg")
    else:
        target = out_dir / f"{name}.wav"
        shutil.copyfile(wav, target)
        remove_other(out_dir, name, ".wav")
    return target


def remove_other(out_dir, name, keep_ext):
    """Only one file per clip, so the asset lookup cannot pick a stale one."""
    for ext in (".wav", ".ogg"):
        other = out_dir / f"{name}{ext}"
        if ext != keep_ext and other.exists():
            other.unlink()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--only", nargs="*", help="clip names to remake (default: all)")
    parser.add_argument("--out", default=str(ROOT / "assets" / "Sounds"))
    args = parser.parse_args()

    clips = catalogue_clips()
    known = set(effects.RECIPES) | set(music.TRACKS)
    missing = [c for c in clips if c not in known]
    if missing:
        sys.exit("no recipe for catalogue clips: " + ", ".join(missing))
    # Every recipe, not only the catalogue's: a kind's row may name a sound no clip field binds.
    wanted = list(dict.fromkeys(clips + list(effects.RECIPES) + list(music.TRACKS)))
    if args.only:
        unknown = [c for c in args.only if c not in known]
        if unknown:
            sys.exit("unknown clips: " + ", ".join(unknown))
        wanted = args.only

    out_dir = Path(args.out)
    out_dir.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as workdir:
        for name in wanted:
            if name in music.TRACKS:
                target = make_music(name, out_dir, workdir)
            else:
                target = out_dir / f"{name}.wav"
                write_wav(target, make_effect(name))
                remove_other(out_dir, name, ".wav")
            print(f"wrote {os.path.relpath(target, ROOT)}")


if __name__ == "__main__":
    main()
