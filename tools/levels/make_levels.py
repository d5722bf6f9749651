#!/usr/bin/env python3
"""Writes assets/levels/7.json ... 100.json from the design table below (standard library only).

Each level is written as a Tiled map (tiled_form.py), so the map editor opens it as it is.

A level is a board shape, an obstacle pattern laid over it, a colour count, moves and targets.
Moves and star scores tuned by the simulator (tools/levels/tune.py) live in tuned.json beside
this file and override the table's starting values; delete an entry to fall back to the table.

    python3 tools/levels/make_levels.py [--only 7,8,9]
"""
import argparse
import json
import os

import kinds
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

# ---- Board shapes: 9 × 9, cropped to the tiles. '.' tile, '_' no tile, ':' pass-through. ------------
SHAPES = {
    "full": ["........."] * 9,
    "square7": ["_" * 9] + ["_......._"] * 7 + ["_" * 9],
    "wide8": ["........."] * 8,
    "rounded": ["__.....__", "_.......", "........", ".........", ".........", ".........", "_.......",
                "__.....__", "_________"],
    "diamond": ["___...___", "__.....__", "_.......", ".........", ".........", ".........", "_.......",
                "__.....__", "___...___"],
    "hole": [".........", ".........", ".........", "...___...", "...___...", "...___...", ".........",
             ".........", "........."],
    "twin": ["....:....", "....:....", "....:....", "....:....", "....:....", "....:....", "....:....",
             "....:....", "....:...."],
    "pillars": [".........", ".:.....:.", ".:.....:.", ".........", ".........", ".........", ".:.....:.",
                ".:.....:.", "........."],
    "cross": ["___...___", "___...___", "___...___", ".........", ".........", ".........", "___...___",
              "___...___", "___...___"],
    "hourglass": [".........", "_......._", "__....._", "___...___", "___...___", "__.....__", "_......._",
                  ".........", "........."],
    "arch": [".........", ".........", ".........", ".........", "...:::...", "...:::...", "..._._...",
             "..._._...", "..._._..."],
    "corners": ["__.....__", "__.....__", ".........", ".........", ".........", ".........", ".........",
                "__.....__", "__.....__"],
    "heart": ["_..._..._", ".........", ".........", ".........", ".........", "_......._", "__.....__",
              "___...___", "____.____"],
    "tall7": ["_" + "." * 7 + "_"] * 9,
    "gate": [".........", ".........", "..:...:..", "..:...:..", "..:...:..", ".........", ".........",
             ".........", "........."],
    "stairs": ["......___", "......___", ".........", ".........", ".........", ".........", ".........",
               "___......", "___......"],
    "zigzag": [".......__", ".......__", "__.......", "__.......", ".......__", ".......__", "__.......",
               "__.......", "........."],
}

