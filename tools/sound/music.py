# The two background music loops (map and play): melody, pad and arpeggio harmony, bass and a light kit, in C major.
"""Every note is added into a buffer of exactly the loop's length, and notes that ring past the
end wrap round to the start, so the loop point is seamless: no fade, no gap, no click.
"""

import math

import loudness
from synth import (
    SR, TAU, bandpass, chime, env_adsr, env_perc, fm_bell, lowpass, midi, mul, n, noise, osc,
    place, pluck, thump, true_peak,
)

# Chords as MIDI notes around middle C (60), roots an octave or two below for the bass.
CHORDS = {
    "C": (60, 64, 67), "G": (59, 62, 67), "Am": (60, 64, 69), "F": (60, 65, 69),
    "Dm": (62, 65, 69), "Em": (59, 64, 67),
}
ROOTS = {"C": 48, "G": 43, "Am": 45, "F": 41, "Dm": 38, "Em": 40}
SCALE = (0, 2, 4, 5, 7, 9, 11)

RHYTHMS = (
    (1, 1, 1, 1), (1.5, 0.5, 2), (0.5, 0.5, 1, 2), (2, 1, 1), (1, 0.5, 0.5, 2), (1, 1, 2),
    (0.5, 0.5, 0.5, 0.5, 2),
)


def pad_voice(freq, seconds):
    """Three slightly detuned sines: a soft chorus with no edge."""
    count = n(seconds)
    out = [0.0] * count
    for cents, level in ((-6, 0.35), (0, 0.5), (7, 0.35)):
        w = TAU * freq * 2 ** (cents / 1200) / SR
        ph = (cents + 7) * 0.37  # different start phases keep the voices from beating in unison
        for i in range(count):
            out[i] += level * math.sin(w * i + ph)
    return out


def scale_notes(low, high):
    return [m for m in range(low, high + 1) if m % 12 in SCALE]


def melody(rng, chords, beats_per_bar=4, low=72, high=88):
    """(start beat, length in beats, note) for a phrase over `chords` (one per bar).

    Strong beats land on chord tones, the rest step along the scale; the phrase ends long, on
    the root of its last chord, so it sounds finished before the next one starts."""
    notes = []
    prev = 76
    pool = scale_notes(low, high)
    beats = len(chords) * beats_per_bar
    lift = rng.uniform(4, 8)  # how high the arc of this phrase climbs
    for bar, chord in enumerate(chords):
        tones = [m for m in pool if m % 12 in {c % 12 for c in CHORDS[chord]}]
        last = bar == len(chords) - 1
        rhythm = (2, 2) if last else rng.choice(RHYTHMS)
        beat = 0.0
        for k, length in enumerate(rhythm):
            strong = beat in (0.0, 2.0)
            if last and k == len(rhythm) - 1:
                root = ROOTS[chord] % 12
                choices = [m for m in tones if m % 12 == root]
            elif strong:
                choices = tones
            else:
                choices = [m for m in pool if abs(m - prev) <= 4 and m != prev]
            # Follow an arc that rises to the middle of the phrase and falls back, by small
            # steps, and avoid sitting on one note.
            at = (bar * beats_per_bar + beat) / beats
            target = 74 + lift * math.sin(math.pi * at)

            def cost(m):
                return 0.6 * abs(m - target) + 0.4 * abs(m - prev) + rng.uniform(0, 3) + (3 if m == prev else 0)

            note = min(choices, key=cost)
            if not (rng.random() < 0.12 and not strong and not last):  # an occasional rest
                notes.append((bar * beats_per_bar + beat, length, note))
                prev = note
            beat += length
    return notes


