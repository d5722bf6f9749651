#!/usr/bin/env python3
# Measures recordings of the game's sound (SDL's disk audio driver) and the sound files against the game's aims.
"""Usage:
  measure_mix.py level  RAW LOG [--music A,B --match-after T]   a level played: clipping, loudness, match over music
  measure_mix.py combo  RAW LOG --after T [--seconds S]          a combo: short-term maximum, collect starts
  measure_mix.py switch RAW LOG                                   a scene switch: the music's fade out and in, sample steps
  measure_mix.py check  RAW LOG                                   the "SoundCheck" scene: loudness per family, phone model,
                                                                  attacks, the bombs' body, 30 voices at once
  measure_mix.py files  DIR                                       the sound files: rate, DC, overs, the music loops
  each takes --json (one JSON object) and --check (exit 1 unless the aims below are met)

RAW is what SDL's disk driver wrote, LOG the game's standard error with CRUMBLE_LOG=sound:debug:
its "Sound: 48000 Hz, 2 channels, float" line gives the format and its "one-shot CLIP at frame N",
"play CLIP at frame N" and "stop source K at frame N" lines say what started when. Loudness is EBU
R128 by ffmpeg's ebur128 filter (momentary 400 ms, short-term 3 s, integrated, true peak); the
phone-speaker model puts a 300 Hz high-pass and an 8 kHz low-pass in front of it. Needs ffmpeg
and numpy (Debian: ffmpeg, python3-numpy).
"""

import argparse
import json
import math
import re
import subprocess
import sys
from pathlib import Path

import numpy as np

sys.path.insert(0, str(Path(__file__).resolve().parent))
import effects  # noqa: E402

# --- the aims ---------------------------------------------------------------------------------
INTEGRATED_AIM = (-18.0, -14.0)  # a whole level, LUFS
MATCH_OVER_MUSIC = (3.0, 6.0)  # the everyday match over the music in play, LU
TRUE_PEAK_MAX = -1.0  # dBTP, every recording
COMBO_SHORT_TERM_MAX = -14.0  # LUFS, a rainbow combo's loudest 3 s
# Families of the sound check, by their loudest 400 ms against the everyday match (LU):
# (lowest for a clip, highest for a clip, the family's mean within)
FAMILY_OVER_MATCH = {
    "specials": (1.5, 3.5, (2.0, 3.0)),
    "bombs": (1.5, 3.5, (2.0, 3.0)),
    "rainbow": (1.5, 3.5, (2.0, 3.0)),
    "boosters": (1.5, 3.5, (2.0, 3.0)),
    "obstacles": (-0.5, 3.5, None),
}
OVER_MUSIC_ON_PHONE = 1.0  # each big-event and obstacle clip over the play music's median, phone model, LU
BIG_ATTACK_MAX_MS = 30.0
BIG_EVENTS = ["bombExplode", "colRowBreakerExplode", "rainbowExplode", "singleBooster", "rowBooster",
              "columnBooster", "rainbowBooster", "ovenBooster"]
BODY_BAND = (150.0, 400.0)
BODY_SHARE_MIN = 0.15  # of a bomb sound's energy
SWITCH_SILENT_DB = -30.0  # the music at the switch against its level before, dB
SWITCH_FADE_OUT_MS = (150.0, 300.0)
SWITCH_RISE_DB = 6.0  # the next track's first 100 ms under its level 0.3-0.5 s in, at least
FILE_RATES = (44100, 48000)
FILE_DC_MAX = 0.001  # of full scale
FILE_TRUE_PEAK_MAX = -0.5  # dBTP
MUSIC_SECONDS_MIN = 60.0
MUSIC_KBPS_MIN = 96
MUSIC_PRESENCE_MIN = 0.025  # share of the music's energy in 2-5 kHz

# The in-game families of the effects' loudness table (one list for making and measuring them).
FAMILIES = {name: effects.FAMILIES[name] for name in ("matches", "specials", "bombs", "rainbow", "boosters", "obstacles")}


