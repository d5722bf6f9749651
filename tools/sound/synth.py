# Small synthesizer toolkit for the game's sounds: oscillators, envelopes, filters, mixing and WAV output.
"""Everything works on plain lists of floats at 48000 Hz (the game's mixing rate), mono, nominally in -1..1.

Only the standard library is used, so any Python 3 can remake the sounds.
"""

import array
import math
import struct
import wave

SR = 48000
TAU = 2.0 * math.pi


def n(seconds):
    return max(0, int(round(seconds * SR)))


def silence(seconds):
    return [0.0] * n(seconds)


def midi(note):
    """Frequency of a MIDI note number (69 = A4 = 440 Hz)."""
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def glide(f0, f1, count, curve="exp"):
    """Per-sample frequencies from f0 to f1 (exponential glides sound even to the ear)."""
    if count <= 1:
        return [f0] * count
    if curve == "exp" and f0 > 0 and f1 > 0:
        r = math.log(f1 / f0) / (count - 1)
        return [f0 * math.exp(r * i) for i in range(count)]
    return [f0 + (f1 - f0) * i / (count - 1) for i in range(count)]


def osc(freq, seconds, shape="sine", freq_end=None, phase=0.0, vibrato=(0.0, 0.0)):
    """An oscillator; `freq_end` glides, `vibrato` is (rate Hz, depth in semitones)."""
    count = n(seconds)
    freqs = glide(freq, freq_end if freq_end is not None else freq, count)
    rate, depth = vibrato
    out = [0.0] * count
    ph = phase
    for i in range(count):
        f = freqs[i]
        if depth:
            f *= 2.0 ** (depth * math.sin(TAU * rate * i / SR) / 12.0)
        ph += f / SR
        ph -= math.floor(ph)
        if shape == "sine":
            v = math.sin(TAU * ph)
        elif shape == "tri":
            v = 4.0 * abs(ph - 0.5) - 1.0
        elif shape == "soft":  # sine with a little second and third harmonic: warmer, still round
            v = math.sin(TAU * ph) + 0.25 * math.sin(2 * TAU * ph) + 0.08 * math.sin(3 * TAU * ph)
        else:
            raise ValueError(shape)
        out[i] = v
    return out


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n(seconds))]


# --- envelopes -------------------------------------------------------------------------------

def env_perc(count, attack, decay):
    """Fast linear attack, exponential decay with time constant `decay` seconds."""
    a = max(1, n(attack))
    out = [0.0] * count
    k = 1.0 / max(1e-6, decay * SR)
    for i in range(count):
        if i < a:
            out[i] = i / a
        else:
            out[i] = math.exp(-(i - a) * k)
    return out


def env_adsr(count, attack, decay, sustain, release):
    a, d, r = max(1, n(attack)), max(1, n(decay)), max(1, n(release))
    out = [0.0] * count
    rel_start = max(0, count - r)
    for i in range(count):
        if i < a:
            v = i / a
        elif i < a + d:
            v = 1.0 - (1.0 - sustain) * (i - a) / d
        else:
            v = sustain
        if i >= rel_start:
            v *= (count - i) / r
        out[i] = v
    return out


def env_hump(count, peak=0.5, power=1.0):
    """Rises to 1 at `peak` (fraction of the length) and falls back to 0: a whoosh's shape."""
    out = [0.0] * count
    p = max(1, int(count * peak))
    for i in range(count):
        x = i / p if i < p else max(0.0, (count - i) / max(1, count - p))
        out[i] = math.sin(0.5 * math.pi * x) ** (2 * power)
    return out


def mul(x, y):
    return [a * b for a, b in zip(x, y)]


def gain(x, g):
    return [v * g for v in x]


def db(value):
    return 10.0 ** (value / 20.0)


# --- filters ---------------------------------------------------------------------------------

def lowpass(x, cutoff):
    """One-pole low-pass; `cutoff` is a number or a per-sample list."""
    out = [0.0] * len(x)
    y = 0.0
    varying = isinstance(cutoff, list)
    a = 1.0 - math.exp(-TAU * (cutoff if not varying else 1.0) / SR)
    for i, v in enumerate(x):
        if varying:
            a = 1.0 - math.exp(-TAU * cutoff[i] / SR)
        y += a * (v - y)
        out[i] = y
    return out


def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return [a - b for a, b in zip(x, low)]


def biquad(x, b, a):
    """Direct-form biquad: b = (b0, b1, b2), a = (1, a1, a2)."""
    out = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    b0, b1, b2 = b
    _, a1, a2 = a
    for i, v in enumerate(x):
        y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, y
        out[i] = y
    return out