def render(bpm, progression, rng, style):
    beat = 60.0 / bpm
    bar = 4 * beat
    total = len(progression) * bar
    buf = [0.0] * n(total)

    def put(sig, at, level):
        place(buf, sig, at % total, level, wrap=True)

    # Pad: each chord swells in and overlaps the next one a little.
    for b, chord in enumerate(progression):
        for note in CHORDS[chord]:
            length = bar + 0.5
            voice = pad_voice(midi(note), length)
            voice = mul(voice, env_adsr(len(voice), 0.35, 0.4, 0.8, 0.7))
            put(lowpass(voice, 3500), b * bar, style["pad"])

    # Bass: the root, round and short.
    for b, chord in enumerate(progression):
        for at, length in style["bass_pattern"]:
            f = midi(ROOTS[chord])
            tone = osc(f, length * beat + 0.2, shape="soft")
            tone = mul(tone, env_perc(len(tone), 0.01, 0.22 * length * beat + 0.08))
            put(tone, b * bar + at * beat, style["bass"])

    # Lead: bells (map) or a music-box chime (play), phrases of four bars.
    phrases = [progression[i:i + 4] for i in range(0, len(progression), 4)]
    motifs = {}
    for p, chords in enumerate(phrases):
        key = tuple(chords)
        # A repeated chord phrase gets its earlier tune again, now and then varied a little.
        if key in motifs and rng.random() < 0.7:
            line = motifs[key]
        else:
            line = melody(rng, chords)
            motifs.setdefault(key, line)
        for start, length, note in line:
            at = (p * 4) * bar + start * beat
            ring = length * beat + 0.6
            if style["lead"] == "bell":
                tone = fm_bell(midi(note), ring, ratio=3.5, index=1.4, decay=0.45)
            else:
                tone = chime(midi(note), ring, decay=0.35)
            put(tone, at, style["lead_level"])
            if style.get("lead_octave"):  # doubled an octave up, quieter: the tune's shine
                put(chime(midi(note + 12), ring, decay=0.25), at, style["lead_level"] * style["lead_octave"])
            if style.get("echo"):
                put(tone, at + 0.75 * beat, style["lead_level"] * 0.22)

    # Plucked arpeggio on eighth notes, quiet, under the lead.
    if style.get("arp"):
        for b, chord in enumerate(progression):
            tones = sorted(CHORDS[chord]) + [CHORDS[chord][0] + 12]
            order = (0, 1, 2, 3, 2, 1, 2, 3)
            for k, idx in enumerate(order):
                note = pluck(midi(tones[idx]), 0.45, rng, brightness=style.get("arp_bright", 0.35), decay=0.994)
                put(note, b * bar + k * 0.5 * beat, style["arp"] * (1.0 if k % 2 == 0 else 0.7))

    # Sparkle: a music box two octaves up, picking chord tones on the off-beats, which gives the
    # loop its air (2-5 kHz) without a hiss.
    if style.get("sparkle"):
        for b, chord in enumerate(progression):
            tones = sorted(CHORDS[chord])
            for k in range(4):
                note = tones[rng.randrange(len(tones))] + 24
                put(chime(midi(note), 0.4, decay=0.12), b * bar + (k + 0.5) * beat, style["sparkle"])

    # Light kit: soft kick with a click a phone can hear, a brushed hat, a shaker and a snap.
    for b in range(len(progression)):
        for at in style["kick"]:
            click = mul(bandpass(noise(0.015, rng), 3000, 1.0), env_perc(n(0.015), 0.0005, 0.003))
            put(thump(0.2, 110, 48, decay=0.06), b * bar + at * beat, style["kick_level"])
            put(click, b * bar + at * beat, style["kick_level"] * 0.3)
        for k in range(8):
            hat = bandpass(noise(0.05, rng), 7500 + rng.uniform(-800, 800), 1.5)
            hat = mul(hat, env_perc(len(hat), 0.001, 0.012 if k % 2 == 0 else 0.02))
            put(hat, b * bar + k * 0.5 * beat, style["hat"] * (0.6 if k % 2 == 0 else 1.0))
        for k in range(16 if style.get("shaker") else 0):
            shake = bandpass(noise(0.04, rng), 4200, 1.2)
            shake = mul(shake, env_perc(len(shake), 0.004, 0.01))
            put(shake, b * bar + k * 0.25 * beat, style["shaker"] * (1.0 if k % 2 else 0.5))
        for at in style.get("snap", ()):
            snap = mul(bandpass(noise(0.08, rng), 1800, 1.2), env_perc(n(0.08), 0.001, 0.025))
            crack = mul(bandpass(noise(0.05, rng), 3500, 1.5), env_perc(n(0.05), 0.0005, 0.012))
            put(snap, b * bar + at * beat, style["snap_level"])
            put(crack, b * bar + at * beat, style["snap_level"] * 0.7)
    return buf


def finish_loop(x, lufs, true_peak_db):
    """Centres a loop and sets it to `lufs` (integrated), lower only if its true peak would pass
    `true_peak_db`; no fade, filter or saturation that would break the seam or bend the sound."""
    mean = sum(x) / len(x)
    x = [v - mean for v in x]
    change = lufs - loudness.integrated(x)
    room = true_peak_db - 20 * math.log10(true_peak(x))
    if room < change:
        print(f"note  music: {change - room:.1f} LU under its aim at the peak ceiling")
    g = 10 ** (min(change, room) / 20)
    return [v * g for v in x]


TRACKS = {
    # The map: slower, airy bells, no backbeat; 24 bars (65.5 s).
    "music_map": dict(
        bpm=88, seed=1101, lufs=-18.5,
        progression=["C", "Am", "F", "G"] * 2 + ["F", "G", "C", "C"] + ["Am", "Em", "F", "C"] + ["Dm", "G", "Em", "Am"]
        + ["F", "G", "C", "C"],
        style=dict(pad=0.1, bass=0.22, bass_pattern=((0, 2), (2, 2)), lead="bell", lead_level=0.3,
                   echo=True, arp=0.0, kick=(0,), kick_level=0.35, hat=0.05, shaker=0.03, sparkle=0.06),
    ),
    # Play: livelier, a plucked arpeggio, a snap on two and four; 28 bars (64.6 s), with a middle
    # part on A minor before the tune comes back.
    "music_play": dict(
        bpm=104, seed=2202, lufs=-20.0,
        progression=["C", "G", "Am", "F"] * 2 + ["Dm", "G", "C", "Am"] + ["F", "G", "C", "C"]
        + ["Am", "F", "C", "G"] * 2 + ["F", "G", "C", "C"],
        style=dict(pad=0.08, bass=0.2, bass_pattern=((0, 1.5), (1.5, 0.5), (2, 2)), lead="chime",
                   lead_level=0.28, lead_octave=0.4, echo=False, arp=0.35, arp_bright=0.7, kick=(0, 2, 3.5), kick_level=0.3,
                   hat=0.12, shaker=0.06, snap=(1, 3), snap_level=0.16, sparkle=0.16),
    ),
}

MUSIC_TRUE_PEAK_DB = -1.5  # the game sets the music against the effects by its own levels (SdlAudioSink)
OGG_QUALITY = 6  # mono at 48 kHz: about 100 kbps, which keeps the bells and the hats clear
