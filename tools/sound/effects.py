# Recipes of the game's sound effects: each clip name of the catalogue maps to a function building its samples.
"""Each recipe takes a seeded `random.Random` and returns float samples (before finishing).

Notes are mostly from C major (pentatonic for sparkles), so effects that overlap in a cascade
still sound consonant with each other and with the music.
"""

from synth import (
    bandpass, chime, env_adsr, env_hump, env_perc, fm_bell, glide, highpass, knock, lowpass, midi, mix,
    mul, n, noise, osc, pluck, soft_clip, whoosh,
)

B4, C5, D5, E5, F5, G5, A5 = 71, 72, 74, 76, 77, 79, 81
C6, D6, E6, G6, A6, C7, E7, G7 = 84, 86, 88, 91, 93, 96, 100, 103


def grains(rng, seconds, count, center, q=3.0, grain=0.012, spread=0.3, decay=0.004):
    """A scatter of tiny filtered noise bursts: crunch, crackle, crumbs."""
    out = [0.0] * n(seconds)
    for _ in range(count):
        at = rng.uniform(0, seconds - grain)
        g = bandpass(noise(grain, rng), center * rng.uniform(1 - spread, 1 + spread), q)
        g = mul(g, env_perc(len(g), 0.0005, decay))
        start = n(at)
        level = rng.uniform(0.4, 1.0)
        for i, v in enumerate(g):
            if start + i < len(out):
                out[start + i] += v * level
    return out