# ---- Obstacle patterns laid over a shape (only on tiles). ------------------------------------------
# '1' '2' '3' cookie on a waffle of 1-3 layers · '#' caged cookie · '$' caged cookie on a waffle
# 'm' marshmallow · 'a'..'f' chocolate of 1..6 layers · 'r' rock candy · 'k' the level's collectible
# 'H' row breaker · 'V' column breaker · 'B' bomb breaker · 'X' X breaker · 'R' rainbow · '.' unchanged
PATTERNS = {
    "none": [],
    "waffle_band": ["", "", "", "", "", "", "111111111", "111111111", "111111111"],
    "waffle_center": ["", "", "..11111..", "..12221..", "..12321..", "..12221..", "..11111..", "", ""],
    "waffle_all": ["111111111"] * 9,
    # The first waffle levels bring one thickness each: single (8), double (14), triple rings (27).
    "waffle_single": ["", "", "..11111..", "..11111..", "..11111..", "..11111..", "..11111..", "", ""],
    "waffle_double": ["", "", "", "222222222", "222222222", "222222222", "222222222", "", ""],
    "waffle_deep": ["", "", "", "222222222", "222222222", "233333332", "233333332", "222222222", ""],
    "waffle_rings": ["333333333", "3.......3", "3.22222.3", "3.2...2.3", "3.2...2.3", "3.2...2.3",
                     "3.22222.3", "3.......3", "333333333"],
    "marsh_rows": ["", "", "", "", "", "mmm...mmm", "", "mmm...mmm", ""],
    "marsh_wall": ["", "", "", "", "", "", "mmmmmmmmm", "", ""],
    "marsh_dots": ["", "", ".m.....m.", "", "....m....", "", ".m.....m.", "", "m.......m"],
    # The first cage level frees four cookies, and nothing else is new on its board.
    "cage_pairs": ["", "", "", "", "", "", ".##...##.", "", ""],
    "cage_corners": ["##.....##", "#.......#", "", "", "", "", "", "#.......#", "##.....##"],
    "cage_cross": ["", "", "", "", "...###...", "", "", "", ""],
    "cage_band": ["", "", "", "", "", "", "", "#########", "#########"],
    "cage_waffle": ["", "", "", "", "", "", "$$$$$$$$$", "111111111", "111111111"],
    "choc_low": ["", "", "", "", "", "", "", "aa.....aa", "aaa...aaa"],
    "choc_mid": ["", "", "", "", "bb.....bb", "", "", "aaaaaaaaa", ""],
    # Chocolate of two layers at most: deep chocolate (three and more) first comes on level 32.
    "choc_slab": ["", "", "", "", "", "", "...bbb...", "..bbbbb..", ".bbbbbbb."],
    "choc_deep_intro": ["", "", "", "", "", "", "", "..ccccc..", ""],
    "choc_block": ["", "", "", "", "", "", "...ccc...", "..ccccc..", ".ccccccc."],
    "choc_deep": ["", "", "", "", "", "", "dd.....dd", "eee...eee", "fff...fff"],
    "choc_heavy": ["", "", "", "", "", "", "c.c.c.c.c", "ddddddddd", "fffffffff"],
    "rock_dots": ["", "", "", "r.......r", "", "....r....", "", "r.......r", ""],
    "rock_rows": ["", "", "", "", "", "", "r.r.r.r.r", "", "r.r.r.r.r"],
    "rock_ring": ["", "", "", "..rrrrr..", "..r...r..", "..rrrrr..", "", "", ""],
    "specials": ["", "", "", "...H.V...", "", "...V.H...", "", "", ""],
    "bombs": ["", "", "", "", "....B....", "", "", "", ""],
    "xes": ["", "", ".X.....X.", "", "", "", ".X.....X.", "", ""],
    "rainbows": ["", "", "", "", "R.......R", "", "", "", ""],
    "treasure": ["k...k...k", "", "", "", "", "", "", "", ""],
    "treasure_low": ["", "", "", "k...k...k", "", "", "", "", ""],
    "mix_wc": ["", "", "", "", "", "", "$$$...$$$", "111...111", "112...211"],
    "mix_mc": ["", "", "", "mm.....mm", "", "", "", "aaa...aaa", "bbb...bbb"],
    "mix_rw": ["", "", "", "", "r.......r", "", "111...111", "222...222", "333...333"],
    "mix_all": ["", "", "", "m.......m", "", "..#...#..", "r.......r", "aa11111aa", "bb22222bb"],
    "mix_cr": ["", "", "", "", "##.....##", "", "r.r...r.r", "", "ccc...ccc"],
}

# ---- The design table. ----------------------------------------------------------------------------
# Targets: ("cookie", n, colour) · ("score",) · ("waffle", n) · ("cage", n) · ("marsh", n [, extra])
# · ("choc", n) · ("rock", n) · ("ginger", n) · ("treasure", n, number) · ("stripes", n) · ("bombs", n)
# · ("xes", n) · ("rainbow", n). Extras: ginger=(columns, max on board), exits=[columns],
# node_exits=[node orders], drop=[columns collectibles enter by], treasure_max=n.
L = {}


