#!/usr/bin/env python3
# Listen-check by numbers: duration, peak, loudness, clicks and loop seams of every file in assets/Sounds/.
"""Usage: tools/sound/analyze.py [DIR]   (exit status 1 if any file is flagged)

Flags a file whose length is outside its kind's range, whose peak is far from -3 dBFS, which is
loud for its kind (RMS over the loudest 50 ms), which starts or ends away from zero (a click), or,
for music, whose end does not run smoothly into its start. OGG files are decoded with oggdec or
sox when one of them is installed.
"""

import math
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from effects import PEAK_DB  # noqa: E402
from synth import SR, read_wav  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent.parent

# name prefix -> (kind, shortest s, longest s, loudest 50 ms RMS allowed in dBFS)
KINDS = (
    ("music_", "music", 20.0, 40.0, -8.0),
    ("kid_", "speech", 0.3, 2.0, -6.0),
    ("UIPopup", "jingle", 0.3, 1.8, -7.0),
    ("star", "jingle", 0.3, 1.0, -7.0),
    ("", "effect", 0.04, 0.8, -7.0),
)


def kind_of(name):
    for prefix, kind, lo, hi, loud in KINDS:
        if name.startswith(prefix):
            return kind, lo, hi, loud
    raise AssertionError


def dbfs(v):
    return 20 * math.log10(v) if v > 0 else -math.inf


def load(path, workdir):
    if path.suffix == ".wav":
        return read_wav(path)
    out = Path(workdir) / (path.stem + ".wav")
    if shutil.which("oggdec"):
        subprocess.run(["oggdec", "-Q", "-o", str(out), str(path)], check=True)
    elif shutil.which("sox"):
        subprocess.run(["sox", str(path), str(out)], check=True)
    else:
        return None, None
    return read_wav(out)


def analyse(name, x, rate):
    kind, lo, hi, loud = kind_of(name)
    flags = []
    seconds = len(x) / rate
    peak = max(abs(v) for v in x)
    rms = math.sqrt(sum(v * v for v in x) / len(x))
    win = max(1, int(0.05 * rate))
    sq = [v * v for v in x]
    acc = sum(sq[:win])
    loudest = acc
    for i in range(win, len(sq)):
        acc += sq[i] - sq[i - win]
        loudest = max(loudest, acc)
    loudest_db = dbfs(math.sqrt(max(loudest, 0) / win))
    crossings = sum(1 for a, b in zip(x, x[1:]) if (a < 0) != (b < 0))
    brightness = crossings / 2 / seconds  # rough "centre" frequency of the sound, Hz

    if rate != SR:
        flags.append(f"rate {rate}")
    if not lo <= seconds <= hi:
        flags.append(f"length outside {lo}-{hi} s")
    aim = PEAK_DB.get(name, -3.0)
    if kind != "music" and abs(dbfs(peak) - aim) > 0.6:
        flags.append(f"peak not near {aim} dBFS")
    if kind == "music" and dbfs(peak) > -3.0:
        flags.append("music peaks above the effects")
    if loudest_db > loud:
        flags.append(f"loud (50 ms RMS above {loud} dBFS)")
    if kind == "music":
        # The seam: the jump from the last sample to the first should look like any other step.
        steps = sorted(abs(b - a) for a, b in zip(x, x[1:]))
        typical = steps[int(len(steps) * 0.99)]
        if abs(x[0] - x[-1]) > typical * 1.5 + 1e-3:
            flags.append("loop seam jumps")
    else:
        if abs(x[0]) > 0.01 or abs(x[-1]) > 0.01:
            flags.append("starts or ends away from zero")
    return dict(kind=kind, seconds=seconds, peak=dbfs(peak), rms=dbfs(rms), loudest=loudest_db,
                brightness=brightness, flags=flags)


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "assets" / "Sounds"
    files = sorted(p for p in folder.iterdir() if p.suffix in (".wav", ".ogg"))
    bad = 0
    total = sum(p.stat().st_size for p in files)
    print(f"{'file':28} {'kind':7} {'len s':>6} {'peak':>6} {'rms':>6} {'50ms':>6} {'~Hz':>6}  flags")
    with tempfile.TemporaryDirectory() as workdir:
        for path in files:
            x, rate = load(path, workdir)
            if x is None:
                print(f"{path.name:28} (no decoder for OGG; install vorbis-tools or sox)")
                continue
            r = analyse(path.stem, x, rate)
            bad += bool(r["flags"])
            print(f"{path.name:28} {r['kind']:7} {r['seconds']:6.2f} {r['peak']:6.1f} {r['rms']:6.1f} "
                  f"{r['loudest']:6.1f} {r['brightness']:6.0f}  {'; '.join(r['flags'])}")
    print(f"{len(files)} files, {total / 1024:.0f} KiB, {bad} flagged")
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
