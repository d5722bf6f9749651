# The six cookies, each with its own silhouette, their breakers, the rainbow cookie and the
# colourless breakers.
from svg import (OUTLINE, doc, radial, linear, poly, path, circle, ellipse, rect, line, group, star_points,
                 rounded_polygon_d, heart_d, bumpy_circle_d, polyline_d, Rng, fmt)

COLOURS = ["blue", "green", "orange", "purple", "red", "yellow"]

# base, light, dark, detail
PALETTE = {
    "blue": ("#3d8bff", "#b8dcff", "#1c49a8", "#15307a"),
    "green": ("#3cc15a", "#c2f7a8", "#1d7433", "#125022"),
    "orange": ("#ff9428", "#ffe2a6", "#c2550a", "#8a3a05"),
    "purple": ("#a653e6", "#e6c2ff", "#6520a3", "#45126f"),
    "red": ("#f0364b", "#ffb7bf", "#9e1229", "#6e0a1b"),
    "yellow": ("#ffd21c", "#fff7b8", "#c98a00", "#8a5e00"),
    "silver": ("#dcd6e8", "#ffffff", "#8f86a6", "#5d5570"),
}


def silhouette(colour, cx=64, cy=64, s=1.0):
    """The outline path of a colour's cookie (s scales it about its centre)."""
    def sc(pts):
        return [(cx + (x - 64) * s, cy + (y - 64) * s) for x, y in pts]
    if colour == "blue":
        return "M%s %s m-%s 0 a%s %s 0 1 0 %s 0 a%s %s 0 1 0 -%s 0 Z" % (
            cx, cy, 54 * s, 54 * s, 54 * s, 108 * s, 54 * s, 54 * s, 108 * s)
    if colour == "green":
        return rounded_polygon_d(sc([(13, 13), (115, 13), (115, 115), (13, 115)]), 20 * s)
    if colour == "orange":
        return rounded_polygon_d(sc([(64, 5), (123, 64), (64, 123), (5, 64)]), 12 * s)
    if colour == "purple":
        return rounded_polygon_d(sc([(64, 8), (122, 112), (6, 112)]), 22 * s)
    if colour == "red":
        return heart_d(cx, cy + 4 * s, 58 * s)
    if colour == "yellow":
        return rounded_polygon_d(star_points(cx, cy + 3 * s, 62 * s, 30 * s), 9 * s)
    return "M%s %s m-%s 0 a%s %s 0 1 0 %s 0 a%s %s 0 1 0 -%s 0 Z" % (
        cx, cy, 52 * s, 52 * s, 52 * s, 104 * s, 52 * s, 52 * s, 104 * s)


DOUGH = ("#f6d394", "#dc9d52", "#9c5b22")  # light, baked, edge
CHOC = "#4a2616"


def dough(colour, uid, s):
    """The baked biscuit under the icing: a golden gradient, browned edge and oven speckles."""
    gid = "dough" + uid
    defs = radial(gid, [(0, DOUGH[0]), (0.55, DOUGH[1]), (1, DOUGH[2])], cx=0.4, cy=0.34, r=0.78)
    body = path(silhouette(colour, s=s), fill="url(#%s)" % gid, stroke=OUTLINE, stroke_width=fmt_w(5 * s),
                stroke_linejoin="round")
    rng = Rng(len(colour) * 31 + 5)
    clip = "rim" + uid
    defs += '<clipPath id="%s"><path d="%s"/></clipPath>' % (clip, silhouette(colour, s=s))
    specks = ""
    for _ in range(26):
        x, y = rng.range(8, 120), rng.range(8, 120)
        specks += circle(64 + (x - 64) * s, 64 + (y - 64) * s, rng.range(1.0, 2.1) * s, fill="#8a4b18",
                         fill_opacity=0.55)
    return defs, body + group(specks, clip_path="url(#%s)" % clip)


def icing(colour, uid, s, k=0.8, dy=-2):
    """The coloured icing on top, the same shape a little smaller, with a glossy edge."""
    base, light, dark, detail = PALETTE[colour]
    gid = "ice" + uid
    defs = radial(gid, [(0, light), (0.42, base), (1, dark)], cx=0.36, cy=0.3, r=0.85)
    shape = silhouette(colour, cy=64 + dy * s, s=s * k)
    body = path(shape, fill="url(#%s)" % gid, stroke=detail, stroke_width=fmt_w(2.2 * s), stroke_linejoin="round",
                stroke_opacity=0.8)
    return defs, body