def palette(d):
    """The colours in play (1 blue ... 6 yellow): a count takes the first ones, a tuple names them."""
    c = d["colours"]
    return list(c) if isinstance(c, tuple) else list(range(1, c + 1))


def level(n, shape, pattern, colours, moves, targets, text, **extra):
    L[n] = dict(shape=shape, pattern=pattern, colours=colours, moves=moves, targets=targets, text=text, **extra)


# 7-20: boosters one by one, the first obstacles, four then five colours.
level(7, "rounded", "none", 4, 20, [("cookie", 20, 3), ("cookie", 20, 4)], "20 orange and 20 purple")
level(8, "square7", "waffle_single", (1, 3, 4, 5), 22, [("waffle", 33)], "Clear the waffles")
level(9, "tall7", "marsh_rows", (2, 3, 5, 6), 22, [("marsh", 34)], "Clear the marshmallows")
level(10, "diamond", "waffle_band", (1, 2, 4, 6), 22, [("waffle", 20), ("cookie", 15, 2)], "Waffles and 15 green")
level(11, "rounded", "cage_pairs", 4, 22, [("cage", 4)], "Free the 4 caged cookies")
level(12, "hole", "marsh_dots", 4, 22, [("marsh", 8), ("cookie", 20, 1)], "Marshmallows and 20 blue")
level(13, "wide8", "specials", 4, 22, [("stripes", 6)], "Fire 6 striped cookies")
level(14, "rounded", "waffle_double", 4, 24, [("waffle", 40)], "Clear the thick waffles")
level(15, "corners", "cage_cross", 4, 22, [("cage", 3), ("cookie", 40, 4)], "Cages and 40 purple")
level(16, "hourglass", "choc_low", 4, 24, [("choc", 10)], "Break the chocolate")
level(17, "square7", "bombs", 4, 22, [("bombs", 3), ("cookie", 20, 3)], "3 bombs and 20 orange")
level(18, "heart", "marsh_wall", 4, 24, [("marsh", 9), ("cookie", 20, 2)], "Marshmallows and 20 green")
level(19, "diamond", "rainbows", 4, 24, [("rainbow", 3), ("cookie", 30, 2)], "3 rainbows and 30 green")
level(20, "square7", "choc_mid", 4, 25, [("choc", 14), ("cookie", 60, 1)], "Chocolate and 60 blue")
# 21-40: five colours, pass-through columns, gingerbread men, thicker waffles, rock candy.
level(21, "stairs", "none", 5, 24, [("cookie", 25, 1), ("cookie", 25, 5)], "25 blue and 25 red")
level(22, "twin", "none", (2, 3, 4, 6), 24, [("cookie", 20, 2), ("cookie", 20, 6)],
      "Cookies fall through the gap: 20 green and 20 yellow")
level(23, "tall7", "cage_band", 5, 25, [("cage", 18)], "Free the bottom rows")
level(24, "pillars", "none", 5, 24, [("score",), ("cookie", 45, 4)], "Score well and 45 purple")
level(25, "square7", "marsh_dots", 5, 24, [("marsh", 24, 2)], "Marshmallows keep coming")
level(26, "wide8", "none", 4, 24, [("ginger", 4)], "Catch 4 gingerbread men", ginger=([2, 6], 1))
level(27, "hole", "waffle_rings", 5, 26, [("waffle", 60)], "Clear the waffle rings")
level(28, "cross", "specials", 5, 24, [("stripes", 8), ("cookie", 20, 3)], "Stripes and 20 orange")
level(29, "full", "choc_slab", 5, 26, [("choc", 30)], "Break the chocolate slab")
level(30, "diamond", "cage_waffle", 5, 26, [("cage", 6), ("waffle", 12)], "Cages over waffles")
level(31, "full", "rock_dots", 5, 25, [("rock", 5), ("cookie", 20, 2)], "Rock candy and 20 green")
level(32, "gate", "choc_deep_intro", 5, 25, [("choc", 15)], "Thick chocolate")
level(33, "rounded", "marsh_rows", 5, 26, [("marsh", 20), ("score",)], "Marshmallows")
level(34, "tall7", "choc_deep", 5, 28, [("choc", 40)], "Deep chocolate")
level(35, "wide8", "bombs", 5, 26, [("bombs", 4), ("stripes", 4)], "Bombs and stripes")
level(36, "rounded", "none", 5, 26, [("ginger", 5), ("cookie", 20, 4)], "Gingerbread and 20 purple",
      ginger=([2, 4, 6], 2))
