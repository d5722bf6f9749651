#!/usr/bin/env python3
"""Writes assets/levels/7.json ... 100.json from the design table below (standard library only).

Each level is written as a Tiled map (tiled_form.py), so the map editor opens it as it is.

A level is its colours and targets in the table below; its board (a shape from shapes.py with
obstacles laid out on it) is drawn by compose() from the level number, a variant and a pressure.
The variant, pressure, moves and star scores design.py settled on with the simulator live in
tuned.json beside this file, so this script writes the same levels without playing a game.

    python3 tools/levels/make_levels.py [--only 7,8,9]
"""
import argparse
import json
import os

import kinds
import random
import shapes
import tiled_form

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
LEVELS = os.path.join(ROOT, "assets", "levels")
TUNED = os.path.join(HERE, "tuned.json")

# The canonical tileset every level shares (tile id = its index; a layer value is id + 1), as the
# game holds it.
TILES = kinds.tile_paths()
VALUE = {name.split("/")[1]: k + 1 for k, name in enumerate(TILES)}
COLOURS = kinds.colours()
KIND = {k["name"]: k for k in kinds.table()["kinds"] if k["name"]}


def hits(name):
    """How many hits a kind takes before its cell empties, by its row's hitBecomes chain."""
    n = 0
    while name and n <= len(KIND):
        n += 1
        name = KIND[name]["hitBecomes"]
    return n

# ---- The design table. ----------------------------------------------------------------------------
# A level names what it asks for; its board is drawn by compose() below from the shape vocabulary of
# shapes.py, on a seed of its own (the level number and the variant design.py settled on).
# Targets: ("cookie", n, colour) · ("score",) · ("waffle",) · ("cage",) · ("marsh",) or ("marsh", n, extra)
# (marshmallows keep coming: `extra` more than the target on the board) · ("choc",) · ("rock",) ·
# ("ginger", n) · ("treasure", n, number) · ("stripes", n) · ("bombs", n) · ("xes", n) · ("rainbow", n).
# An obstacle target without an amount asks for every one on the board; an amount is then how many
# the board holds (a fixed count). Extras: also=[obstacles on the board besides the targets],
# family="..." / size=(w, h) to pin the shape, fixed=True (amounts the tutorial's words name are
# kept as written), node_exit=True (a collectible leaves at a cell inside the board), waffle=n /
# choc=n (the most layers), lead="..." (words before the targets in the popup).
L = {}


def palette(d):
    """The colours in play (1 blue ... 6 yellow): a count takes the first ones, a tuple names them."""
    c = d["colours"]
    return list(c) if isinstance(c, tuple) else list(range(1, c + 1))


def level(n, colours, targets, **extra):
    L[n] = dict(colours=colours, targets=targets, **extra)


C = lambda n, colour: ("cookie", n, colour)  # noqa: E731 (the table reads better short)
W, K, M, CH, R, SC = ("waffle",), ("cage",), ("marsh",), ("choc",), ("rock",), ("score",)

# 7-20: boosters one by one, the first obstacles, four colours.
level(7, 4, [C(20, 3), C(20, 4)])  # the hammer's lesson: nothing else on the board
level(8, (1, 3, 4, 5), [W], waffle=1)
level(9, (2, 3, 5, 6), [M])
level(10, (1, 2, 4, 6), [W, C(15, 2)], waffle=1)
level(11, 4, [("cage", 4)], fixed=True)  # the first cages: four, and nothing else new
level(12, 4, [("marsh", 8), C(20, 1)])
level(13, 4, [("stripes", 6)], also=["waffle"], waffle=1)
level(14, 4, [W], waffle=2)
level(15, 4, [("cage", 3), C(40, 4)])
level(16, 4, [CH], choc=1)
level(17, 4, [("bombs", 3), C(20, 3)], also=["cage"], waffle=1)
level(18, 4, [("marsh", 9), C(20, 2)])
# Level 19 keeps its board (the sound stage swaps its rainbow by its place on the screen).
level(19, 4, [("rainbow", 3), C(30, 2)], text="3 rainbows and 30 green",
      rows=["___...___", "__.....__", "_......._", ".........", ".........", ".........", "_......._",
            "__.....__", "___...___"],
      grid=["", "", "", "", "R.......R", "", "", "", ""])
level(20, 4, [CH, C(60, 1)], choc=2)
# 21-40: five colours, pass-through tiles, gingerbread men, thicker waffles, rock candy.
level(21, 5, [C(25, 1), C(25, 5)], also=["waffle"], waffle=1)
level(22, (2, 3, 4, 6), [C(20, 2), C(20, 6)], family="channel", also=["waffle"], waffle=1,
      lead="Cookies fall through the gap: ")