def highpass2(x, cutoff, rate=SR):
    """Two-pole Butterworth high-pass (12 dB per octave)."""
    w = TAU * cutoff / rate
    alpha = math.sin(w) / (2.0 * math.sqrt(0.5))
    cw = math.cos(w)
    a0 = 1.0 + alpha
    b = ((1.0 + cw) / 2.0 / a0, -(1.0 + cw) / a0, (1.0 + cw) / 2.0 / a0)
    return biquad(x, b, (1.0, -2.0 * cw / a0, (1.0 - alpha) / a0))


def bandpass(x, center, q=2.0):
    """State-variable band-pass, run twice per sample so high centres stay stable.

    `center` is a number or a per-sample list (a moving centre makes sweeps and whooshes)."""
    out = [0.0] * len(x)
    low = band = 0.0
    damp = 1.0 / q
    varying = isinstance(center, list)
    f = 2.0 * math.sin(math.pi * min(center if not varying else 1.0, SR * 0.45) / (2 * SR))
    for i, v in enumerate(x):
        if varying:
            f = 2.0 * math.sin(math.pi * min(center[i], SR * 0.45) / (2 * SR))
        for _ in range(2):
            low += f * band
            high = v - low - damp * band
            band += f * high
        out[i] = band
    return out


# --- instruments -----------------------------------------------------------------------------

# Partials of a small glockenspiel-like bar: ratio, level, decay relative to the fundamental's.
CHIME_PARTIALS = ((1.0, 1.0, 1.0), (2.0, 0.32, 0.5), (3.0, 0.12, 0.3), (5.43, 0.05, 0.15))


def chime(freq, seconds, decay=0.25, partials=CHIME_PARTIALS, attack=0.002):
    count = n(seconds)
    out = [0.0] * count
    a = max(1, n(attack))
    for ratio, level, rel in partials:
        f = freq * ratio
        if f >= SR * 0.45:
            continue
        k = 1.0 / max(1e-6, decay * rel * SR)
        w = TAU * f / SR
        for i in range(count):
            e = math.exp(-i * k)
            if i < a:
                e *= i / a
            out[i] += level * e * math.sin(w * i)
    return out


def fm_bell(freq, seconds, ratio=3.5, index=2.5, decay=0.4):
    """Two-operator FM: the modulation fades faster than the tone, so the attack shines."""
    count = n(seconds)
    out = [0.0] * count
    # Keep the strong sidebands (up to index + 1 of them) below Nyquist: folded ones sound harsh.
    index = max(0.0, min(index, (0.45 * SR - freq) / (freq * ratio) - 1.0))
    wc, wm = TAU * freq / SR, TAU * freq * ratio / SR
    k = 1.0 / (decay * SR)
    a = n(0.002) or 1
    for i in range(count):
        e = math.exp(-i * k)
        mod = index * math.exp(-i * k * 2.5) * math.sin(wm * i)
        out[i] = e * math.sin(wc * i + mod) * (i / a if i < a else 1.0)
    return out


def pluck(freq, seconds, rng, brightness=0.5, decay=0.996):
    """Karplus-Strong string: a burst of noise circulating through a softening delay line."""
    count = n(seconds)
    period = max(2, int(round(SR / freq)))
    line = lowpass([rng.uniform(-1, 1) for _ in range(period)], 800 + 6000 * brightness)
    out = [0.0] * count
    idx = 0
    for i in range(count):
        cur = line[idx]
        nxt = line[(idx + 1) % period]
        line[idx] = decay * 0.5 * (cur + nxt)
        out[i] = cur
        idx = (idx + 1) % period
    return out


def thump(seconds, f0=150.0, f1=45.0, decay=0.08):
    """A soft kick: a sine falling in pitch with a quick decay (the music's; too low for a phone)."""
    body = osc(f0, seconds, freq_end=f1)
    return mul(body, env_perc(len(body), 0.002, decay))


def knock(seconds, f0=180.0, f1=110.0, decay=0.08, drive=4.0):
    """A thump a phone speaker can play: a falling sine driven into its odd harmonics (the ear
    hears the low pitch from them) with nothing left below 80 Hz."""
    body = [math.tanh(v * drive) for v in osc(f0, seconds, freq_end=f1)]
    return highpass2(mul(body, env_perc(len(body), 0.002, decay)), 80.0)


def whoosh(seconds, rng, f0, f1, q=1.5, peak=0.5):
    count = n(seconds)
    swept = bandpass(noise(seconds, rng), glide(f0, f1, count), q)
    return mul(swept, env_hump(count, peak))


# --- assembling ------------------------------------------------------------------------------

def place(buf, x, at, level=1.0, wrap=False):
    """Adds `x` into `buf` from `at` seconds; grows `buf` (or wraps round, for loops)."""
    start = n(at)
    if wrap:
        size = len(buf)
        for i, v in enumerate(x):
            buf[(start + i) % size] += v * level
        return buf
    end = start + len(x)
    if end > len(buf):
        buf.extend([0.0] * (end - len(buf)))
    for i, v in enumerate(x):
        buf[start + i] += v * level
    return buf