level(37, "hourglass", "none", 5, 26, [("cookie", 25, 5), ("cookie", 25, 3)], "25 red and 25 orange")
level(38, "full", "rock_rows", 5, 26, [("rock", 10)], "Clear the rock candy")
level(39, "arch", "waffle_band", 5, 26, [("waffle", 20), ("cookie", 20, 4)], "Under the arch")
level(40, "wide8", "treasure_low", 4, 26, [("treasure", 2, 1)], "Bring 2 treasures to the bottom",
      exits=[0, 4, 8])
# 41-60: every obstacle mixed, collectibles, deep chocolate.
level(41, "rounded", "mix_wc", 5, 27, [("cage", 6), ("waffle", 16)], "Cages and waffles")
level(42, "square7", "xes", 5, 27, [("xes", 4), ("cookie", 30, 1)], "4 X cookies and 30 blue")
level(43, "twin", "none", 5, 26, [("ginger", 6)], "6 gingerbread men", ginger=([1, 3, 5, 7], 3))
level(44, "diamond", "rainbows", 5, 26, [("rainbow", 3), ("stripes", 5)], "Rainbows and stripes")
level(45, "full", "choc_heavy", 5, 30, [("choc", 50)], "The chocolate wall")
level(46, "wide8", "treasure", 5, 27, [("treasure", 4, 2), ("cookie", 20, 2)], "Treasures and green",
      exits=[0, 4, 8])
level(47, "full", "mix_rw", 5, 28, [("rock", 2), ("waffle", 36)], "Rock candy over waffles")
level(48, "pillars", "cage_corners", 5, 27, [("cage", 12), ("cookie", 25, 5)], "Cages and red")
level(49, "square7", "rock_ring", 5, 28, [("rock", 12)], "Break the rock ring")
level(50, "full", "mix_all", 5, 30, [("marsh", 2), ("cage", 2), ("rock", 2), ("choc", 10)], "Everything at once")
level(51, "cross", "none", 5, 27, [("cookie", 30, 1), ("cookie", 30, 4)], "30 blue and 30 purple")
level(52, "hole", "waffle_all", 5, 28, [("waffle", 50)], "Clear 50 waffles")
level(53, "gate", "marsh_wall", 5, 27, [("marsh", 15, 2), ("ginger", 3)], "Marshmallows and gingerbread",
      ginger=([0, 8], 2))
