# The map's five zones: a backdrop for each stretch of twenty levels, the props that stand beside
# the road in it, and the cake castle where the road ends.
import math

from svg import OUTLINE, o, doc, radial, linear, poly, path, circle, ellipse, rect, line, star_points, \
    rounded_polygon_d, Rng, fmt
from cookies import PALETTE

# name, bottom colour, top colour, soft shapes colour, the props that grow there
ZONES = [
    ("Sugar Meadow", "#4fb86d", "#a8e6b6", "#7fd493", ["lollipop", "flower"]),
    ("Chocolate Hills", "#5a2f1b", "#9a5a35", "#7a4427", ["kiss", "bar"]),
    ("Frosting Peaks", "#5f93cf", "#cbe4ff", "#a8ccf2", ["cane", "pine"]),
    ("Gumdrop Forest", "#7a3192", "#d480c9", "#a955b0", ["gumdrop", "gumtree"]),
    ("Starry Bakery", "#2d1850", "#150a2c", "#3d2266", ["cupcake", "lamp"]),
]
BLEND = 260  # map units at the top of a zone that fade into the next zone's colour


def backdrop(index, height):
    """One zone's backdrop, `height` map units tall, drawn at half size (the map stretches it):
    a vertical gradient that blends into the next zone, soft round hills and a light pattern."""
    name, bottom, top, soft, _ = ZONES[index]
    nxt = ZONES[index + 1][1] if index + 1 < len(ZONES) else top
    h = height
    fade = BLEND / h
    defs = linear("g", [(0, nxt), (min(0.5, fade), top), (1, bottom)])
    body = rect(0, 0, 720, h, 0, fill="url(#g)")
    rng = Rng(31 + index * 7)
    # Soft hills rising along both sides, big enough that stretching never shows.
    y = h - 120
    while y > BLEND + 200:
        for side in (0, 1):
            cx = rng.range(-60, 60) + (0 if side == 0 else 720)
            r = rng.range(150, 230)
            body += ellipse(cx, y + rng.range(-80, 80), r, r * 0.8, fill=soft, fill_opacity=0.55)
        y -= rng.range(380, 520)
    # A light scatter (sprinkles, snow, stars) over the whole zone.
    for _ in range(int(h / 18)):
        x, yy = rng.range(0, 720), rng.range(BLEND, h)
        if index == 4:
            body += circle(x, yy, rng.range(1.2, 3.2), fill="#fff6e0", fill_opacity=round(rng.range(0.35, 0.9), 2))
        elif index == 2:
            body += circle(x, yy, rng.range(2, 4.5), fill="#ffffff", fill_opacity=0.5)
        else:
            c = ["#ffffff", "#ffe36b", "#ff8ab8", "#8fd3ff"][int(rng.range(0, 4))]
            body += rect(x, yy, 12, 4, 2, fill=c, fill_opacity=0.45,
                         transform="rotate(%d %s %s)" % (rng.range(0, 180), fmt(x), fmt(yy)))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="360" height="%d" viewBox="0 0 720 %d"><defs>%s</defs>%s'
            '</svg>\n' % (h // 2, h, defs, body))


def lollipop(colour="red"):
    base, light = PALETTE[colour][:2]
    b = line(48, 50, 48, 124, stroke=OUTLINE, stroke_width=11, stroke_linecap="round")
    b += line(48, 50, 48, 124, stroke="#fff6ea", stroke_width=6, stroke_linecap="round")
    b += circle(48, 44, 38, fill=base, **o())
    d = "M48 44 " + " ".join("L%s %s" % (fmt(48 + r * math.cos(a)), fmt(44 + r * math.sin(a)))
                             for r, a in ((i * 1.1, i * 0.45) for i in range(1, 30)))
    b += path(d, fill="none", stroke=light, stroke_width=6, stroke_linecap="round", stroke_opacity=0.9)
    return doc(96, 128, b)


def flower():
    b = line(48, 64, 48, 124, stroke="#2f8a3e", stroke_width=8, stroke_linecap="round")
    b += ellipse(34, 104, 14, 7, fill="#4fc160", transform="rotate(-30 34 104)", **o(stroke_width=3))
    for i in range(6):
        a = math.radians(i * 60)
        b += circle(48 + 22 * math.cos(a), 50 + 22 * math.sin(a), 16, fill="#ff8ab8", **o(stroke_width=4))
    b += circle(48, 50, 14, fill="#ffe36b", **o(stroke_width=4))
    return doc(96, 128, b)


def kiss():
    defs = linear("k", [(0, "#8a5234"), (1, "#3e1e10")], x1=0, y1=0, x2=1, y2=1)
    b = path("M48 10 C54 40 86 62 86 92 C86 114 68 122 48 122 C28 122 10 114 10 92 C10 62 42 40 48 10 Z",
             fill="url(#k)", **o())
    b += path("M48 8 l18 -6", stroke="#e6e6f0", stroke_width=6, stroke_linecap="round")
    b += ellipse(34, 82, 8, 18, fill="#ffffff", fill_opacity=0.25, transform="rotate(20 34 82)")
    return doc(96, 128, b, defs)


def bar():
    b = rect(12, 20, 72, 100, 10, fill="#5a2f1b", **o())
    for gx in (0, 1):
        for gy in range(3):
            b += rect(20 + gx * 32, 28 + gy * 30, 24, 24, 5, fill="#7a4427", stroke="#3e1e10", stroke_width=2)
    b += path("M12 20 L84 20 L84 64 L48 52 L12 64 Z", fill="#d23a63", **o(stroke_width=4))
    b += rect(20, 30, 56, 10, 5, fill="#ffffff", fill_opacity=0.3)
    return doc(96, 128, b)


def cane():
    d = "M58 124 L58 44 C58 14 24 14 24 40"
    b = path(d, fill="none", stroke=OUTLINE, stroke_width=22, stroke_linecap="round")
    b += path(d, fill="none", stroke="#ffffff", stroke_width=15, stroke_linecap="round")
    b += path(d, fill="none", stroke="#e8384f", stroke_width=15, stroke_linecap="butt", stroke_dasharray="10 10")
    return doc(96, 128, b)


def pine():
    b = rect(42, 104, 12, 20, 3, fill="#7a4427", **o(stroke_width=3))
    for i, (w, y) in enumerate(((40, 108), (32, 80), (24, 54))):
        b += poly([(48, y - 44), (48 + w, y), (48 - w, y)], fill="#3f8f6a", **o(stroke_width=4))
        b += path("M%s %s Q48 %s %s %s" % (fmt(48 - w * 0.55), fmt(y - 20), fmt(y - 30), fmt(48 + w * 0.55),
                                            fmt(y - 20)), fill="none", stroke="#ffffff", stroke_width=7,
                  stroke_linecap="round")
    return doc(96, 128, b)


def gumdrop(colour="green"):
    base, light, dark = PALETTE[colour][:3]
    defs = radial("g", [(0, light), (0.5, base), (1, dark)], cx=0.4, cy=0.3)
    b = path("M10 116 C10 50 30 28 48 28 C66 28 86 50 86 116 Z", fill="url(#g)", **o())
    rng = Rng(3)
    for _ in range(14):
        x, y = rng.range(24, 72), rng.range(48, 108)
        b += rect(x, y, 4, 4, 1, fill="#ffffff", fill_opacity=0.6)
    return doc(96, 128, b, defs)


def gumtree():
    b = rect(42, 88, 12, 36, 3, fill="#fff3e0", **o(stroke_width=3))
    for (x, y, r, c) in ((48, 40, 26, "red"), (28, 66, 20, "yellow"), (68, 66, 20, "blue")):
        b += circle(x, y, r, fill=PALETTE[c][0], **o(stroke_width=4))
        b += circle(x - r * 0.35, y - r * 0.35, r * 0.3, fill="#ffffff", fill_opacity=0.45)
    return doc(96, 128, b)


def cupcake():
    b = poly([(18, 70), (78, 70), (70, 122), (26, 122)], fill="#f3c987", **o())
    for x in (30, 42, 54, 66):
        b += line(x, 74, x - 2, 118, stroke="#c98a4a", stroke_width=3)
    b += path("M12 72 C8 52 28 40 36 44 C40 26 60 24 66 42 C80 38 92 56 84 72 Z", fill="#ff9ad8", **o())
    b += circle(48, 24, 9, fill="#e8384f", **o(stroke_width=3))
    return doc(96, 128, b)


def lamp():
    b = line(48, 40, 48, 124, stroke=OUTLINE, stroke_width=9, stroke_linecap="round")
    b += line(48, 40, 48, 124, stroke="#ffd34d", stroke_width=4, stroke_linecap="round")
    defs = radial("l", [(0, "#fff7c2", 0.95), (1, "#ffd34d", 0)], cx=0.5, cy=0.5, r=0.5)
    b = circle(48, 36, 34, fill="url(#l)") + b
    b += path(rounded_polygon_d(star_points(48, 36, 24, 10), 2), fill="#ffe36b", **o(stroke_width=4))
    return doc(96, 128, b, defs)


def road_end():
    """The cake castle at the end of the road, a flag on its top tower."""
    defs = linear("w", [(0, "#fff1dc"), (1, "#f0c9a0")])
    b = ""
    # towers and the keep
    for x, w, h in ((34, 56, 150), (170, 56, 150)):
        b += rect(x, 260 - h, w, h, 8, fill="url(#w)", **o())
        b += path("M%d %d q%d -34 %d 0 z" % (x - 6, 260 - h, w / 2 + 6, w + 12), fill="#ff9ad8", **o(stroke_width=4))
    b += rect(72, 110, 116, 150, 10, fill="url(#w)", **o())
    b += path("M64 112 C70 84 190 84 196 112 Z", fill="#ff9ad8", **o(stroke_width=5))
    for x in range(80, 190, 18):
        b += circle(x, 112, 6, fill="#ff9ad8", stroke=OUTLINE, stroke_width=2)
    b += path("M108 260 L108 212 C108 190 152 190 152 212 L152 260 Z", fill="#7a4427", **o(stroke_width=4))
    for x, y in ((92, 150), (168, 150), (48, 150), (184, 150)):
        b += rect(x - 8, y, 16, 22, 8, fill="#5a2f1b", stroke=OUTLINE, stroke_width=3)
    # the flag: a cookie on a pennant
    b += line(130, 90, 130, 20, stroke=OUTLINE, stroke_width=6, stroke_linecap="round")
    b += poly([(132, 22), (186, 36), (132, 52)], fill="#e8384f", **o(stroke_width=4))
    b += circle(150, 37, 7, fill="#f3c987", stroke=OUTLINE, stroke_width=2)
    # sprinkles on the icing
    rng = Rng(9)
    for _ in range(12):
        x, y = rng.range(76, 184), rng.range(96, 108)
        c = ["#ffffff", "#ffe36b", "#8fd3ff"][int(rng.range(0, 3))]
        b += rect(x, y, 8, 3, 1.5, fill=c, transform="rotate(%d %s %s)" % (rng.range(0, 180), fmt(x), fmt(y)))
    return doc(260, 270, b, defs)


PROPS = {"lollipop": lollipop, "flower": flower, "kiss": kiss, "bar": bar, "cane": cane, "pine": pine,
         "gumdrop": gumdrop, "gumtree": gumtree, "cupcake": cupcake, "lamp": lamp}


def pictures():
    out = {}
    # The heights the map script gives each zone (kept here so both agree; tools/map/make_map.py
    # checks them against the level positions).
    for i, h in enumerate(ZONE_HEIGHTS):
        out["map/zone%d" % (i + 1)] = backdrop(i, h)
    for name, make in PROPS.items():
        out["map/prop_" + name] = make()
    out["map/prop_lollipop_blue"] = lollipop("blue")
    out["map/prop_gumdrop_red"] = gumdrop("red")
    out["map/road_end"] = road_end()
    return out


# Map units from each zone's start to the next's: the boundaries sit halfway between levels 20 and
# 21, 40 and 41 and so on; the last zone runs 400 past the top of the scrolled strip.
ZONE_HEIGHTS = [3022, 2856, 2853, 2858, 3701]