level(23, 5, [K])
level(24, 5, [SC, C(45, 4)], also=["choc"], choc=2)
level(25, 5, [("marsh", 24, 2)])
level(26, 4, [("ginger", 4)], ginger_most=1)
level(27, 5, [W], waffle=3)
level(28, 5, [("stripes", 8), C(20, 3)], also=["cage"])
level(29, 5, [CH], choc=2)
level(30, 5, [K, W])
level(31, 5, [R, C(20, 2)])
level(32, 5, [CH], choc=3)
level(33, 5, [M, SC])
level(34, 5, [CH], choc=5)
level(35, 5, [("bombs", 4), ("stripes", 4)], also=["waffle"])
level(36, 5, [("ginger", 5), C(20, 4)], ginger_most=2)
level(37, 5, [C(25, 5), C(25, 3)], also=["rock"])
level(38, 5, [R])
level(39, 5, [W, C(20, 4)])
level(40, 4, [("treasure", 2, 1)])
# 41-60: every obstacle mixed, collectibles, deep chocolate, X cookies.
level(41, 5, [K, W])
level(42, 5, [("xes", 4), C(30, 1)], also=["waffle"])
level(43, 5, [("ginger", 6)], ginger_most=3, also=["waffle"])
level(44, 5, [("rainbow", 3), ("stripes", 5)], also=["cage"])
level(45, 5, [CH], choc=6)
level(46, 5, [("treasure", 4, 2), C(20, 2)], also=["waffle"])
level(47, 5, [R, W, SC])
level(48, 5, [K, C(25, 5)])
level(49, 5, [R])
level(50, 5, [M, K, R, CH])
level(51, 5, [C(30, 1), C(30, 4)], also=["marsh"])
level(52, 5, [W, ("rainbow", 3)])
level(53, 5, [("marsh", 15, 2), ("ginger", 3)], ginger_most=2)
level(54, 5, [("xes", 4), ("bombs", 3)], also=["choc"])
level(55, 5, [("treasure", 5, 3)], also=["cage"])
level(56, 5, [CH, C(40, 5)])
level(57, 6, [C(25, 3), C(25, 6)], also=["waffle"], waffle=1)
level(58, 5, [W, ("stripes", 5), ("xes", 3)])
level(59, 5, [("ginger", 8), SC], ginger_most=3, also=["rock"])
level(60, 5, [K, W, C(20, 3)])
# 61-100: six colours, harder mixes, collectibles that leave inside the board.
level(61, 6, [C(25, 2), C(25, 5)], also=["choc"])
level(62, 6, [W], waffle=3)
level(63, 6, [M, C(20, 6), ("bombs", 3)])
level(64, 6, [K, ("stripes", 4)])
level(65, 6, [CH])
level(66, 6, [("treasure", 2, 4)], also=["marsh"])
level(67, 6, [R, ("rainbow", 3)])
level(68, 6, [("ginger", 6), SC], ginger_most=2, also=["cage"])
level(69, 6, [W], waffle=3)
level(70, 6, [("bombs", 2), C(25, 1)], also=["cage"])
level(71, 6, [M, CH])
level(72, 6, [K, W])
level(73, 6, [("xes", 4), C(25, 3)], also=["waffle"])
level(74, 6, [("marsh", 8, 2), C(25, 6)])
level(75, 6, [CH], choc=6)
level(76, 6, [("stripes", 8), C(20, 2)], fixed=True, also=["waffle"])  # its step names the 8
level(77, 6, [R, W])
level(78, 6, [("treasure", 2, 5), ("rainbow", 3)])
level(79, 6, [K, CH])
level(80, 6, [K, W, CH, R])
level(81, 6, [C(30, 3), C(30, 6)], also=["rock"])
level(82, 6, [W])
level(83, 6, [("ginger", 8), ("bombs", 3)], ginger_most=3)
level(84, 6, [CH, C(25, 4)])
level(85, 6, [R, SC, ("xes", 3)])
level(86, 6, [K, W])
level(87, 6, [("treasure", 2, 6)], node_exit=True)
level(88, 6, [("marsh", 14, 3), ("stripes", 4)])
level(89, 6, [("rainbow", 3), C(25, 2), ("treasure", 2, 1)], node_exit=True)
level(90, 6, [CH, C(20, 5)])
level(91, 6, [K, C(20, 3), SC])
level(92, 6, [W, C(30, 2), ("bombs", 2)])
level(93, 6, [("ginger", 8), C(20, 1), ("treasure", 2, 2)], ginger_most=3, node_exit=True)
level(94, 6, [("xes", 3), ("stripes", 4)], also=["marsh"])
level(95, 6, [K, R, CH, ("stripes", 3)])
level(96, 6, [("treasure", 3, 7), W], node_exit=True)
level(97, 6, [M, K, R, W])
level(98, 6, [W, C(20, 4)])
level(99, 6, [M, CH, ("ginger", 3), ("treasure", 2, 3)], ginger_most=2, node_exit=True)
level(100, 6, [M, K, R, CH])