# --- reading ----------------------------------------------------------------------------------
class Recording:
    def __init__(self, raw, log):
        self.raw = raw
        text = Path(log).read_text(errors="replace")
        spec = re.search(r"^Sound: (\d+) Hz, (\d+) channels, (float|16-bit)", text, re.M)
        if not spec:
            sys.exit(f"{log}: no 'Sound: ...' line (was CRUMBLE_LOG=sound:info or :debug set, and a device open?)")
        self.rate, self.channels = int(spec.group(1)), int(spec.group(2))
        self.fmt = "f32" if spec.group(3) == "float" else "s16"
        self.events = [(m.group(1), m.group(2), int(m.group(3)) / self.rate)
                       for m in re.finditer(r"^(one-shot|play|stop) (\S+(?: \d+)?) at frame (\d+)", text, re.M)]
        dtype = "<f4" if self.fmt == "f32" else "<i2"
        data = np.fromfile(raw, dtype=dtype)
        data = data[: len(data) // self.channels * self.channels].reshape(-1, self.channels).astype(np.float64)
        if self.fmt == "s16":
            data /= 32768.0
        self.samples = data
        self.mid = data.mean(axis=1)
        self._meters = {}

    @property
    def seconds(self):
        return len(self.samples) / self.rate

    def at(self, kind, clip=None):
        return [t for k, c, t in self.events if k == kind and (clip is None or c == clip)]

    def meter(self, phone=False):
        """ffmpeg's ebur128 readings every 100 ms: arrays t, M, S, FTPK; and I, the true peak."""
        if phone not in self._meters:
            chain = ("highpass=f=300,lowpass=f=8000," if phone else "") + "ebur128=peak=true"
            cmd = ["ffmpeg", "-hide_banner", "-nostats", "-f", f"{self.fmt}le", "-ar", str(self.rate), "-ac",
                   str(self.channels), "-i", self.raw, "-af", chain, "-f", "null", "-"]
            out = subprocess.run(cmd, capture_output=True, text=True, check=True).stderr
            rows = []
            for m in re.finditer(r"t:\s*([\d.]+)\s+TARGET:\S+\s+LUFS\s+M:\s*(-?[\d.]+|-inf)\s+S:\s*(-?[\d.]+|-inf)"
                                 r".*?FTPK:\s*(-?[\d.]+|-inf)\s+(-?[\d.]+|-inf)?", out):
                ftpk = max(float(v) for v in m.group(4, 5) if v is not None)
                rows.append((float(m.group(1)), float(m.group(2)), float(m.group(3)), ftpk))
            summary = out[out.rfind("Summary:"):]
            integrated = float(re.search(r"I:\s*(-?[\d.]+|-inf) LUFS", summary).group(1))
            peak = re.search(r"Peak:\s*(-?[\d.]+|-inf) dBFS", summary)
            arr = np.array(rows) if rows else np.zeros((0, 4))
            self._meters[phone] = {"t": arr[:, 0], "M": arr[:, 1], "S": arr[:, 2], "FTPK": arr[:, 3],
                                   "I": integrated, "TP": float(peak.group(1)) if peak else None}
        return self._meters[phone]

    def window(self, key, a, b, phone=False):
        m = self.meter(phone)
        sel = (m["t"] >= a) & (m["t"] <= b)
        return m[key][sel]

    def span(self, a, b):
        return self.mid[max(0, int(a * self.rate)): max(0, int(b * self.rate))]


def full_scale(samples):
    limit = 32767.0 / 32768.0
    return int(np.count_nonzero(np.abs(samples) >= limit))


def db(v):
    return 20.0 * math.log10(v) if v > 0 else -math.inf


def rms_db(x):
    return max(-120.0, 10.0 * math.log10(float(np.mean(x * x)))) if len(x) and np.any(x) else -120.0


def rounded(v, digits=1):
    return None if v is None or (isinstance(v, float) and not math.isfinite(v)) else round(v, digits)


# --- level ------------------------------------------------------------------------------------
def measure_level(rec, music=None, match_after=None):
    m = rec.meter()
    short = m["S"][m["t"] >= 3.0]
    result = {
        "seconds": round(rec.seconds, 2),
        "full_scale_samples": full_scale(rec.samples),
        "peak_dbfs": rounded(db(float(np.max(np.abs(rec.samples))))),
        "true_peak_dbtp": m["TP"],
        "integrated_lufs": m["I"],
        "short_term_max_lufs": float(short.max()) if len(short) else None,
    }
    if music and match_after is not None:
        alone = rec.window("M", music[0], music[1])
        level = float(np.median(alone)) if len(alone) else None
        onset = next((t for t, v in zip(m["t"], m["M"]) if t >= match_after and level is not None and v > level + 2),
                     None)
        if onset is not None:
            result["music_lufs"] = level
            result["match_at_s"] = round(float(onset), 2)
            result["match_max_lufs"] = float(rec.window("M", onset, onset + 0.8).max())
            result["match_over_music_lu"] = round(result["match_max_lufs"] - level, 1)
    return result


def check_level(r, with_match):
    faults = check_clipping(r)
    if not INTEGRATED_AIM[0] <= r["integrated_lufs"] <= INTEGRATED_AIM[1]:
        faults.append(f"integrates at {r['integrated_lufs']} LUFS (want {INTEGRATED_AIM[0]} to {INTEGRATED_AIM[1]})")
    if with_match:
        over = r.get("match_over_music_lu")
        if over is None:
            faults.append("no everyday match found over the music after the given time")
        elif not MATCH_OVER_MUSIC[0] <= over <= MATCH_OVER_MUSIC[1]:
            faults.append(f"the everyday match stands {over} LU over the music (want {MATCH_OVER_MUSIC[0]} to "
                          f"{MATCH_OVER_MUSIC[1]})")
    return faults


def check_clipping(r):
    faults = []
    if r["full_scale_samples"]:
        faults.append(f"{r['full_scale_samples']} samples at full scale (want none)")
    if r["true_peak_dbtp"] is not None and r["true_peak_dbtp"] >= TRUE_PEAK_MAX:
        faults.append(f"true peak {r['true_peak_dbtp']} dBTP (want under {TRUE_PEAK_MAX})")
    return faults


# --- combo ------------------------------------------------------------------------------------
def measure_combo(rec, after, seconds):
    a, b = after, after + seconds
    short = rec.window("S", a, b)
    starts = [t for t in rec.at("one-shot", "Sounds/collectTarget") if a <= t <= b]
    busiest = max((sum(1 for u in starts if t <= u < t + 1.0) for t in starts), default=0)
    return {
        "window_s": [round(a, 2), round(b, 2)],
        "short_term_max_lufs": float(short.max()) if len(short) else None,
        "momentary_max_lufs": float(rec.window("M", a, b).max()),
        "collect_target_starts": len(starts),
        "collect_target_starts_in_1s": busiest,
        "full_scale_samples": full_scale(rec.samples),
        "true_peak_dbtp": rec.meter()["TP"],
    }


def check_combo(r):
    faults = check_clipping(r)
    if r["short_term_max_lufs"] is None or r["short_term_max_lufs"] > COMBO_SHORT_TERM_MAX:
        faults.append(f"the combo's short-term maximum is {r['short_term_max_lufs']} LUFS (want at most "
                      f"{COMBO_SHORT_TERM_MAX})")
    return faults


# --- switch -----------------------------------------------------------------------------------
def measure_switch(rec):
    """The first scene switch of the recording: a music stop followed by the next track's play."""
    stops = rec.at("stop")
    plays = [(c, t) for k, c, t in rec.events if k == "play"]
    if not stops or len(plays) < 2:
        return {"fault": "no music stop and next play in the log"}
    stop = stops[0]
    nxt = next((t for c, t in plays if t >= stop), None)
    if nxt is None:
        return {"fault": "no track started after the stop"}
    first = plays[0][1]
    # The scene fade starts with the button press that asked for it: the last one-shot before the stop.
    press = max((t for t in rec.at("one-shot") if t < stop), default=None)
    clicks = [t for t in rec.at("one-shot") if first < t < stop]
    before = (max(first + 0.6, (press or stop) - 0.7), (press or stop) - 0.05)
    own_window = (first + 0.6, (clicks[0] if clicks else stop) - 0.05)
    own = np.abs(np.diff(rec.span(*own_window)))
    # The switch itself: the old track's last moments and the new one's first, where a cut would be.
    zone = np.abs(np.diff(rec.span(stop - 0.1, nxt + 0.1)))
    level = rms_db(rec.span(*before))
    block = int(0.01 * rec.rate)
    fade_end = None
    if press is not None:
        x = rec.span(press, stop + 0.05)
        # 50 ms windows stepped by 10 ms, measured against the music before the press.
        for i in range(0, max(0, len(x) - 5 * block), block):
            if rms_db(x[i: i + 5 * block]) < level - 30.0:
                fade_end = (i + 2.5 * block) / rec.rate  # the window's middle
                break
    return {
        "music_before_dbfs_rms": rounded(level),
        "at_switch_db": rounded(rms_db(rec.span(stop - 0.05, stop + 0.02)) - level),
        "fade_out_ms": rounded(fade_end * 1000.0) if fade_end is not None else None,
        "silence_ms": rounded((nxt - stop) * 1000.0),
        "next_rise_db": rounded(rms_db(rec.span(nxt + 0.3, nxt + 0.5)) - rms_db(rec.span(nxt, nxt + 0.1))),
        "largest_step_at_switch": rounded(float(zone.max()) if len(zone) else 0.0, 4),
        "largest_step_of_music": rounded(float(own.max()) if len(own) else 0.0, 4),
    }


def check_switch(r):
    if "fault" in r:
        return [r["fault"]]
    faults = []
    if r["at_switch_db"] is None or r["at_switch_db"] > SWITCH_SILENT_DB:
        faults.append(f"the music is at {r['at_switch_db']} dB of its level when the scene switches (want "
                      f"{SWITCH_SILENT_DB} or under)")
    fade = r["fade_out_ms"]
    if fade is None or not SWITCH_FADE_OUT_MS[0] <= fade <= SWITCH_FADE_OUT_MS[1]:
        faults.append(f"the music fades out over {fade} ms (want {SWITCH_FADE_OUT_MS[0]:.0f} to "
                      f"{SWITCH_FADE_OUT_MS[1]:.0f})")
    if r["next_rise_db"] is None or r["next_rise_db"] < SWITCH_RISE_DB:
        faults.append(f"the next track's first 100 ms are only {r['next_rise_db']} dB under its level (want a fade in, "
                      f"{SWITCH_RISE_DB} dB or more)")
    if r["largest_step_at_switch"] > r["largest_step_of_music"]:
        faults.append(f"a sample step of {r['largest_step_at_switch']} at the switch, larger than the music's own "
                      f"({r['largest_step_of_music']})")
    return faults


# --- sound check ------------------------------------------------------------------------------
def attack_ms(x, rate):
    """From the clip's first sound (-30 dB of its peak) to the first time it reaches half its peak."""
    a = np.abs(x)
    peak = a.max() if len(a) else 0.0
    if peak <= 0:
        return None
    start = int(np.argmax(a >= peak * 0.0316))
    half = int(np.argmax(a >= peak * 0.5))
    return (half - start) * 1000.0 / rate


def band_share(x, rate, band):
    """The share of `x`'s energy (40 Hz-20 kHz) in `band`. Only the ends are tapered (5 ms): a
    window over the whole span would hide a sound's first moments, where its punch is."""
    taper = np.ones(len(x))
    k = min(len(x) // 2, int(0.005 * rate))
    if k:
        ramp = 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, k))
        taper[:k], taper[-k:] = ramp, ramp[::-1]
    spectrum = np.abs(np.fft.rfft(x * taper)) ** 2
    freqs = np.fft.rfftfreq(len(x), 1.0 / rate)
    total = spectrum[(freqs >= 40) & (freqs <= 20000)].sum()
    return float(spectrum[(freqs >= band[0]) & (freqs <= band[1])].sum() / total) if total > 0 else 0.0


