# EBU R128 loudness of our clips (K-weighting, momentary 400 ms and gated integrated) and the loss through a phone speaker's high-pass.
"""Standard library only, for mono float samples at any rate.

The K-weighting is the two-stage filter of ITU-R BS.1770 (a high shelf of about +4 dB above
1.5 kHz, then a high-pass near 38 Hz), designed for the given rate the way libebur128 does.
"""

import math

from synth import SR, biquad, highpass2


def k_weight(x, rate=SR):
    f0, gain_db, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10.0 ** (gain_db / 20.0)
    vb = vh ** 0.4996667741545416
    a0 = 1.0 + k / q + k * k
    shelf_b = ((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0)
    shelf_a = (1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0)
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1.0 + k / q + k * k
    hp_b = (1.0, -2.0, 1.0)
    hp_a = (1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0)
    return biquad(biquad(x, shelf_b, shelf_a), hp_b, hp_a)


def _lufs(mean_square):
    return -0.691 + 10.0 * math.log10(mean_square) if mean_square > 0 else -math.inf


def _block_powers(x, rate, block, step):
    """Mean squares of K-weighted blocks of `block` seconds every `step` seconds (silence around)."""
    w = int(round(block * rate))
    pad = [0.0] * w
    z = k_weight(pad + list(x) + pad, rate)
    acc = [0.0]
    for v in z:
        acc.append(acc[-1] + v * v)
    hop = max(1, int(round(step * rate)))
    return [(acc[i + w] - acc[i]) / w for i in range(0, len(z) - w + 1, hop)]


def momentary_max(x, rate=SR):
    """The loudest 400 ms of the clip (LUFS), as a meter would read it with silence around the clip."""
    return _lufs(max(_block_powers(x, rate, 0.4, 0.01), default=0.0))


def integrated(x, rate=SR):
    """Gated integrated loudness (LUFS): 400 ms blocks at 75 % overlap, -70 LUFS and -10 LU gates."""
    powers = [p for p in _block_powers(x, rate, 0.4, 0.1) if _lufs(p) > -70.0]
    if not powers:
        return -math.inf
    relative = _lufs(sum(powers) / len(powers)) - 10.0
    kept = [p for p in powers if _lufs(p) > relative]
    return _lufs(sum(kept) / len(kept))


def phone_loss_db(x, cutoff=300.0, rate=SR):
    """How much of the clip's energy (dB) a 300 Hz high-pass takes away."""
    before = sum(v * v for v in x)
    after = sum(v * v for v in highpass2(x, cutoff, rate))
    return 10.0 * math.log10(before / after) if before > 0 and after > 0 else math.inf
