#!/usr/bin/env python3
# Measures a raw recording of the game's mixed sound: samples at full scale, EBU R128 loudness (by ffmpeg), the match over the music.
"""Usage: measure_mix.py RAW [--format f32|s16] [--rate 48000] [--channels 2]
                         [--music A,B --match-after T] [--json] [--check]

Loudness comes from ffmpeg's ebur128 filter (integrated, short-term maximum, and the 100 ms
momentary readings); the full-scale count is read from the samples themselves: a float sample
counts when its 16-bit conversion would be ±32767 or beyond. `--music A,B` names seconds where
only the music plays, `--match-after T` the time after which the first everyday match (swap,
crush, drop) sounds: it starts at the first momentary reading 2 LU over the music and lasts
0.8 s. "Match over music" is the loudest momentary reading of the match less the median
momentary reading of the music alone. `--check` exits 1 unless the mix meets the game's aims:
no sample at full scale, integrated loudness between -18 and -14 LUFS, and the match 3 to 6 LU
over the music.
"""

import argparse
import array
import json
import math
import re
import statistics
import subprocess
import sys


def full_scale(path, fmt):
    data = open(path, "rb").read()
    if fmt == "f32":
        samples = array.array("f")
        samples.frombytes(data[: len(data) // 4 * 4])
        limit = 32767.0 / 32768.0
    else:
        samples = array.array("h")
        samples.frombytes(data[: len(data) // 2 * 2])
        limit = 32767
    if sys.byteorder != "little":
        samples.byteswap()
    count = sum(1 for v in samples if v >= limit or v <= -limit)
    peak = max((abs(v) for v in samples), default=0)
    if fmt == "s16":
        peak /= 32768.0
    return count, peak, len(samples)


def loudness(path, fmt, rate, channels):
    cmd = ["ffmpeg", "-hide_banner", "-nostats", "-f", f"{fmt}le", "-ar", str(rate), "-ac", str(channels),
           "-i", path, "-af", "ebur128", "-f", "null", "-"]
    out = subprocess.run(cmd, capture_output=True, text=True, check=True).stderr
    moments = []
    for m in re.finditer(r"t:\s*([\d.]+)\s+TARGET:\S+\s+LUFS\s+M:\s*(-?[\d.]+|-inf)\s+S:\s*(-?[\d.]+|-inf)", out):
        moments.append((float(m.group(1)), float(m.group(2)), float(m.group(3))))
    summary = out[out.rfind("Summary:"):]
    integrated = float(re.search(r"I:\s*(-?[\d.]+) LUFS", summary).group(1))
    return integrated, moments


def window(text):
    a, b = (float(v) for v in text.split(","))
    return a, b


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("raw")
    p.add_argument("--format", choices=("f32", "s16"), default="f32")
    p.add_argument("--rate", type=int, default=48000)
    p.add_argument("--channels", type=int, default=2)
    p.add_argument("--music", type=window)
    p.add_argument("--match-after", type=float)
    p.add_argument("--json", action="store_true")
    p.add_argument("--check", action="store_true", help="exit 1 unless the aims are met")
    args = p.parse_args()

    count, peak, samples = full_scale(args.raw, args.format)
    integrated, moments = loudness(args.raw, args.format, args.rate, args.channels)
    # Short-term readings only count once their 3 s window is filled.
    short = [s for t, _, s in moments if t >= 3.0]
    result = {
        "seconds": round(samples / args.channels / args.rate, 2),
        "full_scale_samples": count,
        "peak_dbfs": round(20 * math.log10(peak), 2) if peak > 0 else None,
        "integrated_lufs": integrated,
        "short_term_max_lufs": max(short) if short else None,
    }
    if args.music and args.match_after is not None:
        music = [m for t, m, _ in moments if args.music[0] <= t <= args.music[1]]
        level = statistics.median(music) if music else None
        onset = next((t for t, m, _ in moments if t >= args.match_after and level is not None and m > level + 2),
                     None)
        if onset is not None:
            match = [m for t, m, _ in moments if onset <= t <= onset + 0.8]
            result["music_lufs"] = level
            result["match_at_s"] = round(onset, 2)
            result["match_max_lufs"] = max(match)
            result["match_over_music_lu"] = round(max(match) - level, 1)
    if args.json:
        print(json.dumps(result))
    else:
        for k, v in result.items():
            print(f"{k:24} {v}")
    if args.check:
        faults = check(result, args.music is not None)
        for fault in faults:
            print(f"{args.raw}: {fault}", file=sys.stderr)
        sys.exit(1 if faults else 0)


def check(result, with_match):
    faults = []
    if result["full_scale_samples"]:
        faults.append(f"{result['full_scale_samples']} samples at full scale (want none)")
    if not INTEGRATED_AIM[0] <= result["integrated_lufs"] <= INTEGRATED_AIM[1]:
        faults.append(f"integrates at {result['integrated_lufs']} LUFS (want {INTEGRATED_AIM[0]} to {INTEGRATED_AIM[1]})")
    if with_match:
        over = result.get("match_over_music_lu")
        if over is None:
            faults.append("no everyday match found over the music after the given time")
        elif not MATCH_AIM[0] <= over <= MATCH_AIM[1]:
            faults.append(f"the everyday match stands {over} LU over the music (want {MATCH_AIM[0]} to {MATCH_AIM[1]})")
    return faults


INTEGRATED_AIM = (-18.0, -14.0)
MATCH_AIM = (3.0, 6.0)


if __name__ == "__main__":
    main()