def measure_check(rec):
    music_start = next((t for k, c, t in rec.events if k == "play"), None)
    music_stop = next((t for t in rec.at("stop")), None)
    if music_start is None or music_stop is None:
        return {"fault": "no music play and stop in the log"}
    music = {"lufs": float(np.median(rec.window("M", music_start + 0.5, music_stop))),
             "phone_lufs": float(np.median(rec.window("M", music_start + 0.5, music_stop, phone=True))),
             "true_peak_dbtp": float(rec.window("FTPK", music_start + 0.5, music_stop).max())}
    shots = [(c, t) for k, c, t in rec.events if k == "one-shot"]
    pile_at = max(t for _, t in shots)
    pile = [c for c, t in shots if t == pile_at]
    singles = [(c, t) for c, t in shots if t < pile_at]
    clips = {}
    for i, (clip, t) in enumerate(singles):
        end = singles[i + 1][1] if i + 1 < len(singles) else pile_at
        name = clip.split("/")[-1]
        x = rec.span(t, end)
        clips[name] = {
            "lufs": float(rec.window("M", t + 0.1, end).max()),
            "phone_lufs": float(rec.window("M", t + 0.1, end, phone=True).max()),
            "attack_ms": rounded(attack_ms(x, rec.rate)),
            "body_share": round(band_share(x, rec.rate, BODY_BAND), 3),
        }
    match = float(np.mean([clips[c]["lufs"] for c in FAMILIES["matches"] if c in clips]))
    families = {}
    for family, names in FAMILIES.items():
        present = [n for n in names if n in clips]
        if not present:
            continue
        for n in present:
            clips[n]["over_match_lu"] = round(clips[n]["lufs"] - match, 1)
            clips[n]["over_music_phone_lu"] = round(clips[n]["phone_lufs"] - music["phone_lufs"], 1)
        families[family] = {
            "over_match_lu": round(float(np.mean([clips[n]["lufs"] for n in present])) - match, 1),
            "over_music_phone_lu": round(float(np.mean([clips[n]["phone_lufs"] for n in present])) -
                                         music["phone_lufs"], 1),
            "clips": present,
        }
    tail = rec.span(pile_at, pile_at + 1.5)
    return {
        "music": {k: round(v, 1) for k, v in music.items()},
        "match_lufs": round(match, 1),
        "families": families,
        "clips": {n: {k: (round(v, 1) if isinstance(v, float) and k.endswith("lufs") else v) for k, v in c.items()}
                  for n, c in clips.items()},
        "pile": {"voices": len(pile), "true_peak_dbtp": float(rec.window("FTPK", pile_at, pile_at + 1.6).max()),
                 "peak_dbfs": rounded(db(float(np.abs(tail).max()))), "full_scale_samples": full_scale(tail)},
        "full_scale_samples": full_scale(rec.samples),
        "true_peak_dbtp": rec.meter()["TP"],
    }