def sprinkle(x, y, angle, colour, s, length=9.0):
    return rect(x - length * s / 2, y - 1.9 * s, length * s, 3.8 * s, 1.9 * s, fill=colour, stroke="#2a1233",
                stroke_width=fmt_w(0.6 * s), stroke_opacity=0.5, transform="rotate(%d %s %s)" % (angle, fmt(x), fmt(y)))


def chip(x, y, r, s):
    """A chocolate chip: a dark drop with a light glint."""
    return (path("M%s %s q%s %s %s %s q%s %s %s %s z" % (
        fmt(x - r * s), fmt(y + r * 0.5 * s), fmt(r * s), fmt(-2.2 * r * s), fmt(2 * r * s), 0,
        fmt(-r * s), fmt(0.9 * r * s), fmt(-2 * r * s), 0), fill=CHOC, stroke="#22100a", stroke_width=fmt_w(0.8 * s))
            + circle(x - r * 0.3 * s, y - r * 0.1 * s, r * 0.28 * s, fill="#ffffff", fill_opacity=0.45))


def cookie_body(colour, uid, s=1.0):
    """Defs and body of a plain cookie scaled by s about the picture centre: baked dough, the
    colour's icing in the colour's own shape, and a topping that differs for every colour too."""
    base, light, dark, detail = PALETTE[colour]
    defs, body = dough(colour, uid, s)
    idefs, ice = icing(colour, uid, s)
    defs += idefs + linear("shine" + uid, [(0, "#ffffff", 0.85), (1, "#ffffff", 0)])

    def t(x, y):
        return 64 + (x - 64) * s, 64 + (y - 64) * s
    d = ""
    if colour == "blue":  # round biscuit, blue icing and white and pink sprinkles
        rng = Rng(11)
        for i in range(9):
            import math
            ang = math.radians(i * 40 + 10)
            rr = 12 + 14 * ((i * 7) % 3) / 2
            x, y = t(64 + rr * math.cos(ang), 62 + rr * math.sin(ang))
            d += sprinkle(x, y, rng.range(0, 180), ("#ffffff", "#ff9ec7", "#fff07a")[i % 3], s)
        hl = ellipse(*t(46, 38), 16 * s, 8 * s, fill="url(#shine%s)" % uid, transform="rotate(-30 %s %s)" % t(46, 38))
    elif colour == "green":  # square cracker: docking holes right through the icing
        for gx in (44, 64, 84):
            for gy in (42, 62, 82):
                d += circle(*t(gx, gy), 3.6 * s, fill=detail, fill_opacity=0.75)
                d += circle(*t(gx - 0.8, gy - 0.8), 1.4 * s, fill=light, fill_opacity=0.5)
        hl = ellipse(*t(44, 30), 18 * s, 6 * s, fill="url(#shine%s)" % uid, transform="rotate(-12 %s %s)" % t(44, 30))
    elif colour == "orange":  # diamond cookie, orange icing studded with chocolate chips
        for x, y, r in ((64, 36, 5.5), (44, 60, 5), (84, 60, 5), (64, 62, 6), (54, 82, 5), (75, 82, 5)):
            d += chip(*t(x, y), r, s)
        hl = ellipse(*t(50, 40), 10 * s, 5 * s, fill="url(#shine%s)" % uid, transform="rotate(-45 %s %s)" % t(50, 40))
    elif colour == "purple":  # triangle cookie with sugar crystals on the icing
        rng = Rng(7)
        for _ in range(18):
            x, y = rng.range(38, 90), rng.range(52, 96)
            if abs(x - 64) < (y - 24) * 0.45:
                d += rect(*t(x, y), 3.6 * s, 3.6 * s, 0.8 * s, fill="#ffffff", fill_opacity=0.75,
                          transform="rotate(%d %s %s)" % (rng.range(0, 90), *t(x, y)))
        hl = ellipse(*t(56, 50), 6 * s, 13 * s, fill="url(#shine%s)" % uid, transform="rotate(28 %s %s)" % t(56, 50))
    elif colour == "red":  # heart cookie, red icing with a white zigzag drizzle
        pts = []
        for i in range(9):
            x = 34 + i * 7.5
            pts.append(t(x, 52 + (8 if i % 2 else -4) + abs(i - 4) * -1.5))
        d += path(polyline_d(pts, closed=False), fill="none", stroke="#ffffff", stroke_width=fmt_w(4 * s),
                  stroke_linecap="round", stroke_linejoin="round", stroke_opacity=0.92)
        hl = ellipse(*t(42, 40), 11 * s, 6 * s, fill="url(#shine%s)" % uid, transform="rotate(-40 %s %s)" % t(42, 40))
    elif colour == "yellow":  # star cookie with a candy button and coloured sprinkle dots
        d += circle(*t(64, 66), 8 * s, fill="#ff5a7a", stroke=detail, stroke_width=fmt_w(1.6 * s))
        d += circle(*t(62, 63), 2.6 * s, fill="#ffffff", fill_opacity=0.7)
        for (x, y), c in zip([(64, 34), (90, 56), (80, 88), (48, 88), (38, 56)],
                             ["#3d8bff", "#3cc15a", "#a653e6", "#3d8bff", "#f0364b"]):
            d += circle(*t(64 + (x - 64) * 0.8, 66 + (y - 66) * 0.8), 2.8 * s, fill=c, stroke="#2a1233",
                        stroke_width=fmt_w(0.6 * s), stroke_opacity=0.5)
        hl = ellipse(*t(54, 42), 5 * s, 9 * s, fill="url(#shine%s)" % uid, transform="rotate(20 %s %s)" % t(54, 42))
    else:  # silver sugar cookie of the colourless breakers
        d += circle(64, 62, 30 * s, fill="none", stroke=light, stroke_width=fmt_w(3 * s), stroke_opacity=0.8)
        hl = ellipse(*t(46, 38), 16 * s, 8 * s, fill="url(#shine%s)" % uid, transform="rotate(-30 %s %s)" % t(46, 38))
    return defs, body + ice + d + hl