level(54, "rounded", "xes", 5, 27, [("xes", 4), ("bombs", 3)], "X cookies and bombs")
level(55, "full", "treasure_low", 5, 28, [("treasure", 5, 3)], "5 treasures", exits=[0, 4, 8])
level(56, "tall7", "choc_mid", 5, 28, [("choc", 14), ("cookie", 40, 5)], "Chocolate and 40 red")
level(57, "diamond", "none", 6, 28, [("cookie", 25, 3), ("cookie", 25, 6)], "A sixth colour: 25 orange and 25 yellow")
level(58, "hourglass", "waffle_center", 5, 28, [("waffle", 33), ("stripes", 5)], "Waffles and stripes")
level(59, "full", "none", 5, 28, [("ginger", 8), ("score",)], "8 gingerbread men", ginger=([0, 2, 4, 6, 8], 3))
level(60, "diamond", "mix_wc", 5, 30, [("cage", 6), ("waffle", 16), ("cookie", 20, 3)], "Cages, waffles, orange")
# 61-100: six colours, harder mixes, node exits for treasures.
level(61, "wide8", "none", 6, 28, [("cookie", 25, 2), ("cookie", 25, 5)], "Six colours: 25 green, 25 red")
level(62, "corners", "waffle_deep", 6, 30, [("waffle", 70)], "Thick waffles")
level(63, "heart", "marsh_rows", 6, 28, [("marsh", 12), ("cookie", 20, 6)], "Marshmallows and 20 yellow")
level(64, "square7", "cage_cross", 6, 28, [("cage", 3), ("stripes", 4)], "Cages and stripes")
level(65, "diamond", "choc_block", 6, 30, [("choc", 30)], "The chocolate block")
level(66, "pillars", "treasure_low", 6, 30, [("treasure", 2, 4)], "2 treasures", exits=[0, 4, 8])
level(67, "twin", "rock_rows", 6, 30, [("rock", 6)], "Rock candy both sides")
level(68, "zigzag", "none", 6, 30, [("ginger", 6)], "6 gingerbread men", ginger=([2, 4], 2))
level(69, "rounded", "waffle_rings", 6, 32, [("waffle", 60)], "Waffle rings")
level(70, "pillars", "bombs", 6, 30, [("bombs", 2), ("cookie", 25, 1)], "Bombs and blue")
level(71, "stairs", "mix_mc", 6, 32, [("marsh", 4), ("choc", 18)], "Marshmallow and chocolate")
level(72, "corners", "cage_waffle", 6, 32, [("cage", 6), ("waffle", 12)], "A caged heart")
level(73, "hourglass", "xes", 6, 30, [("xes", 4), ("cookie", 25, 3)], "X cookies and 25 orange")
level(74, "cross", "marsh_dots", 6, 30, [("marsh", 8, 2), ("cookie", 25, 6)], "Marshmallow cross")
level(75, "wide8", "choc_deep", 6, 34, [("choc", 40)], "Deep chocolate")
level(76, "corners", "specials", 6, 30, [("stripes", 8), ("cookie", 20, 2)], "Striped cookies and 20 green")
level(77, "wide8", "mix_rw", 6, 32, [("rock", 2), ("waffle", 24)], "Rock over waffles")
level(78, "gate", "treasure_low", 6, 32, [("treasure", 2, 5)], "2 treasures",
      exits=[0, 4, 8])
level(79, "pillars", "mix_cr", 6, 32, [("cage", 4), ("choc", 12)], "Cages and chocolate")
level(80, "full", "mix_all", 6, 34, [("marsh", 2), ("cage", 2), ("rock", 2), ("choc", 10)], "Everything")
level(81, "zigzag", "none", 6, 30, [("cookie", 30, 3), ("cookie", 30, 6)], "30 orange and 30 yellow")
level(82, "heart", "waffle_all", 6, 34, [("waffle", 45)], "45 waffles")
level(83, "corners", "none", 6, 32, [("ginger", 8)], "8 gingerbread men", ginger=([2, 4, 6], 3))
level(84, "diamond", "choc_heavy", 6, 40, [("choc", 30)], "Chocolate wall")
level(85, "cross", "rock_ring", 6, 32, [("rock", 12), ("score",)], "Rock ring")
level(86, "hole", "mix_wc", 6, 32, [("cage", 6), ("waffle", 16)], "Cages and waffles")
level(87, "full", "treasure_low", 6, 34, [("treasure", 2, 6)], "2 treasures: one way out is in the middle",
      exits=[0, 8], node_exits=[76], drop=[0, 4, 8])