def check_check(r):
    if "fault" in r:
        return [r["fault"]]
    faults = check_clipping(r)
    for family, (lo, hi, mean) in FAMILY_OVER_MATCH.items():
        fam = r["families"].get(family)
        if not fam:
            faults.append(f"no clip of the family {family} in the recording")
            continue
        for n in fam["clips"]:
            over = r["clips"][n]["over_match_lu"]
            if not lo <= over <= hi:
                faults.append(f"{n} ({family}) stands {over} LU over the everyday match (want {lo} to {hi})")
        if mean and not mean[0] <= fam["over_match_lu"] <= mean[1]:
            faults.append(f"the {family} stand {fam['over_match_lu']} LU over the everyday match on average (want "
                          f"{mean[0]} to {mean[1]})")
    for family in FAMILY_OVER_MATCH:
        for n in r["families"].get(family, {}).get("clips", []):
            over = r["clips"][n]["over_music_phone_lu"]
            if over < OVER_MUSIC_ON_PHONE:
                faults.append(f"{n} stands {over} LU over the music on a phone speaker (want {OVER_MUSIC_ON_PHONE} "
                              "or more)")
    for n in BIG_EVENTS:
        a = r["clips"].get(n, {}).get("attack_ms")
        if a is None or a > BIG_ATTACK_MAX_MS:
            faults.append(f"{n} takes {a} ms to reach half its peak (want under {BIG_ATTACK_MAX_MS:.0f})")
    for n in FAMILIES["bombs"]:
        share = r["clips"].get(n, {}).get("body_share", 0)
        if share < BODY_SHARE_MIN:
            faults.append(f"{n} holds {share:.0%} of its energy in {BODY_BAND[0]:.0f}-{BODY_BAND[1]:.0f} Hz (want "
                          f"{BODY_SHARE_MIN:.0%} or more)")
    p = r["pile"]
    if p["voices"] < 30:
        faults.append(f"the pile started {p['voices']} voices (want 30)")
    if p["true_peak_dbtp"] >= TRUE_PEAK_MAX or p["full_scale_samples"]:
        faults.append(f"{p['voices']} voices at once reach {p['true_peak_dbtp']} dBTP (want under {TRUE_PEAK_MAX})")
    return faults