def fmt_w(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def plain(colour):
    defs, body = cookie_body(colour, "", 0.92)  # about nine tenths of the cell
    return doc(128, 128, body, defs)


def arrow(cx, cy, direction, size=11):
    """A small white arrow head pointing along direction (dx, dy)."""
    dx, dy = direction
    px, py = -dy, dx
    tip = (cx + dx * size, cy + dy * size)
    b1 = (cx - dx * size * 0.4 + px * size, cy - dy * size * 0.4 + py * size)
    b2 = (cx - dx * size * 0.4 - px * size, cy - dy * size * 0.4 - py * size)
    return poly([tip, b1, b2], fill="#ffffff", stroke=OUTLINE, stroke_width=3, stroke_linejoin="round")


def stripes(kind, colour, uid, s):
    """White candy stripes clipped to the cookie, for line and X breakers."""
    clip = '<clipPath id="clip%s"><path d="%s"/></clipPath>' % (uid, silhouette(colour, s=s))
    bars = ""
    offsets = (-22, 0, 22)
    for o in offsets:
        if kind == "column":
            bars += rect(64 + o - 5, 0, 10, 128, fill="#ffffff", fill_opacity=0.8)
        elif kind == "row":
            bars += rect(0, 64 + o - 5, 128, 10, fill="#ffffff", fill_opacity=0.8)
    if kind == "x":
        for angle in (45, -45):
            bars += rect(-20, 64 - 6, 168, 12, fill="#ffffff", fill_opacity=0.85,
                         transform="rotate(%d 64 64)" % angle)
    if kind == "cross":
        bars += rect(64 - 6, 0, 12, 128, fill="#ffffff", fill_opacity=0.85)
        bars += rect(0, 64 - 6, 128, 12, fill="#ffffff", fill_opacity=0.85)
    return clip, group(bars, clip_path="url(#clip%s)" % uid)


def breaker(colour, kind):
    uid = ""
    s = 0.78
    defs, body = cookie_body(colour, uid, s)
    over = ""
    if kind in ("column", "row", "x", "cross"):
        clip, bars = stripes(kind, colour, uid, s)
        defs += clip
        over += bars
        over += path(silhouette(colour, s=s), fill="none", stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
        if kind in ("column", "cross"):
            over += arrow(64, 11, (0, -1)) + arrow(64, 117, (0, 1))
        if kind in ("row", "cross"):
            over += arrow(11, 64, (-1, 0)) + arrow(117, 64, (1, 0))
        if kind == "x":
            for dx, dy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
                k = 0.7071
                over += arrow(64 + dx * 47, 64 + dy * 47, (dx * k, dy * k), 10)
        return doc(128, 128, body + over, defs)
    # bomb: the cookie wrapped in a glowing ring
    defs += radial("glow", [(0.55, "#fff3b0", 0), (0.72, "#fff3b0", 0.95), (0.86, "#ffb347", 0.6),
                            (1, "#ff8a00", 0)], cx=0.5, cy=0.5, r=0.5)
    under = circle(64, 64, 64, fill="url(#glow)")
    ring = circle(64, 64, 53, fill="none", stroke=OUTLINE, stroke_width=9)
    ring += circle(64, 64, 53, fill="none", stroke="#fff6d8", stroke_width=5)
    ring += circle(64, 64, 53, fill="none", stroke=PALETTE[colour][0], stroke_width=5, stroke_dasharray="9 7")
    sparks = ""
    for x, y, r in ((22, 22, 5), (106, 24, 4), (108, 104, 5), (20, 106, 4)):
        sparks += path(rounded_polygon_d(star_points(x, y, r * 1.8, r * 0.5, 4, -90), 0.6), fill="#ffffff")
    return doc(128, 128, under + body + ring + sparks, defs)


def rainbow():
    defs = radial("choc", [(0, "#8a5a3c"), (0.5, "#5a3320"), (1, "#2b160c")], cx=0.36, cy=0.3, r=0.8)
    defs += linear("shine", [(0, "#ffffff", 0.7), (1, "#ffffff", 0)])
    body = path(bumpy_circle_d(64, 64, 52, 12, 3.5), fill="url(#choc)", stroke=OUTLINE, stroke_width=5,
                stroke_linejoin="round")
    rng = Rng(42)
    colours = [PALETTE[c][0] for c in COLOURS] + ["#ffffff"]
    sprinkles = ""
    placed = []
    tries = 0
    while len(placed) < 30 and tries < 2000:
        tries += 1
        x, y = rng.range(22, 106), rng.range(22, 106)
        if (x - 64) ** 2 + (y - 64) ** 2 > 40 ** 2 or any((x - px) ** 2 + (y - py) ** 2 < 13 ** 2 for px, py in placed):
            continue
        placed.append((x, y))
        c = colours[len(placed) % len(colours)]
        sprinkles += rect(x - 6, y - 2.2, 12, 4.4, 2.2, fill=c, stroke="#1a0c06", stroke_width=0.8,
                          transform="rotate(%d %s %s)" % (rng.range(0, 180), round(x, 1), round(y, 1)))
    hl = ellipse(46, 38, 20, 10, fill="url(#shine)", transform="rotate(-30 46 38)")
    return doc(128, 128, body + sprinkles + hl, defs)


def shadow():
    defs = radial("s", [(0, "#000000", 0.45), (1, "#000000", 0)], cx=0.5, cy=0.5, r=0.5)
    return doc(128, 128, ellipse(64, 70, 56, 56, fill="url(#s)"), defs)


def pictures():
    out = {}
    for c in COLOURS:
        out["cookies/" + c] = plain(c)
        for kind in ("column", "row", "bomb", "x"):
            out["cookies/%s_%s_breaker" % (c, kind)] = breaker(c, kind)
    out["cookies/rainbow"] = rainbow()
    out["cookies/shadow"] = shadow()
    out["items/column_row_breaker"] = breaker("silver", "cross")
    out["items/generic_bomb_breaker"] = breaker("silver", "bomb")
    out["items/generic_x_breaker"] = breaker("silver", "x")
    return out


__all__ = ["pictures", "PALETTE", "COLOURS", "silhouette", "cookie_body", "line", "polyline_d"]