def mix(*parts):
    """mix((signal, at_seconds, level), ...)"""
    buf = []
    for part in parts:
        at = part[1] if len(part) > 1 else 0.0
        level = part[2] if len(part) > 2 else 1.0
        place(buf, part[0], at, level)
    return buf


def remove_dc(x):
    mean = sum(x) / len(x) if x else 0.0
    return highpass([v - mean for v in x], 18.0)


def fade(x, fade_in=0.003, fade_out=0.02):
    """Short raised-cosine fades so no clip starts or stops with a click."""
    count = len(x)
    fi, fo = min(n(fade_in), count // 2), min(n(fade_out), count // 2)
    x = list(x)
    for i in range(fi):
        x[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(fo):
        x[count - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    return x


def trim_tail(x, threshold_db=-60.0):
    """Drops the inaudible end so short sounds stay short."""
    limit = db(threshold_db) * max((abs(v) for v in x), default=0.0)
    end = len(x)
    while end > 1 and abs(x[end - 1]) < limit:
        end -= 1
    return x[: end + n(0.005)]


def normalise(x, peak_db=-3.0):
    peak = max((abs(v) for v in x), default=0.0)
    if peak <= 0:
        return list(x)
    return gain(x, db(peak_db) / peak)


def true_peak(x, candidates=1000, taps=16):
    """The peak of the waveform between the samples as well (4x interpolation by a windowed sinc),
    looked for around the clip's largest samples, where inter-sample peaks are."""
    import heapq

    if not x:
        return 0.0
    peak = max(abs(v) for v in x)
    half = taps // 2
    for i in heapq.nlargest(candidates, range(len(x)), key=lambda k: abs(x[k])):
        for start in (i - 1, i):
            for p in (0.25, 0.5, 0.75):
                t = start + p
                v = 0.0
                for j in range(int(t) - half + 1, int(t) + half + 1):
                    if 0 <= j < len(x):
                        u = t - j
                        w = 0.42 + 0.5 * math.cos(math.pi * u / half) + 0.08 * math.cos(2 * math.pi * u / half)
                        v += x[j] * math.sin(math.pi * u) / (math.pi * u) * w
                peak = max(peak, abs(v))
    return peak


def soft_clip(x, drive=1.0):
    """Gentle saturation (tanh) to round off the rare peaks where layers pile up."""
    return [math.tanh(v * drive) / math.tanh(drive) for v in x]


def finish(x, peak_db=-3.0, fade_in=0.003, fade_out=0.02, trim=True, tame=12000.0, floor=80.0):
    """DC and everything under `floor` Hz off (a phone plays none of it, yet it takes headroom),
    the very top softened (`tame` Hz, two poles) so nothing hisses, trimmed, faded, normalised."""
    x = remove_dc(x)
    if floor:
        x = highpass2(x, floor)
    if tame:
        x = lowpass(lowpass(x, tame), tame)
    if trim:
        x = trim_tail(x)
    return normalise(fade(x, fade_in, fade_out), peak_db)


# --- files -----------------------------------------------------------------------------------

def write_wav(path, x):
    pcm = array.array("h", (max(-32767, min(32767, int(round(v * 32767)))) for v in x))
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes() if struct.pack("=h", 1) == struct.pack("<h", 1) else _swap(pcm))


def _swap(pcm):
    copy = array.array("h", pcm)
    copy.byteswap()
    return copy.tobytes()


def read_wav(path):
    """Mono 16-bit samples as floats, and the file's sample rate."""
    with wave.open(str(path), "rb") as w:
        channels, width, rate = w.getnchannels(), w.getsampwidth(), w.getframerate()
        frames = w.readframes(w.getnframes())
    if width != 2:
        raise ValueError(f"{path}: {8 * width}-bit samples, expected 16-bit")
    pcm = array.array("h")
    pcm.frombytes(frames)
    if struct.pack("=h", 1) != struct.pack("<h", 1):
        pcm.byteswap()
    values = [v / 32768.0 for v in pcm]
    if channels > 1:
        values = [sum(values[i:i + channels]) / channels for i in range(0, len(values), channels)]
    return values, rate


def resample(x, rate_in, rate_out=SR):
    """Linear-interpolation resampling; enough for speech that is already band-limited."""
    if rate_in == rate_out or not x:
        return list(x)
    count = int(len(x) * rate_out / rate_in)
    step = rate_in / rate_out
    out = [0.0] * count
    for i in range(count):
        p = i * step
        j = int(p)
        t = p - j
        b = x[j + 1] if j + 1 < len(x) else x[j]
        out[i] = x[j] * (1 - t) + b * t
    return out