# --- files ------------------------------------------------------------------------------------
def decode(path):
    """Mono float samples and the rate of a WAV or OGG file, by ffmpeg."""
    probe = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "stream=sample_rate,channels,bit_rate",
                            "-of", "json", str(path)], capture_output=True, text=True, check=True)
    stream = json.loads(probe.stdout)["streams"][0]
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", str(path), "-f", "f32le", "-ac", "1", "-"],
                         capture_output=True, check=True).stdout
    bit_rate = stream.get("bit_rate")
    return np.frombuffer(raw, dtype="<f4").astype(np.float64), int(stream["sample_rate"]), (
        int(bit_rate) // 1000 if bit_rate and bit_rate != "N/A" else None)


def true_peak(x):
    """Peak of the 4x oversampled waveform (FFT interpolation)."""
    if not len(x):
        return 0.0
    padded = np.concatenate([x, np.zeros(64)])
    spectrum = np.fft.rfft(padded)
    up = np.fft.irfft(spectrum, 4 * len(padded)) * 4
    return float(np.abs(up).max())


def measure_files(folder):
    out = {}
    for path in sorted(Path(folder).glob("*")):
        if path.suffix not in (".wav", ".ogg"):
            continue
        x, rate, kbps = decode(path)
        entry = {"rate": rate, "seconds": round(len(x) / rate, 2), "dc": round(float(np.mean(x)), 5),
                 "true_peak_dbtp": rounded(db(true_peak(x)))}
        if path.name.startswith("music_"):
            steps = np.abs(np.diff(x))
            entry.update({
                "kbps": kbps,
                "presence_share": round(band_share(x, rate, (2000.0, 5000.0)), 3),
                "bass_share": round(band_share(x, rate, (40.0, 250.0)), 3),
                "seam_step": round(float(abs(x[0] - x[-1])), 4),
                "largest_step": round(float(steps.max()), 4),
            })
        out[path.stem] = entry
    return out


def check_files(r):
    faults = []
    for name, e in r.items():
        if e["rate"] not in FILE_RATES:
            faults.append(f"{name}: {e['rate']} Hz (want {' or '.join(map(str, FILE_RATES))})")
        if abs(e["dc"]) > FILE_DC_MAX:
            faults.append(f"{name}: a DC offset of {e['dc']} (want under {FILE_DC_MAX})")
        if e["true_peak_dbtp"] is not None and e["true_peak_dbtp"] > FILE_TRUE_PEAK_MAX:
            faults.append(f"{name}: true peak {e['true_peak_dbtp']} dBTP (want {FILE_TRUE_PEAK_MAX} or under)")
        if name.startswith("music_"):
            if e["seconds"] < MUSIC_SECONDS_MIN:
                faults.append(f"{name}: {e['seconds']} s (want {MUSIC_SECONDS_MIN:.0f} or more)")
            if e["kbps"] is None or e["kbps"] < MUSIC_KBPS_MIN:
                faults.append(f"{name}: {e['kbps']} kbps (want {MUSIC_KBPS_MIN} or more)")
            if e["presence_share"] < MUSIC_PRESENCE_MIN:
                faults.append(f"{name}: {e['presence_share']:.1%} of its energy in 2-5 kHz (want "
                              f"{MUSIC_PRESENCE_MIN:.0%} or more)")
            if e["seam_step"] > e["largest_step"] * 0.5:
                faults.append(f"{name}: a step of {e['seam_step']} where the loop wraps (its largest is "
                              f"{e['largest_step']})")
    return faults


# --- output -----------------------------------------------------------------------------------
def print_table(kind, r):
    if kind == "check" and "families" in r:
        print(f"music (play)  {r['music']['lufs']} LUFS, phone {r['music']['phone_lufs']} LUFS; everyday match "
              f"{r['match_lufs']} LUFS (loudest 400 ms)")
        print(f"{'family':10} {'clip':22} {'LUFS':>6} {'/match':>7} {'phone':>6} {'/music':>7} {'attack':>7} {'body':>5}")
        for family, fam in r["families"].items():
            for n in fam["clips"]:
                c = r["clips"][n]
                print(f"{family:10} {n:22} {c['lufs']:6.1f} {c['over_match_lu']:+7.1f} {c['phone_lufs']:6.1f} "
                      f"{c['over_music_phone_lu']:+7.1f} {c['attack_ms'] or 0:6.0f}ms {c['body_share']:5.0%}")
            print(f"{family:10} {'(mean)':22} {'':6} {fam['over_match_lu']:+7.1f} {'':6} {fam['over_music_phone_lu']:+7.1f}")
        print(f"pile: {r['pile']}")
        print(f"whole: true peak {r['true_peak_dbtp']} dBTP, {r['full_scale_samples']} samples at full scale")
    elif kind == "files":
        for name, e in r.items():
            print(f"{name:22} " + "  ".join(f"{k} {v}" for k, v in e.items()))
    else:
        for k, v in r.items():
            print(f"{k:28} {v}")


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("kind", choices=("level", "combo", "switch", "check", "files"))
    p.add_argument("paths", nargs="+", help="RAW LOG, or DIR for files")
    p.add_argument("--music", type=lambda s: tuple(float(v) for v in s.split(",")))
    p.add_argument("--match-after", type=float)
    p.add_argument("--after", type=float)
    p.add_argument("--seconds", type=float, default=6.0)
    p.add_argument("--json", action="store_true")
    p.add_argument("--check", action="store_true", help="exit 1 unless the aims are met")
    args = p.parse_args()

    if args.kind == "files":
        result = measure_files(args.paths[0])
        faults = check_files(result)
    else:
        if len(args.paths) != 2:
            p.error("give RAW and LOG")
        rec = Recording(*args.paths)
        if args.kind == "level":
            result = measure_level(rec, args.music, args.match_after)
            faults = check_level(result, args.music is not None)
        elif args.kind == "combo":
            if args.after is None:
                p.error("combo needs --after")
            result = measure_combo(rec, args.after, args.seconds)
            faults = check_combo(result)
        elif args.kind == "switch":
            result = measure_switch(rec)
            faults = check_switch(result)
        else:
            result = measure_check(rec)
            faults = check_check(result)
    if args.json:
        print(json.dumps(result))
    else:
        print_table(args.kind, result)
    if args.check:
        for fault in faults:
            print(f"{args.kind}: {fault}", file=sys.stderr)
        sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