COLOUR_WORDS = ("blue", "green", "orange", "purple", "red", "yellow")


def target_words(targets):
    """The level popup's words for its targets ("Waffles, cages and 25 green")."""
    words = []
    for tg in targets:
        kind = tg[0]
        if kind == "cookie":
            words.append(f"{tg[1]} {COLOUR_WORDS[tg[2] - 1]}")
        elif kind == "score":
            words.append("a high score")
        elif kind in ("waffle", "cage", "marsh", "choc", "rock"):
            words.append({"waffle": "waffles", "cage": "cages", "marsh": "marshmallows",
                          "choc": "chocolate", "rock": "rock candy"}[kind])
        else:
            one, many = {"ginger": ("gingerbread man", "gingerbread men"), "treasure": ("treasure", "treasures"),
                         "stripes": ("striped cookie", "striped cookies"), "bombs": ("bomb", "bombs"),
                         "xes": ("X cookie", "X cookies"), "rainbow": ("rainbow", "rainbows")}[kind]
            words.append(f"{tg[1]} {one if tg[1] == 1 else many}")
    if len(words) == 1 and targets[0][0] in ("waffle", "cage", "marsh", "choc", "rock"):
        return {"cage": "Free the cages", "choc": "Break the chocolate", "rock": "Crack the rock candy"}.get(
            targets[0][0], "Clear the " + words[0])
    text = words[0] if len(words) == 1 else ", ".join(words[:-1]) + " and " + words[-1]
    return text[0].upper() + text[1:]


# Of each obstacle, the share of the board's cells it takes at pressure 1 (design.py raises the
# pressure of a level won too easily and lowers it for one lost too often).
SHARE = {"waffle": 0.32, "cage": 0.12, "marsh": 0.1, "choc": 0.14, "rock": 0.08}
# The layouts each obstacle is laid in: what does not fall sits low or at the sides, so it does
# not stop the refill of the whole board.
STYLES = {"waffle": ("bottom", "ring", "middle", "checker", "cluster", "sides", "columns"),
          "cage": ("bottom", "ring", "scatter", "cluster", "top", "sides"),
          "marsh": ("bottom", "scatter", "sides", "ring", "columns"),
          "choc": ("bottom", "sides", "scatter", "cluster", "columns"),
          "rock": ("scatter", "bottom", "ring", "sides", "middle")}