level(88, "pillars", "marsh_wall", 6, 32, [("marsh", 14, 3), ("stripes", 4)], "Marshmallows and stripes")
level(89, "full", "rainbows", 6, 32, [("rainbow", 3), ("cookie", 25, 2)], "Rainbows and green")
level(90, "rounded", "choc_deep", 6, 34, [("choc", 18), ("cookie", 20, 5)], "Deep chocolate and red")
level(91, "wide8", "cage_band", 6, 32, [("cage", 18), ("cookie", 20, 3)], "Caged rows and orange")
level(92, "cross", "waffle_deep", 6, 34, [("waffle", 30), ("cookie", 30, 2)], "Thick waffle cross and 30 green")
level(93, "hourglass", "none", 6, 34, [("ginger", 8), ("cookie", 20, 1)], "Gingerbread and blue",
      ginger=([0, 2, 4, 6, 8], 3))
level(94, "heart", "xes", 6, 32, [("xes", 3), ("stripes", 4)], "X cookies and stripes")
level(95, "full", "mix_cr", 6, 34, [("cage", 4), ("rock", 4), ("choc", 18), ("stripes", 3)], "A bit of all")
level(96, "square7", "treasure_low", 6, 34, [("treasure", 2, 7)], "2 treasures", exits=[4], drop=[4])
level(97, "corners", "mix_all", 6, 36, [("marsh", 2), ("cage", 2), ("rock", 2), ("waffle", 15)], "The big mix")
level(98, "diamond", "waffle_rings", 6, 36, [("waffle", 48), ("cookie", 20, 4)], "Rings and purple")
level(99, "full", "mix_mc", 6, 36, [("marsh", 4), ("choc", 18), ("ginger", 3)], "Nearly there",
      ginger=([0, 8], 2))
level(100, "gate", "mix_all", 6, 38, [("marsh", 2), ("cage", 2), ("rock", 2), ("choc", 10)], "The last cake")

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
        if name == "marshmallow":
            found.add("marshmallow")
        elif name.startswith("chocolate_"):
            found.add("deep chocolate" if int(name[-1]) >= 3 else "chocolate")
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
        new = mechanics_of(n, L[n]) - seen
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
        moves = tuned.get(str(n), {}).get("moves", L[n]["moves"] if n in L else None)
        if moves and n in L:
            # A good game (the best 5 % of the lookahead player's) leaves a fifth of the moves or more;
            # a lucky board may be won at once, so the band starts at one move.
            entry = {"win": aim["win"], "best5MovesUsed": [1, round(moves * 0.8)], "role": aim["role"]}
        lines.append(f"  {json.dumps(str(n))}: {json.dumps(entry)}")
    with open(path, "w") as f:
        f.write("{\n" + ",\n".join(lines) + "\n}\n")


# Levels whose tutorial step points at an obstacle on the board: the board must hold it.
TUTORIAL_FEATURES = {9: "marshmallow", 16: "chocolate_", 31: "generic_rock_candy"}

TARGET_TYPE = {"score": 1, "cookie": 2, "marsh": 3, "waffle": 4, "treasure": 5, "stripes": 6, "bombs": 7,
               "xes": 8, "cage": 9, "rainbow": 10, "ginger": 11, "choc": 12, "rock": 13}


def breaker(ch, colour):
    name = COLOURS[colour - 1]
    return VALUE[{"H": f"{name}_row_breaker", "V": f"{name}_column_breaker", "B": f"{name}_bomb_breaker",
                  "X": f"{name}_x_breaker"}[ch]]


def build(n, d):
    shape = SHAPES[d["shape"]]
    pattern = PATTERNS[d["pattern"]]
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
        "choc": sum(int(TILES[v - 1][-1]) for v in flat_items if v and "chocolate_" in TILES[v - 1]),
        "rock": flat_items.count(VALUE["generic_rock_candy"]),
        "xes": sum(1 for v in flat_items if v and TILES[v - 1].endswith("_x_breaker")),
    }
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
    moves = t.get("moves", d["moves"])
    props = {"cookies": flags, "cookies_weight": weights, "moves": str(moves)}
    targets = list(d["targets"])[:4]
    for k in range(4):
        if k < len(targets):
            tg = targets[k]
            kind = TARGET_TYPE[tg[0]]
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
    d = L[n]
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