def sparkle(rng, seconds, count, low=C6, high=G7, decay=0.06):
    """Little high pings from the pentatonic scale, scattered in time."""
    steps = [0, 2, 4, 7, 9]
    notes = [o * 12 + s for o in range(low // 12, high // 12 + 1) for s in steps if low <= o * 12 + s <= high]
    parts = []
    for _ in range(count):
        at = rng.uniform(0, seconds * 0.8)
        parts.append((chime(midi(rng.choice(notes)), 0.2, decay=decay), at, rng.uniform(0.2, 0.5)))
    return mix(*parts)


def arpeggio(notes, gap, length=0.35, decay=0.22, level=1.0, bell=False):
    parts = []
    for i, note in enumerate(notes):
        tone = fm_bell(midi(note), length, decay=decay) if bell else chime(midi(note), length, decay=decay)
        parts.append((tone, i * gap, level))
    return mix(*parts)


# --- board ---------------------------------------------------------------------------------

def swap(rng):
    air = whoosh(0.2, rng, 500, 2200, q=1.2, peak=0.45)
    tone = mul(osc(420, 0.2, freq_end=640), env_hump(n(0.2), 0.4))
    return mix((air, 0), (tone, 0, 0.12))


def swapBack(rng):
    there = whoosh(0.13, rng, 700, 2000, q=1.2, peak=0.4)
    back = whoosh(0.15, rng, 2000, 600, q=1.2, peak=0.35)
    boing = mul(osc(520, 0.26, freq_end=360, vibrato=(14, 0.3)), env_hump(n(0.26), 0.3))
    return mix((there, 0), (back, 0.11), (boing, 0, 0.1))


def cookieCrush(rng):
    pop = mul(osc(880, 0.05, freq_end=280), env_perc(n(0.05), 0.001, 0.015))
    crunch = grains(rng, 0.14, 9, 2600, q=2.5)
    crumbs = lowpass(grains(rng, 0.16, 6, 1300, q=2.0, decay=0.006), 3000)
    return mix((pop, 0, 0.8), (crunch, 0.01, 0.55), (crumbs, 0.02, 0.5))


def drop(rng):
    # A piece lands: a wooden tok, long enough (about 0.1 s) to be heard at the level of a match.
    tick = mul(osc(1900, 0.03), env_perc(n(0.03), 0.0005, 0.006))
    tok = knock(0.11, 520, 380, decay=0.025, drive=2.0)
    wood = mul(bandpass(noise(0.06, rng), 1400, 4.0), env_perc(n(0.06), 0.0005, 0.012))
    return mix((tick, 0, 0.45), (tok, 0, 0.7), (wood, 0, 0.5))


def bomb(rng):
    # A bomb breaker appears: a heavy "thunk" as it drops into place (its body sits in 150-400 Hz,
    # which a phone still plays), then a bright rising chime with a wrapped-present sparkle.
    thunk = knock(0.3, 300, 170, decay=0.07, drive=1.6)
    hit = mul(bandpass(noise(0.03, rng), 1200, 1.5), env_perc(n(0.03), 0.0005, 0.008))
    rise = arpeggio([C6, E6, G6, C7], 0.045, 0.4, decay=0.18)
    return mix((thunk, 0, 1.0), (hit, 0, 0.35), (rise, 0.03, 0.45), (sparkle(rng, 0.35, 6), 0.12, 0.25))


def colRowBreaker(rng):
    rise = arpeggio([G5, D6, G6], 0.05, 0.4, decay=0.2)
    zing = mul(osc(1200, 0.25, freq_end=2600), env_hump(n(0.25), 0.6))
    return mix((rise, 0), (zing, 0.05, 0.08))


def rainbow(rng):
    gliss = arpeggio([C6, D6, E6, G6, A6, C7, E7], 0.035, 0.45, decay=0.2, level=0.8)
    shimmer = sparkle(rng, 0.5, 10, low=G6, high=G7)
    return mix((gliss, 0), (shimmer, 0.1, 0.6))


def colRowBreakerExplode(rng):
    laser = mul(osc(1800, 0.32, freq_end=260, shape="tri"), env_perc(n(0.32), 0.004, 0.09))
    laser = lowpass(laser, 3500)
    rush = whoosh(0.36, rng, 3000, 500, q=0.9, peak=0.15)
    body = knock(0.25, 200, 120, decay=0.07)
    return mix((laser, 0, 0.45), (rush, 0, 0.8), (body, 0, 0.4))


def bombExplode(rng):
    # A phone speaker plays little under 300 Hz, so the blast lives in its crack (1-3 kHz) and in
    # the harmonics of a driven low boom, whose pitch the ear still hears without the fundamental.
    crack = mul(bandpass(noise(0.12, rng), 1800, 1.6), env_perc(n(0.12), 0.0008, 0.025))
    snap = mul(highpass(noise(0.03, rng), 2500), env_perc(n(0.03), 0.0003, 0.006))
    boom = highpass(knock(0.5, 170, 95, decay=0.14, drive=5.0), 220)
    # The weight: a punch falling from 320 to 160 Hz, low enough to be felt, high enough for a phone.
    body = knock(0.45, 320, 160, decay=0.1, drive=1.8)
    rumble = mul(bandpass(noise(0.55, rng), glide(1400, 350, n(0.55)), 1.1), env_perc(n(0.55), 0.004, 0.13))
    crackle = grains(rng, 0.35, 18, 2400, q=2.0)
    return soft_clip(mix((snap, 0, 0.6), (crack, 0, 0.9), (body, 0, 0.55), (boom, 0, 0.4), (rumble, 0.01, 0.9),
                         (crackle, 0.03, 0.45)), 1.2)


def rainbowExplode(rng):
    up = mul(osc(500, 0.45, freq_end=2400, shape="tri"), env_hump(n(0.45), 0.7))
    up = lowpass(up, 3000)
    shower = sparkle(rng, 0.55, 16, low=C6, high=G7, decay=0.07)
    boom = knock(0.45, 160, 100, decay=0.13)
    air = whoosh(0.55, rng, 800, 4000, q=1.0, peak=0.6)
    return mix((up, 0, 0.18), (shower, 0.05, 0.9), (boom, 0.25, 0.55), (air, 0, 0.5))


# --- obstacles -----------------------------------------------------------------------------

def waffleExplode(rng):
    crunch = grains(rng, 0.18, 16, 1500, q=2.2, decay=0.005)
    bite = mul(lowpass(noise(0.06, rng), 2500), env_perc(n(0.06), 0.001, 0.015))
    return mix((bite, 0, 0.6), (crunch, 0.01, 0.8))


def cageExplode(rng):
    # Inharmonic partials of a struck metal bar, short so it clanks rather than rings.
    partials = ((1.0, 1.0, 1.0), (2.76, 0.6, 0.6), (5.4, 0.35, 0.35), (8.93, 0.15, 0.2))
    clank = chime(420, 0.4, decay=0.09, partials=partials)
    second = chime(610, 0.3, decay=0.06, partials=partials)
    hit = mul(highpass(noise(0.02, rng), 2000), env_perc(n(0.02), 0.0005, 0.004))
    return mix((hit, 0, 0.6), (clank, 0, 0.7), (second, 0.045, 0.45))


def marshmallowExplode(rng):
    count = n(0.26)
    # Pitched where a phone speaker still plays it: a squish falling to 700 Hz, not to 300.
    squish = mul(lowpass(noise(0.26, rng), glide(3200, 700, count)), env_hump(count, 0.25))
    wobble = mul(osc(560, 0.26, freq_end=320, vibrato=(22, 0.8)), env_hump(count, 0.2))
    pop = mul(osc(600, 0.04, freq_end=250), env_perc(n(0.04), 0.001, 0.01))
    return mix((squish, 0, 0.8), (wobble, 0, 0.35), (pop, 0.17, 0.35))


def chocolateExplode(rng):
    snap = mul(highpass(noise(0.03, rng), 1500), env_perc(n(0.03), 0.0003, 0.005))
    cracks = grains(rng, 0.14, 7, 3200, q=4.0, grain=0.008, decay=0.002)
    thud = mul(osc(440, 0.08, freq_end=280), env_perc(n(0.08), 0.001, 0.02))
    return mix((snap, 0, 0.9), (cracks, 0.01, 0.7), (thud, 0, 0.45))


def rockCandyExplode(rng):
    hit = mul(highpass(noise(0.03, rng), 2500), env_perc(n(0.03), 0.0003, 0.006))
    shards = []
    for _ in range(14):
        f = rng.uniform(2000, 5200)
        at = rng.uniform(0, 0.28) ** 1.4
        ping = mul(osc(f, 0.1), env_perc(n(0.1), 0.0005, rng.uniform(0.012, 0.03)))
        shards.append((ping, at, rng.uniform(0.15, 0.4)))
    tinkle = mix(*shards)
    return mix((hit, 0, 0.8), (tinkle, 0.005, 1.0))


def collectibleExplode(rng):
    pop = mul(osc(700, 0.06, freq_end=300), env_perc(n(0.06), 0.001, 0.015))
    ding = chime(midi(A6), 0.35, decay=0.15)
    return mix((pop, 0, 0.6), (ding, 0.04, 0.5), (sparkle(rng, 0.25, 4), 0.05, 0.5))


def gingerbreadExplode(rng):
    crunch = grains(rng, 0.24, 18, 1800, q=2.0, decay=0.006)
    bite = knock(0.15, 440, 280, decay=0.04)
    crumbs = grains(rng, 0.3, 8, 1500, q=1.5, decay=0.008)
    return mix((bite, 0, 0.6), (crunch, 0.01, 0.8), (crumbs, 0.05, 0.5))


def gingerbread(rng):
    # A piece turns into a gingerbread man: a playful rising boing.
    boing = mul(osc(340, 0.34, freq_end=820, shape="soft", vibrato=(11, 0.6)), env_hump(n(0.34), 0.3))
    note = pluck(midi(G5), 0.3, rng, brightness=0.6)
    return mix((boing, 0, 0.5), (note, 0.12, 0.5))


def gingerbread_moving(rng):
    steps = []
    for i, f in enumerate((523, 659)):
        tap = mul(bandpass(noise(0.05, rng), 1600, 3.0), env_perc(n(0.05), 0.001, 0.01))
        knock = mul(osc(f, 0.07, freq_end=f * 0.8), env_perc(n(0.07), 0.001, 0.02))
        steps += [(tap, i * 0.14, 0.7), (knock, i * 0.14, 0.5)]
    return mix(*steps)


def collectTarget(rng):
    # A piece lands in the target panel: a bubbly "bloop" up into a plucked note, short and
    # unlike the star chimes, since it comes several times in a row.
    count = n(0.07)
    bloop = mul(osc(520, 0.07, freq_end=1560, shape="soft"), env_hump(count, 0.35))
    note = pluck(midi(G6), 0.22, rng, brightness=0.8, decay=0.993)
    tick = mul(highpass(noise(0.012, rng), 3000), env_perc(n(0.012), 0.0003, 0.003))
    return mix((bloop, 0, 0.55), (tick, 0.06, 0.25), (note, 0.06, 0.7))


# --- interface -----------------------------------------------------------------------------

def buttonClick(rng):
    # A soft plastic click with a short body, so it is heard at the UI level without a hard peak.
    click = mul(osc(1500, 0.035, freq_end=1100), env_perc(n(0.035), 0.0005, 0.007))
    body = mul(osc(620, 0.08, freq_end=480, shape="soft"), env_perc(n(0.08), 0.0005, 0.02))
    return mix((click, 0, 0.6), (body, 0, 0.5))


def coinPay(rng):
    # Coins leaving: a cash-drawer ching followed by a soft drop of pitch.
    ching = mix((chime(2637, 0.3, decay=0.08), 0, 0.5), (chime(3520, 0.3, decay=0.07), 0.035, 0.45))
    slide = mul(osc(1400, 0.15, freq_end=700), env_perc(n(0.15), 0.003, 0.05))
    return mix((ching, 0, 1.0), (slide, 0.07, 0.12))


def coinAdd(rng):
    coins = [(chime(f, 0.25, decay=0.06), 0.06 * i, 0.5) for i, f in enumerate((1976, 2349, 2637, 3136))]
    return mix(*coins, (sparkle(rng, 0.35, 5, low=C7), 0.1, 0.3))


def singleBooster(rng):
    bonk = knock(0.2, 280, 150, decay=0.05)
    hit = mul(highpass(noise(0.02, rng), 1500), env_perc(n(0.02), 0.0003, 0.004))
    return mix((hit, 0, 0.5), (bonk, 0, 0.7), (sparkle(rng, 0.3, 6), 0.04, 0.7))


def strike(rng, f0=420, f1=220):
    """The hit a booster lands with: a knock and a crack of noise, loudest in its first 10 ms, so
    the big moment starts at once instead of swelling in."""
    thud = knock(0.16, f0, f1, decay=0.035, drive=2.0)
    crack = mul(bandpass(noise(0.04, rng), 2200, 1.4), env_perc(n(0.04), 0.0005, 0.008))
    return mix((thud, 0, 0.9), (crack, 0, 0.6))


def rowBooster(rng):
    sweep = whoosh(0.4, rng, 400, 3200, q=1.6, peak=0.55)
    zap = lowpass(mul(osc(600, 0.3, freq_end=1500, shape="tri"), env_hump(n(0.3), 0.7)), 3000)
    return mix((strike(rng), 0, 1.0), (sweep, 0.01, 0.7), (zap, 0.05, 0.15),
               (chime(midi(G6), 0.3, decay=0.12), 0.22, 0.3))


def columnBooster(rng):
    sweep = whoosh(0.4, rng, 3200, 450, q=1.6, peak=0.4)
    zap = lowpass(mul(osc(1500, 0.3, freq_end=600, shape="tri"), env_hump(n(0.3), 0.3)), 3000)
    return mix((strike(rng, 380, 200), 0, 1.0), (sweep, 0.01, 0.7), (zap, 0.03, 0.15),
               (chime(midi(C6), 0.3, decay=0.12), 0.22, 0.3))


def rainbowBooster(rng):
    gliss = arpeggio([C6, E6, G6, A6, C7, E7, G7], 0.03, 0.4, decay=0.16, level=0.7)
    air = whoosh(0.45, rng, 1000, 4200, q=1.2, peak=0.5)
    return mix((strike(rng, 500, 260), 0, 0.9), (air, 0, 0.5), (gliss, 0.0), (sparkle(rng, 0.4, 10, low=G6), 0.15, 0.5))


def ovenBooster(rng):
    # The oven door thumps open, warm air rolls out, then the timer's ding.
    count = n(0.45)
    heat = mul(lowpass(noise(0.45, rng), glide(300, 1400, count)), env_hump(count, 0.5))
    ding = fm_bell(midi(E6), 0.5, ratio=3.5, index=1.8, decay=0.25)
    return mix((strike(rng, 300, 170), 0, 1.0), (heat, 0.02, 0.7), (ding, 0.28, 0.45))


def star(note):
    def recipe(rng):
        ding = chime(midi(note), 0.55, decay=0.25)
        octave = chime(midi(note + 12), 0.35, decay=0.1)
        return mix((ding, 0, 0.8), (octave, 0.01, 0.25), (sparkle(rng, 0.4, 5, low=note), 0.05, 0.35))
    return recipe


def jingle(notes, gap, tail=0.5, rng=None, sparkles=0, chord=None):
    """A short tune of chime notes, optionally closed by a soft chord."""
    parts = [(chime(midi(nt), 0.5, decay=0.22), i * gap, 0.7) for i, nt in enumerate(notes)]
    end = len(notes) * gap
    if chord:
        for nt in chord:
            parts.append((fm_bell(midi(nt), tail + 0.3, ratio=2.0, index=1.2, decay=tail * 0.45), end, 0.35))
    if sparkles and rng:
        parts.append((sparkle(rng, tail, sparkles, low=C6), end, 0.4))
    return mix(*parts)


def UIPopupTarget(rng):
    swoosh = whoosh(0.25, rng, 400, 1800, q=1.0, peak=0.6)
    return mix((swoosh, 0, 0.6), (jingle([G5, C6], 0.09), 0.14))


def UIPopupCompleted(rng):
    return mix((whoosh(0.2, rng, 500, 2000, q=1.0), 0, 0.4),
               (jingle([C6, E6, G6], 0.09, 0.6, rng, 6, chord=[C5, E5, G5, C6]), 0.08))


def UIPopupLevelSkipped(rng):
    swoosh = whoosh(0.25, rng, 1800, 500, q=1.0, peak=0.4)
    return mix((swoosh, 0, 0.6), (jingle([E6, C6], 0.1), 0.12))


def UIPopupNoMatches(rng):
    # "Hmm, no moves": a gentle falling pair and a shuffling rustle.
    rustle = grains(rng, 0.35, 20, 1800, q=1.5, decay=0.008)
    return mix((jingle([G5, E5], 0.16), 0), (rustle, 0.25, 0.3))


def UIPopupWin(rng):
    tune = jingle([C6, E6, G6, C7], 0.1, 0.8, rng, 10, chord=[C5, E5, G5, C6])
    return mix((whoosh(0.25, rng, 600, 2400, q=1.0), 0, 0.35), (tune, 0.05))


def UIPopupLose(rng):
    # A soft falling line, not a buzzer: losing a level should not sting.
    parts = [(fm_bell(midi(nt), 0.6, ratio=2.0, index=1.0, decay=0.25), i * 0.18, 0.6)
             for i, nt in enumerate([G5, E5, D5, C5])]
    sigh = mul(osc(midi(E5), 0.7, freq_end=midi(C5) * 0.94, shape="soft"), env_hump(n(0.7), 0.2))
    return mix(*parts, (sigh, 0.5, 0.12))


RECIPES = {
    "swap": swap,
    "swapBack": swapBack,
    "cookieCrush": cookieCrush,
    "bomb": bomb,
    "bombExplode": bombExplode,
    "colRowBreaker": colRowBreaker,
    "colRowBreakerExplode": colRowBreakerExplode,
    "rainbow": rainbow,
    "rainbowExplode": rainbowExplode,
    "drop": drop,
    "waffleExplode": waffleExplode,
    "cageExplode": cageExplode,
    "marshmallowExplode": marshmallowExplode,
    "chocolateExplode": chocolateExplode,
    "rockCandyExplode": rockCandyExplode,
    "collectTarget": collectTarget,
    "collectibleExplode": collectibleExplode,
    "gingerbreadExplode": gingerbreadExplode,
    "gingerbread": gingerbread,
    "gingerbread_moving": gingerbread_moving,
    "buttonClick": buttonClick,
    "UIPopupTarget": UIPopupTarget,
    "UIPopupCompleted": UIPopupCompleted,
    "UIPopupLevelSkipped": UIPopupLevelSkipped,
    "UIPopupNoMatches": UIPopupNoMatches,
    "coinPay": coinPay,
    "coinAdd": coinAdd,
    "singleBooster": singleBooster,
    "rowBooster": rowBooster,
    "columnBooster": columnBooster,
    "rainbowBooster": rainbowBooster,
    "ovenBooster": ovenBooster,
    "star1": star(E6),
    "star2": star(G6),
    "star3": star(C7),
    "UIPopupWin": UIPopupWin,
    "UIPopupLose": UIPopupLose,
}

# Clips are levelled by loudness (their loudest 400 ms, EBU R128 momentary, in LUFS as a mono
# file), one aim per family, not by peak: a short click and a long jingle at the same peak differ
# by 20 LU. The everyday match is the reference; the big events stand 2.5 LU over it (heard as
# bigger, not as a shout) and the obstacles 1 LU over it, so both stay over the music even on a
# phone speaker, where the music's low end is gone too.
FAMILIES = {
    "matches": ["swap", "swapBack", "cookieCrush", "drop", "collectTarget"],
    "specials": ["colRowBreaker", "colRowBreakerExplode"],
    "bombs": ["bomb", "bombExplode"],
    "rainbow": ["rainbow", "rainbowExplode"],
    "boosters": ["singleBooster", "rowBooster", "columnBooster", "rainbowBooster", "ovenBooster"],
    "obstacles": ["waffleExplode", "cageExplode", "marshmallowExplode", "chocolateExplode", "rockCandyExplode",
                  "collectibleExplode", "gingerbreadExplode", "gingerbread", "gingerbread_moving"],
    "ui": ["buttonClick", "UIPopupTarget", "UIPopupLevelSkipped", "UIPopupNoMatches", "coinPay", "coinAdd"],
    "rewards": ["star1", "star2", "star3", "UIPopupCompleted", "UIPopupWin", "UIPopupLose"],
    "stingers": ["kid_amazing", "kid_fantastic", "kid_perfect", "kid_you_win", "kid_well_done", "kid_victory",
                 "kid_congratulations", "kid_you_lose", "kid_you_failed", "kid_try_again", "kid_oh_nooo",
                 "kid_game_over", "kid_lets_go"],
}
FAMILY_LUFS = {"matches": -16.0, "specials": -13.5, "bombs": -13.5, "rainbow": -13.5, "boosters": -13.5,
               "obstacles": -15.0, "ui": -19.0, "rewards": -17.0, "stingers": -16.0}
PEAK_CEILING_DB = -1.0  # no clip peaks above this, whatever its aim asks
AIM_TOLERANCE_LU = 1.0  # a clip further than this from its aim is flagged


def family_of(name):
    for family, names in FAMILIES.items():
        if name in names:
            return family
    raise KeyError(f"{name}: in no loudness family (add it to FAMILIES)")


def aim_lufs(name):
    return FAMILY_LUFS[family_of(name)]


# --- stingers ------------------------------------------------------------------------------
# Short tunes in place of spoken lines (a synthesized voice sounds like a machine): each one
# follows the syllables of its line ("fan-tas-tic" is three notes, the last held), bright and
# rising for praise, soft and falling for a loss.

def horn(freq, seconds, bright=0.6, vibrato=(5.5, 0.12), glide_to=None):
    """A soft brass-like note: a rich tone whose brightness opens at the attack and closes as it fades."""
    count = n(seconds)
    tone = osc(freq, seconds, shape="soft", freq_end=glide_to, vibrato=vibrato)
    edge = osc(freq * 2, seconds, shape="tri", freq_end=glide_to * 2 if glide_to else None, vibrato=vibrato)
    body = mix((tone, 0, 0.8), (edge, 0, 0.25 * bright))
    shaped = lowpass(body, glide(2500 + 3500 * bright, 900, count))
    return mul(shaped, env_adsr(count, 0.012, 0.12, 0.65, min(0.25, seconds * 0.5)))


def tune(syllables, rng, happy=True, sparkles=0):
    """syllables: (note, start s, length s); each note a bell doubled by a horn, the last one ringing."""
    parts = []
    for note, at, length in syllables:
        f = midi(note)
        if happy:
            parts.append((fm_bell(f, length + 0.35, ratio=2.0, index=1.3, decay=0.18 + length * 0.4), at, 0.45))
            parts.append((pluck(f * 2, length + 0.2, rng, brightness=0.7, decay=0.994), at, 0.25))
        parts.append((horn(f, length + 0.05, bright=0.7 if happy else 0.25), at, 0.5 if happy else 0.6))
    if sparkles:
        last = syllables[-1]
        parts.append((sparkle(rng, 0.5, sparkles), last[1], 0.3))
    return mix(*parts)


def chord_under(notes, at, seconds):
    return [(fm_bell(midi(nt), seconds, ratio=2.0, index=0.8, decay=seconds * 0.4), at, 0.18) for nt in notes]


def kid_amazing(rng):  # a-MA-zing
    return tune([(G5, 0, 0.09), (C6, 0.1, 0.14), (E6, 0.26, 0.42)], rng, sparkles=8)


def kid_fantastic(rng):  # fan-TAS-tic
    return mix((tune([(E6, 0, 0.1), (G6, 0.12, 0.16), (C7, 0.3, 0.4)], rng, sparkles=8), 0),
               *chord_under([C6, E6, G6], 0.3, 0.6))


def kid_perfect(rng):  # PER-fect
    return tune([(G6, 0, 0.16), (C7, 0.18, 0.45)], rng, sparkles=6)


def kid_you_win(rng):  # you WIN
    return mix((tune([(G5, 0, 0.12), (C6, 0.14, 0.5)], rng, sparkles=6), 0), *chord_under([C5, E5, G5], 0.14, 0.7))


def kid_well_done(rng):  # well DONE
    return tune([(A5, 0, 0.14), (D6, 0.16, 0.22), (C6, 0.4, 0.4)], rng, sparkles=5)


def kid_victory(rng):  # VIC-to-ry: a little fanfare
    return mix((tune([(C6, 0, 0.1), (C6, 0.12, 0.08), (G6, 0.22, 0.5)], rng, sparkles=8), 0),
               *chord_under([C5, G5, E6], 0.22, 0.7))


def kid_congratulations(rng):  # con-gra-tu-LA-tions
    return mix((tune([(C6, 0, 0.08), (D6, 0.1, 0.08), (E6, 0.2, 0.08), (G6, 0.3, 0.2), (C7, 0.52, 0.45)], rng,
                     sparkles=10), 0), *chord_under([C5, E5, G5, C6], 0.52, 0.8))


def kid_lets_go(rng):  # let's GO
    return mix((whoosh(0.25, rng, 500, 2600, q=1.2, peak=0.8), 0, 0.25),
               (tune([(G5, 0.05, 0.1), (D6, 0.18, 0.35)], rng, sparkles=4), 0))


def kid_you_lose(rng):  # you LOSE
    return tune([(E5, 0, 0.16), (C5, 0.2, 0.55)], rng, happy=False)


def kid_you_failed(rng):  # you FAI-led
    return tune([(G5, 0, 0.14), (F5, 0.17, 0.2), (D5, 0.4, 0.45)], rng, happy=False)


def kid_try_again(rng):  # try a-GAIN: soft, but rising, so it invites another go
    return tune([(C5, 0, 0.14), (E5, 0.17, 0.12), (G5, 0.32, 0.4)], rng, happy=False)


def kid_oh_nooo(rng):  # oh NOOO: a slide down, the sad trombone
    count = n(0.75)
    slide = mul(lowpass(osc(midi(E5), 0.75, shape="soft", freq_end=midi(B4) * 0.97, vibrato=(6.0, 0.35)),
                        glide(2200, 700, count)), env_adsr(count, 0.02, 0.1, 0.8, 0.3))
    return mix((horn(midi(G5), 0.18, bright=0.3), 0, 0.6), (slide, 0.2, 0.55))


def kid_game_over(rng):  # GAME o-ver
    return tune([(G5, 0, 0.2), (E5, 0.24, 0.16), (C5, 0.44, 0.55)], rng, happy=False)


STINGERS = {name: globals()[name] for name in FAMILIES["stingers"]}
RECIPES.update(STINGERS)

__all__ = ["RECIPES", "FAMILIES", "FAMILY_LUFS", "PEAK_CEILING_DB", "AIM_TOLERANCE_LU", "STINGERS", "aim_lufs",
           "family_of", "sparkle", "jingle"]