def compose(n, d, variant=0, pressure=1.0):
    """The board and targets of level n's design: its shape, obstacles and amounts for this variant.

    Returns the design with `rows` (the shape), `grid` (the obstacles, in the pattern letters
    build() reads) and `targets` filled in; the same n, variant and pressure give the same level."""
    d = dict(d)
    if "rows" in d:
        return d
    rng = random.Random(n * 7919 + variant * 104729)
    family = d.get("family")
    if not family:
        pool = [f for f in shapes.FAMILIES if n >= 22 or f not in shapes.PASS_FAMILIES]
        family = rng.choice(pool)
    w, h = d.get("size") or (rng.choice((7, 8, 8, 9, 9, 9)), rng.choice((7, 8, 8, 9, 9, 9)))
    rows = shapes.shape(rng, w, h, family)
    height, width = len(rows), len(rows[0])
    grid = [["."] * width for _ in range(height)]
    cells = shapes.cells_of(rows)
    fixed = d.get("fixed")
    scale = 1.0 if fixed else pressure
    taken = []
    kinds = [tg[0] for tg in d["targets"]] + list(d.get("also", []))
    for kind in kinds:
        if kind not in SHARE:
            continue
        explicit = next((tg[1] for tg in d["targets"] if tg[0] == kind and len(tg) > 1), None)
        if kind == "marsh" and explicit is not None and len(next(tg for tg in d["targets"] if tg[0] == kind)) > 2:
            explicit = None  # marshmallows that keep coming: the target is not the board's count
        share = SHARE[kind] * (0.5 if kind in d.get("also", []) and kind not in [tg[0] for tg in d["targets"]] else 1)
        count = explicit if explicit is not None and fixed else round(len(cells) * share * scale)
        if explicit is not None and not fixed:
            count = max(2, round(explicit * scale))
        count = max(2, min(count, len(cells) // 2))
        placed = shapes.layout(rng, rows, rng.choice(STYLES[kind]), count, taken)
        taken += placed
        top_waffle, top_choc = d.get("waffle", 3), d.get("choc", 3 if n >= 32 else 2)
        for i, j in placed:
            if kind == "waffle":
                depth = 1 + min(top_waffle - 1, int(rng.random() * top_waffle * (0.6 + 0.4 * (i / height))))
                grid[i][j] = str(max(1, depth))
            elif kind == "cage":
                grid[i][j] = "#"
            elif kind == "marsh":
                grid[i][j] = "m"
            elif kind == "choc":
                depth = 1 + min(top_choc - 1, int(rng.random() * top_choc))
                grid[i][j] = "abcdef"[depth - 1]
            elif kind == "rock":
                grid[i][j] = "r"
    # Cages over waffles where both come: a caged cookie on a waffle.
    if "cage" in kinds and "waffle" in kinds:
        for i, j in taken:
            if grid[i][j] == "#" and rng.random() < 0.4:
                grid[i][j] = "$"
    targets = []
    for tg in d["targets"]:
        kind = tg[0]
        if kind == "cookie":
            amount = tg[1] if fixed else max(10, int(round(tg[1] * scale / 5)) * 5)
            targets.append(("cookie", amount, tg[2]))
        elif kind in ("ginger", "treasure", "stripes", "bombs", "rainbow"):
            amount = tg[1] if fixed else max(1, round(tg[1] * scale))
            targets.append((kind, amount) + tuple(tg[2:]))
        elif kind == "marsh" and len(tg) > 2:
            targets.append(("marsh", tg[1] if fixed else max(4, round(tg[1] * scale)), tg[2]))
        elif kind in ("waffle", "cage", "marsh", "choc", "rock"):
            # An obstacle target asks for every one the board holds (layers counted).
            flat = "".join("".join(r) for r in grid)
            held = {"waffle": sum(int(c) for c in flat if c in "123") + flat.count("$"),
                    "cage": flat.count("#") + flat.count("$"), "marsh": flat.count("m"),
                    "choc": sum("abcdef".index(c) + 1 for c in flat if c in "abcdef"), "rock": flat.count("r")}
            targets.append((kind, held[kind]))
        else:
            targets.append(tg)
    # Pieces on the board for the targets that ask to make or use them.
    free = [c for c in cells if c not in set(taken) and grid[c[0]][c[1]] == "."]
    rng.shuffle(free)

    def put(letter, count):
        for _ in range(count):
            if free:
                i, j = free.pop()
                grid[i][j] = letter

    for tg in targets:
        if tg[0] == "stripes":
            put("H", 1)
            put("V", 1)
        elif tg[0] == "bombs":
            put("B", 1)
        elif tg[0] == "rainbow":
            put("R", 2)
        elif tg[0] == "xes":
            put("X", max(2, round(tg[1] * (1.0 if fixed else scale))))
    extra = {}
    top_open = [j for j in range(width) if rows[0][j] == "."]
    if any(tg[0] == "treasure" for tg in targets):
        # Collectibles start in the top rows and leave at the foot of columns that reach the bottom.
        starts = [c for c in cells if c[0] <= 1 and grid[c[0]][c[1]] == "."]
        rng.shuffle(starts)
        wanted = sum(tg[1] for tg in targets if tg[0] == "treasure")
        for i, j in starts[:min(2, wanted)]:
            grid[i][j] = "k"
        bottoms = [j for j in range(width) if rows[height - 1][j] == "."]
        extra["exits"] = sorted(rng.sample(bottoms, min(len(bottoms), rng.randint(2, 3))))
        extra["drop"] = sorted(rng.sample(top_open, min(len(top_open), rng.randint(2, 4))))
        if d.get("node_exit"):
            inside = [(i, j) for i, j in cells if height // 2 <= i < height - 1 and 1 <= j < width - 1
                      and grid[i][j] == "."]
            i, j = rng.choice(inside)
            extra["node_exits"] = [i * 9 + j]
            extra["exits"] = extra["exits"][:2]
    if any(tg[0] == "ginger" for tg in targets):
        columns = sorted(rng.sample(top_open, min(len(top_open), rng.randint(2, 4))))
        extra["ginger"] = (columns, d.get("ginger_most", 2))
    d.update(extra)
    d["rows"] = rows
    d["grid"] = ["".join(r) for r in grid]
    d["targets"] = targets
    d["family"] = family
    if "text" not in d:
        d["text"] = d.get("lead", "") + target_words(targets)
        if d.get("lead"):
            d["text"] = d["lead"] + target_words(targets)[0].lower() + target_words(targets)[1:]
    return d


# ---- The curve: the aim of every level 1-100 (aims.json). -----------------------------------------
# Aims are bands of the lookahead player's win rate (crumble-level simulate --player lookahead).
# Each stretch of ten levels rises and falls around a slowly falling trend: an easy level after
# each boss, a hard one at the fifth, a short breather after it and a boss at the tenth. A level
# beside one whose mechanic is new stays easy (at least GUARD), so the new thing is met calmly;
# where that falls on the tenth, the stretch's boss is the level before it (or the one before that).
ROLE_BY_PLACE = {1: "easy", 2: "normal", 3: "normal", 4: "normal", 5: "hard", 6: "easy", 7: "normal", 8: "normal",
                 9: "normal", 10: "boss"}
OFFSET_BY_PLACE = {1: 0.06, 2: 0.02, 3: 0.0, 4: -0.04, 5: -0.09, 6: 0.03, 7: 0.01, 8: -0.03, 9: -0.06, 10: -0.16}
BOSS_OFFSET = -0.16
GUARD = 0.86  # a neighbour of a level with a new mechanic (the content check wants 70 % there)
GENTLE_BOSS = 0.80  # a boss beside a new mechanic: still the stretch's hardest, but won four times in five
INTRO = 0.92  # the first level of a mechanic that comes alone
TOP = 0.96  # no level aims higher: a level nobody loses teaches nothing
STEP = 0.12  # largest planned step between neighbours, a boss aside (the check allows 15 points)
HALF_BAND = 0.08
# The levels where a mechanic is met alone, on an easy board.
INTRO_LEVELS = {11: "cages", 22: "pass-through tiles", 26: "gingerbread men", 40: "collectibles",
                87: "an exit in the middle of the board"}
# Levels whose tutorial step shows a new obstacle are as easy as those.
INTRO_LEVELS.update({9: "marshmallow", 16: "chocolate", 31: "rock candy"})
BOOSTER_LEVELS = {7: "single booster", 12: "row booster", 15: "column booster", 18: "rainbow booster",
                  25: "oven booster"}


def trend(n):
    """The aim a plain level sits at: near-certain wins early, about two in three by level 100."""
    return 0.95 - 0.27 * max(0, n - 7) / 93


def mechanics_of(n, d):
    """What level n shows the player (in the content check's words), read from its design."""
    if n not in L:
        return {"cookies"}
    width, height, layers, c0, r0, have = build(n, d)
    grids = dict(layers)
    found = set()
    names = [TILES[v - 1].split("/")[1] for row in grids["item_layer"] for v in row if v]
    if any(v == VALUE["pass_through_tile"] for row in grids["tile_layer"] for v in row):
        found.add("pass-through column")
    for row in grids.get("waffle_layer", []):
        for v in row:
            if v:
                found.add("layered waffle" if v >= VALUE["waffle_2"] else "waffle")
    if grids.get("cage_layer"):
        found.add("cage")
    for name in names:
        row = KIND[name]
        if row["hurtBy"] in ("beside", "own colour beside"):
            # An obstacle shows as its family, "deep" when it takes three hits or more.
            found.add(("deep " if hits(name) >= 3 else "") + row["family"])
        elif name.endswith("rock_candy"):
            found.add("rock candy")
        elif name.startswith("collectible_"):
            found.add("collectible")
        elif name.endswith("_x_breaker"):
            found.add("X cookie on the board")
    kinds = {tg[0] for tg in d["targets"]}
    for kind, name in (("stripes", "striped-cookie target"), ("bombs", "bomb target"), ("xes", "X-cookie target"),
                       ("rainbow", "rainbow target"), ("score", "score target"), ("ginger", "gingerbread"),
                       ("treasure", "collectible")):
        if kind in kinds:
            found.add(name)
    if "node_exits" in d:
        found.add("collectible exit on a node")
    colours = len(palette(d))
    if colours >= 5:
        found.add("six colours" if colours >= 6 else "five colours")
    for level_n, name in BOOSTER_LEVELS.items():
        if n >= level_n:
            found.add(name)
    return found


def first_levels():
    """Level -> the mechanics that first appear on it (levels 7-100)."""
    seen, first = set(), {}
    for n in range(7, 101):
        new = mechanics_of(n, designed(n)) - seen
        seen |= new
        if new - {"cookies"}:
            first[n] = sorted(new - {"cookies"})
    return first


def aims():
    """Level -> {"win": [low, high], "role": ...} for levels 1-100, from the rules above."""
    first = first_levels()
    guarded = {m for n in first for m in (n - 1, n + 1)}
    role, centre = {}, {}
    for n in range(1, 101):
        if n <= 6:  # the tutorials: every game is won
            role[n], centre[n] = "easy", 0.97
            continue
        place = (n - 1) % 10 + 1
        role[n] = ROLE_BY_PLACE[place]
        centre[n] = trend(n) + OFFSET_BY_PLACE[place]
    # A boss beside a new mechanic is a gentle one; a tenth level that brings a mechanic of its own
    # (the collectibles of 40) is an easy level, and the stretch's boss moves back to a free level.
    gentle = set()
    for stretch in range(10, 101, 10):
        if stretch in first:
            boss = next((m for m in range(stretch - 1, stretch - 4, -1) if m not in guarded and m not in first), None)
            if boss:
                role[stretch], centre[stretch] = "normal", trend(stretch) + OFFSET_BY_PLACE[9]
                role[boss], centre[boss] = "boss", trend(boss) + BOSS_OFFSET
        elif stretch in guarded:
            gentle.add(stretch)
    for n in range(7, 101):
        if n in gentle:
            centre[n] = max(centre[n], GENTLE_BOSS)
        elif n in guarded:
            centre[n] = max(centre[n], GUARD)
        if n in INTRO_LEVELS:
            role[n], centre[n] = "easy", max(centre[n], INTRO)
        centre[n] = min(TOP, centre[n])
    # A boss is the hardest level of its stretch: the others keep above it.
    for n in range(7, 101):
        if role[n] == "boss":
            for m in range((n - 1) // 10 * 10 + 1, (n - 1) // 10 * 10 + 11):
                if m != n and m >= 7:
                    centre[m] = max(centre[m], centre[n] + 0.04)
    # No planned cliff between neighbours but at a boss: the lower one is raised.
    for _ in range(3):
        for n in range(7, 100):
            if role[n] == "boss" or role[n + 1] == "boss":
                continue
            if centre[n] - centre[n + 1] > STEP:
                centre[n + 1] = centre[n] - STEP
            elif centre[n + 1] - centre[n] > STEP:
                centre[n] = centre[n + 1] - STEP
    out = {}
    for n in range(1, 101):
        c = centre[n]
        out[n] = {"win": [round(max(0.0, c - HALF_BAND), 2), round(min(1.0, c + HALF_BAND), 2)], "role": role[n]}
    return out


# The player the aims are written for: `crumble-level check` judges with it, `report` draws it
# first, tune.py tunes with it.
AIMS_PLAYER = "lookahead"


def write_aims(path, tuned):
    """aims.json beside the level sources: one line per level, so a change is one line."""
    lines = ['  "_about": "written by tools/levels/make_levels.py from its curve rules (aims()); change those, not this file"',
             f'  "player": {json.dumps(AIMS_PLAYER)}']
    for n, aim in aims().items():
        entry = dict(aim)
        moves = tuned.get(str(n), {}).get("moves", DEFAULT_MOVES if n in L else None)
        if moves and n in L:
            # A good game (the best 5 % of the lookahead player's) leaves a fifth of the moves or more;
            # a lucky board may be won at once, so the band starts at one move.
            entry = {"win": aim["win"], "best5MovesUsed": [1, round(moves * 0.8)], "role": aim["role"]}
        lines.append(f"  {json.dumps(str(n))}: {json.dumps(entry)}")
    with open(path, "w") as f:
        f.write("{\n" + ",\n".join(lines) + "\n}\n")


# Levels whose tutorial step points at an obstacle on the board: the board must hold it.
TUTORIAL_FEATURES = {9: "marshmallow", 16: "chocolate_", 31: "generic_rock_candy"}

# The design table's short words for target types; any other word is the type's own name in the
# game's table ("biscuit" for a target type named so there).
TARGET_WORDS = {"marsh": "marshmallow", "treasure": "collectible", "stripes": "column or row breaker",
                "bombs": "bomb breaker", "xes": "x breaker", "ginger": "gingerbread", "choc": "chocolate",
                "rock": "rock candy"}


def target_type(word):
    """The stored number of a design word's target type ("choc" -> 12)."""
    return kinds.target_number(TARGET_WORDS.get(word, word))


def breaker(ch, colour):
    name = COLOURS[colour - 1]
    return VALUE[{"H": f"{name}_row_breaker", "V": f"{name}_column_breaker", "B": f"{name}_bomb_breaker",
                  "X": f"{name}_x_breaker"}[ch]]


def build(n, d):
    """The layers of a composed design (compose()): its shape and obstacles on a 9 x 9 grid, cropped."""
    shape = d["rows"]
    pattern = d["grid"]
    treasure = next((t[2] for t in d["targets"] if t[0] == "treasure"), 1)
    tiles, items, waffles, cages = [], [], [], []
    for i in range(9):
        srow = shape[i] if i < len(shape) else "_" * 9
        prow = pattern[i] if i < len(pattern) else ""
        trow, irow, wrow, crow = [], [], [], []
        for j in range(9):
            s = srow[j] if j < len(srow) else "_"
            p = prow[j] if j < len(prow) else "."
            item, waffle, cage = VALUE["random_item"], 0, 0
            if s == "_":
                trow.append(VALUE["none_tile"]); irow.append(0); wrow.append(0); crow.append(0)
                continue
            if s == ":":
                trow.append(VALUE["pass_through_tile"]); irow.append(0); wrow.append(0); crow.append(0)
                continue
            trow.append(VALUE["light_tile"] if (i + j) % 2 == 0 else VALUE["dark_tile"])
            if p in "123":
                waffle = VALUE[f"waffle_{p}"]
            elif p == "#":
                cage = VALUE["cage_1"]
            elif p == "$":
                cage, waffle = VALUE["cage_1"], VALUE["waffle_1"]
            elif p == "m":
                item = VALUE["marshmallow"]
            elif p in "abcdef":
                item = VALUE[f"chocolate_{'abcdef'.index(p) + 1}"]
            elif p == "r":
                item = VALUE["generic_rock_candy"]
            elif p == "k":
                item = VALUE[f"collectible_{treasure}"]
            elif p == "R":
                item = VALUE["rainbow"]
            elif p in "HVBX":
                item = breaker(p, palette(d)[(i + j) % len(palette(d))])
            irow.append(item); wrow.append(waffle); crow.append(cage)
        tiles.append(trow); items.append(irow); waffles.append(wrow); cages.append(crow)
    # Crop to the rows and columns that hold a tile other than "no tile".
    used_rows = [i for i in range(9) if any(v != VALUE["none_tile"] for v in tiles[i])]
    used_cols = [j for j in range(9) if any(tiles[i][j] != VALUE["none_tile"] for i in range(9))]
    r0, r1, c0, c1 = used_rows[0], used_rows[-1] + 1, used_cols[0], used_cols[-1] + 1

    def crop(grid):
        return [row[c0:c1] for row in grid[r0:r1]]

    layers = [("tile_layer", crop(tiles)), ("item_layer", crop(items))]
    if any(v for row in waffles for v in row):
        layers.append(("waffle_layer", crop(waffles)))
    if any(v for row in cages for v in row):
        layers.append(("cage_layer", crop(cages)))
    width, height = c1 - c0, r1 - r0
    # What the board holds of each obstacle that never comes back: a target cannot ask for more.
    flat_items = [v for row in crop(items) for v in row]
    have = {
        "waffle": sum(int(TILES[v - 1][-1]) for row in crop(waffles) for v in row if v),
        "cage": sum(1 for row in crop(cages) for v in row if v),
        "rock": flat_items.count(VALUE["generic_rock_candy"]),
        "xes": sum(1 for v in flat_items if v and TILES[v - 1].endswith("_x_breaker")),
    }
    # Obstacles the refill never brings (all but the marshmallow): a hit each, as their rows say.
    for v in flat_items:
        name = TILES[v - 1].split("/")[1] if v else ""
        row = KIND.get(name)
        if row and row["hurtBy"] in ("beside", "own colour beside") and row["family"] != "marshmallow":
            word = next((w for w, t in TARGET_WORDS.items() if t == row["target"]), row["target"])
            have[word] = have.get(word, 0) + hits(name)
    return width, height, layers, c0, r0, have


# Colours do not all fall equally often: a level's weights lean a little one way or another, so
# the same colours play differently from level to level (a cookie target's colour is never the rarest).
WEIGHT_CYCLE = (10, 12, 8, 11, 9, 13, 7)


def cookie_weights(n, d):
    colours = palette(d)
    if "weights" in d:
        return [d["weights"][colours.index(k + 1)] if k + 1 in colours else 0 for k in range(6)]
    wanted = {tg[2] for tg in d["targets"] if tg[0] == "cookie"}
    out = []
    for k in range(6):
        if k + 1 not in colours:
            out.append(0)
            continue
        w = WEIGHT_CYCLE[(n * 3 + k * 2) % len(WEIGHT_CYCLE)]
        out.append(max(w, 9) if k + 1 in wanted else w)
    return out


def properties(n, d, width, height, c0, r0, tuned):
    colours = palette(d)
    flags = ",".join("1" if k + 1 in colours else "0" for k in range(6))
    weights = ",".join(str(w) for w in cookie_weights(n, d))
    t = tuned.get(str(n), {})
    moves = t.get("moves", DEFAULT_MOVES)
    props = {"cookies": flags, "cookies_weight": weights, "moves": str(moves)}
    targets = list(d["targets"])[:4]
    for k in range(4):
        if k < len(targets):
            tg = targets[k]
            kind = target_type(tg[0])
            if tg[0] == "score":
                # A score target is never counted down, so it rides along at 0 beside the real targets.
                text = f"{kind},0"
            elif tg[0] in ("cookie", "treasure"):
                text = f"{kind},{tg[1]},{tg[2]}"
            else:
                text = f"{kind},{tg[1]}"
        else:
            text = "0,0"
        props[f"target_{k + 1}"] = text
    stars = t.get("stars") or [moves * 120, moves * 220, moves * 320]
    props["score_1_star"], props["score_2_star"], props["score_3_star"] = (str(s) for s in stars)
    props["cake"] = str((n - 1) // 4 % 6 + 1)
    props["target_text"] = d["text"]
    if "ginger" in d:
        columns, most = d["ginger"]
        props["gingerbread"] = flags
        props["gingerbread_weight"] = ",".join("1" if k + 1 in colours else "0" for k in range(6))
        props["gingerbread_max_on_board"] = str(most)
        props["gingerbread_generate_marker"] = ",".join(str(c - c0) for c in columns)
    if any(tg[0] == "treasure" for tg in targets):
        props["collectible_collect_marker"] = ",".join(str(c - c0) for c in d.get("exits", []))
        if "node_exits" in d:
            # Node orders are written for the 9 × 9 design grid; move them to the cropped board.
            orders = [(o // 9 - r0) * width + (o % 9 - c0) for o in d["node_exits"]]
            props["collectible_collect_node_marker"] = ",".join(str(o) for o in orders)
        props["collectible_generate_marker"] = ",".join(str(c - c0) for c in d.get("drop", d.get("exits", [])))
        props["collectible_max_on_board"] = str(d.get("treasure_max", 2))
    for tg in targets:
        if tg[0] == "marsh" and len(tg) > 2:
            props["marshmallow_more_than_target"] = str(tg[2])
    return props


def render(width, height, layers, props):
    # Sources are Tiled maps, so the editor opens every generated level as it is.
    return tiled_form.render(width, height, [name.split("/")[1] for name in TILES], layers, props)


def write_level(n, tuned, out=LEVELS, quiet=False):
    """Writes level n from its design and its tuned moves and stars (tuned: level -> entry)."""
    d = designed(n, tuned)
    for tg in d["targets"]:
        if tg[0] == "cookie" and tg[2] not in palette(d):
            raise SystemExit(f"level {n}: a cookie target of colour {tg[2]}, not among the colours {palette(d)}")
    width, height, layers, c0, r0, have = build(n, d)
    for k, tg in enumerate(d["targets"]):
        if tg[0] in have and tg[1] > have[tg[0]]:
            if not quiet:
                print(f"level {n}: {tg[0]} target {tg[1]} lowered to the {have[tg[0]]} on the board")
            d["targets"][k] = (tg[0], have[tg[0]]) + tuple(tg[2:])
    if any(tg[0] in have and have[tg[0]] == 0 for tg in d["targets"]):
        raise SystemExit(f"level {n}: a target asks for what its board does not hold")
    if n in TUTORIAL_FEATURES:
        want = TUTORIAL_FEATURES[n]
        if not any(v and want in TILES[v - 1] for v in (x for row in layers[1][1] for x in row)):
            raise SystemExit(f"level {n}: its tutorial step needs {want} on the board")
    props = properties(n, d, width, height, c0, r0, tuned)
    with open(os.path.join(out, f"{n}.json"), "w") as f:
        f.write(render(width, height, layers, props))


DEFAULT_MOVES = 25


def designed(n, tuned=None):
    """Level n's design composed as tuned.json settled it (its variant and pressure)."""
    t = (load_tuned() if tuned is None else tuned).get(str(n), {})
    return compose(n, L[n], t.get("variant", 0), t.get("pressure", 1.0))


def load_tuned():
    if os.path.exists(TUNED):
        with open(TUNED) as f:
            return json.load(f)
    return {}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--only", help="comma list of level numbers to write")
    parser.add_argument("--out", default=LEVELS, help="folder to write to")
    args = parser.parse_args()
    tuned = load_tuned()
    only = {int(x) for x in args.only.split(",")} if args.only else None
    for n in sorted(L):
        if not only or n in only:
            write_level(n, tuned, args.out)
    write_aims(os.path.join(args.out, "aims.json"), tuned)
    print(f"wrote {len(only) if only else len(L)} levels and aims.json to {args.out}")


if __name__ == "__main__":
    main()
