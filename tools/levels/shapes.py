#!/usr/bin/env python3
"""Board shapes and obstacle layouts drawn from a seed: the vocabulary the level designer picks from.

A board is rows of '.' (a cell), '_' (no tile) and ':' (a pass-through tile pieces fall through).
Every shape comes out of a family (a plain rectangle, bevelled or bitten corners, notches mirrored
or turned, holes, islands apart, pass-through channels, diamonds, crosses, slopes) with its own
sizes and cuts; a shape is kept only when every cell can be refilled (from the top of its column
or sideways from a cell above it) and lies in a line of three cells, so no cell is dead.

    python3 tools/levels/shapes.py --seed 5 --count 8     # prints eight shapes
"""
import argparse
import random

FAMILIES = ("rect", "bevel", "bites", "mirror", "turned", "ragged", "hole", "holes", "islands", "channel",
            "bridge", "diamond", "cross", "slope", "frame")
# Families that need a pass-through tile (met from level 22 on).
PASS_FAMILIES = {"channel", "bridge", "frame"}


def _grid(w, h, ch="."):
    return [[ch] * w for _ in range(h)]


def _rows(g):
    return ["".join(r) for r in g]


def _mirror(g):
    w = len(g[0])
    for r in g:
        for j in range(w // 2):
            if r[j] != "." or r[w - 1 - j] != ".":
                r[j] = r[w - 1 - j] = r[j] if r[j] != "." else r[w - 1 - j]


def _turn(g):
    h, w = len(g), len(g[0])
    for i in range(h):
        for j in range(w):
            if g[i][j] != ".":
                g[h - 1 - i][w - 1 - j] = g[i][j]


def _bite(g, i0, j0, bh, bw, ch="_"):
    h, w = len(g), len(g[0])
    for i in range(max(0, i0), min(h, i0 + bh)):
        for j in range(max(0, j0), min(w, j0 + bw)):
            g[i][j] = ch


def _corner_cut(g, corner, k, stepped):
    """Cuts a triangle (or a square when not stepped) of size k off a corner."""
    h, w = len(g), len(g[0])
    for d in range(k):
        span = k - d if stepped else k
        for e in range(span):
            i = d if corner in ("tl", "tr") else h - 1 - d
            j = e if corner in ("tl", "bl") else w - 1 - e
            g[i][j] = "_"


def draw(rng, w, h, family):
    """One shape of the family on a w x h box (it may come out a little smaller once cropped)."""
    g = _grid(w, h)
    if family == "rect":
        pass
    elif family == "bevel":
        k = rng.randint(1, 3)
        corners = rng.choice([("tl", "tr", "bl", "br"), ("tl", "tr"), ("bl", "br"), ("tl", "br"), ("tr", "bl")])
        for c in corners:
            _corner_cut(g, c, k, True)
    elif family == "bites":
        k = rng.randint(1, 2)
        for c in rng.sample(["tl", "tr", "bl", "br"], rng.randint(2, 4)):
            _corner_cut(g, c, k + rng.randint(0, 1), False)
    elif family in ("mirror", "turned", "ragged"):
        for _ in range(rng.randint(2, 4)):
            side = rng.choice("tblr")
            depth, length = rng.randint(1, 2), rng.randint(1, 3)
            if side == "t":
                _bite(g, 0, rng.randint(0, w - 1), depth, length)
            elif side == "b":
                _bite(g, h - depth, rng.randint(0, w - 1), depth, length)
            elif side == "l":
                _bite(g, rng.randint(0, h - 1), 0, length, depth)
            else:
                _bite(g, rng.randint(0, h - 1), w - depth, length, depth)
        if family == "mirror":
            _mirror(g)
        elif family == "turned":
            _turn(g)
    elif family == "hole":
        bh, bw = rng.randint(1, 3), rng.randint(1, 3)
        i0 = rng.randint(2, max(2, h - bh - 2))
        j0 = (w - bw) // 2 if rng.random() < 0.5 else rng.randint(2, max(2, w - bw - 2))
        _bite(g, i0, j0, bh, bw)
    elif family == "holes":
        bh, bw = rng.randint(1, 2), rng.randint(1, 2)
        i0, j0 = rng.randint(1, max(1, h // 2 - bh)), rng.randint(1, max(1, w // 2 - bw))
        _bite(g, i0, j0, bh, bw)
        if rng.random() < 0.5:
            _mirror(g)
        else:
            _turn(g)
    elif family == "islands":
        # Two blocks side by side with an empty column between them (each fills from its own top).
        gap = rng.randint(3, w - 4)
        for i in range(h):
            g[i][gap] = "_"
        if rng.random() < 0.5:
            _corner_cut(g, rng.choice(["tl", "tr", "bl", "br"]), 2, True)
    elif family == "channel":
        # Pass-through columns or posts inside the board: pieces fall through, nothing stops on them.
        cols = rng.sample(range(1, w - 1), rng.randint(1, 2))
        top, bottom = rng.randint(0, h // 2 - 1), rng.randint(h // 2 + 1, h)
        for j in cols:
            for i in range(top, bottom):
                g[i][j] = ":"
        if rng.random() < 0.5:
            _mirror(g)
    elif family == "bridge":
        # An upper and a lower part joined by a row of pass-through tiles, bitten at the sides.
        row = rng.randint(3, h - 4)
        for j in range(w):
            g[row][j] = ":"
        for j in (0, w - 1):
            if rng.random() < 0.7:
                g[row][j] = "_"
        _corner_cut(g, rng.choice(["tl", "tr"]), rng.randint(1, 2), True)
    elif family == "diamond":
        k = rng.randint(2, 3)
        for c in ("tl", "tr", "bl", "br"):
            _corner_cut(g, c, k, True)
        if rng.random() < 0.5:
            _bite(g, h // 2, w // 2, 1, 1)
    elif family == "cross":
        arm_w, arm_h = rng.randint(1, 2), rng.randint(1, 2)
        for c in ("tl", "tr", "bl", "br"):
            if rng.random() < 0.85:
                i0 = 0 if c[0] == "t" else h - arm_h
                j0 = 0 if c[1] == "l" else w - arm_w
                _bite(g, i0, j0, arm_h, arm_w)
    elif family == "slope":
        # One side climbs in steps: no symmetry at all.
        steps = rng.randint(2, 3)
        left = rng.random() < 0.5
        for d in range(steps):
            for i in range(0, steps - d):
                g[i][d if left else w - 1 - d] = "_"
        for d in range(rng.randint(1, 2)):
            g[h - 1 - d][w - 1 if left else 0] = "_"
    elif family == "frame":
        # A ring of cells around a pass-through middle.
        bh, bw = rng.randint(1, 3), rng.randint(1, 3)
        _bite(g, (h - bh) // 2, (w - bw) // 2, bh, bw, ":")
        if rng.random() < 0.5:
            _corner_cut(g, "tl", 1, False)
            _corner_cut(g, "tr", 1, False)
    return _crop(_rows(g))


def _crop(rows):
    keep = [i for i, r in enumerate(rows) if r.strip("_")]
    rows = rows[keep[0]:keep[-1] + 1]
    cols = [j for j in range(len(rows[0])) if any(r[j] != "_" for r in rows)]
    rows = [r[cols[0]:cols[-1] + 1] for r in rows]
    # A pass-through border row or column holds nothing: drop it too.
    while rows and set(rows[0]) <= {":", "_"}:
        rows = rows[1:]
    while rows and set(rows[-1]) <= {":", "_"}:
        rows = rows[:-1]
    return rows


def fed(rows):
    """Which cells a refill reaches: straight from the top through tiles, or sideways from above.

    This is stricter than the core: a slide through an empty or pass-through cell above is not
    counted, so it may turn down a shape the core refills but keeps none the core does not
    (`crumble-level validate` asks the core itself of every level file; CTest level_refill_agrees
    holds this test to it).
    """
    h, w = len(rows), len(rows[0])
    ok = [[False] * w for _ in range(h)]
    for j in range(w):
        for i in range(h):
            if rows[i][j] == "_":
                break
            if rows[i][j] == ".":
                ok[i][j] = True
    for i in range(1, h):
        for j in range(w):
            if rows[i][j] == "." and not ok[i][j]:
                ok[i][j] = any(0 <= jj < w and rows[i - 1][jj] == "." and ok[i - 1][jj] for jj in (j - 1, j + 1))
        # What a sideways slide fills refills the cells straight below it in turn.
        for j in range(w):
            if ok[i][j]:
                for r in range(i + 1, h):
                    if rows[r][j] == "_":
                        break
                    if rows[r][j] == ".":
                        ok[r][j] = True
    return ok


def in_a_line(rows, i, j):
    h, w = len(rows), len(rows[0])
    cell = lambda a, b: 0 <= a < h and 0 <= b < w and rows[a][b] == "."
    for di, dj in ((0, 1), (1, 0)):
        for start in range(-2, 1):
            if all(cell(i + (start + t) * di, j + (start + t) * dj) for t in range(3)):
                return True
    return False


def sound(rows, least_cells=36):
    """Whether a shape plays: enough cells, every one refilled and in some line of three."""
    if not rows or len(rows) < 6 or len(rows[0]) < 6:
        return False
    cells = [(i, j) for i, r in enumerate(rows) for j, c in enumerate(r) if c == "."]
    if len(cells) < least_cells:
        return False
    ok = fed(rows)
    return all(ok[i][j] and in_a_line(rows, i, j) for i, j in cells)


def shape(rng, w, h, family):
    """A sound shape of the family (the family's first sound draw; a rectangle if none comes)."""
    for _ in range(40):
        rows = draw(rng, w, h, family)
        if sound(rows):
            return rows
    return ["." * w] * h


def is_rect(rows):
    return all(set(r) == {"."} for r in rows)


# ---- Obstacle layouts: which cells of a shape a kind of obstacle takes. ---------------------------
LAYOUTS = ("bottom", "top", "ring", "scatter", "cluster", "columns", "checker", "sides", "middle")


def cells_of(rows):
    return [(i, j) for i, r in enumerate(rows) for j, c in enumerate(r) if c == "."]


def layout(rng, rows, style, count, taken=()):
    """`count` cells for one obstacle in the style (fewer when the shape has no room), avoiding `taken`."""
    h, w = len(rows), len(rows[0])
    free = [c for c in cells_of(rows) if c not in set(taken)]
    ci, cj = (h - 1) / 2, (w - 1) / 2
    if style == "bottom":
        order = sorted(free, key=lambda c: (-c[0], abs(c[1] - cj), rng.random()))
    elif style == "top":
        order = sorted(free, key=lambda c: (c[0] < 1, c[0], abs(c[1] - cj), rng.random()))
    elif style == "ring":
        r = rng.choice([1.0, 2.0, 3.0])
        order = sorted(free, key=lambda c: (abs(max(abs(c[0] - ci), abs(c[1] - cj)) - r), rng.random()))
    elif style == "middle":
        order = sorted(free, key=lambda c: (abs(c[0] - ci) + abs(c[1] - cj), rng.random()))
    elif style == "sides":
        order = sorted(free, key=lambda c: (min(c[1], w - 1 - c[1]), -c[0], rng.random()))
    elif style == "columns":
        picked = rng.sample(range(w), min(w, rng.randint(2, 3)))
        order = sorted(free, key=lambda c: (c[1] not in picked, -c[0], rng.random()))
    elif style == "checker":
        order = sorted(free, key=lambda c: ((c[0] + c[1]) % 2, -c[0], rng.random()))
    elif style == "cluster":
        seed = rng.choice(free) if free else (0, 0)
        order = sorted(free, key=lambda c: (abs(c[0] - seed[0]) + abs(c[1] - seed[1]), rng.random()))
    else:  # scatter, in mirrored pairs so a scattered board still reads as laid out
        pool = [c for c in free if c[1] <= cj]
        rng.shuffle(pool)
        order = []
        for c in pool:
            order.append(c)
            twin = (c[0], w - 1 - c[1])
            if twin != c and twin in free:
                order.append(twin)
    return order[:max(0, count)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--count", type=int, default=6)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    for _ in range(args.count):
        family = rng.choice(FAMILIES)
        rows = shape(rng, rng.randint(7, 9), rng.randint(7, 9), family)
        print(f"{family} {len(rows[0])} x {len(rows)}")
        print("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
