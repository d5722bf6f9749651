#!/usr/bin/env python3
# Listen-check by numbers: duration, peak, loudness, clicks and loop seams of every file in assets/Sounds/.
"""Usage: tools/sound/analyze.py [DIR]   (exit status 1 if any file is flagged)

Flags a file whose length is outside its kind's range, whose loudness (EBU R128 momentary
maximum) is away from its family's aim or whose peak passes the ceiling, which starts or ends
away from zero (a click), which loses more than 3 dB through a phone speaker's 300 Hz high-pass,
or, for music, whose end does not run smoothly into its start. OGG files are decoded with oggdec
or sox when one of them is installed.
"""

import math
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import effects  # noqa: E402
import music  # noqa: E402
import loudness  # noqa: E402
from synth import SR, read_wav  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent.parent

# name prefix -> (kind, shortest s, longest s)
KINDS = (
    ("music_", "music", 60.0, 90.0),
    ("kid_", "speech", 0.3, 2.0),
    ("UIPopup", "jingle", 0.3, 1.8),
    ("star", "jingle", 0.3, 1.0),
    ("", "effect", 0.04, 0.8),
)
PHONE_LOSS_DB = 3.0  # at most this much lost through a 300 Hz high-pass


def kind_of(name):
    for prefix, kind, lo, hi in KINDS:
        if name.startswith(prefix):
            return kind, lo, hi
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
    kind, lo, hi = kind_of(name)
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
    lufs = loudness.momentary_max(x, rate) if kind != "music" else loudness.integrated(x, rate)
    loss = loudness.phone_loss_db(x, rate=rate)
    if kind != "music":
        aim = effects.aim_lufs(name)
        if abs(lufs - aim) > effects.AIM_TOLERANCE_LU:
            flags.append(f"loudness not near its aim {aim} LUFS")
        if dbfs(peak) > effects.PEAK_CEILING_DB + 0.05:
            flags.append(f"peak above {effects.PEAK_CEILING_DB} dBFS")
        if loss > PHONE_LOSS_DB:
            flags.append(f"loses {loss:.1f} dB through a 300 Hz high-pass")
    if kind == "music" and dbfs(peak) > music.MUSIC_TRUE_PEAK_DB + 0.05:
        flags.append(f"music peaks above {music.MUSIC_TRUE_PEAK_DB} dBFS")
    if kind == "music":
        # The seam: the jump from the last sample to the first should look like any other step.
        steps = sorted(abs(b - a) for a, b in zip(x, x[1:]))
        typical = steps[int(len(steps) * 0.99)]
        if abs(x[0] - x[-1]) > typical * 1.5 + 1e-3:
            flags.append("loop seam jumps")
    else:
        if abs(x[0]) > 0.01 or abs(x[-1]) > 0.01:
            flags.append("starts or ends away from zero")
    return dict(kind=kind, seconds=seconds, peak=dbfs(peak), rms=dbfs(rms), loudest=loudest_db, lufs=lufs,
                loss=loss, brightness=brightness, flags=flags)


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "assets" / "Sounds"
    files = sorted(p for p in folder.iterdir() if p.suffix in (".wav", ".ogg"))
    bad = 0
    total = sum(p.stat().st_size for p in files)
    # lufs: momentary maximum (effects) or integrated (music); hp300: dB lost through a 300 Hz high-pass
    print(f"{'file':28} {'kind':7} {'len s':>6} {'peak':>6} {'rms':>6} {'50ms':>6} {'lufs':>6} {'hp300':>5} "
          f"{'~Hz':>6}  flags")
    with tempfile.TemporaryDirectory() as workdir:
        for path in files:
            x, rate = load(path, workdir)
            if x is None:
                print(f"{path.name:28} (no decoder for OGG; install vorbis-tools or sox)")
                continue
            r = analyse(path.stem, x, rate)
            bad += bool(r["flags"])
            print(f"{path.name:28} {r['kind']:7} {r['seconds']:6.2f} {r['peak']:6.1f} {r['rms']:6.1f} "
                  f"{r['loudest']:6.1f} {r['lufs']:6.1f} {r['loss']:5.1f} {r['brightness']:6.0f}  "
                  f"{'; '.join(r['flags'])}")
    print(f"{len(files)} files, {total / 1024:.0f} KiB, {bad} flagged")
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
