# The twenty collectibles: simple, distinct objects that must be brought down to the exits.
from svg import OUTLINE, o, doc, radial, linear, poly, path, circle, ellipse, rect, line, star_points, heart_d, \
    rounded_polygon_d


def shine(cx, cy, rx, ry, rot=-30):
    return ellipse(cx, cy, rx, ry, fill="#ffffff", fill_opacity=0.55, transform="rotate(%d %d %d)" % (rot, cx, cy))


def cherry():
    b = path("M44 78 Q52 40 78 18 M86 82 Q84 44 78 18", fill="none", **o(stroke_width=9))
    b += path("M44 78 Q52 40 78 18 M86 82 Q84 44 78 18", fill="none", stroke="#4f8a2a", stroke_width=4,
              stroke_linecap="round")
    b += path("M78 18 Q96 10 106 24 Q92 32 78 18 Z", fill="#5fbf3a", **o(stroke_width=4))
    for cx, cy in ((40, 88), (88, 90)):
        b += circle(cx, cy, 24, fill="#e3203a", **o()) + shine(cx - 8, cy - 9, 7, 4)
    return b


def acorn():
    b = path("M30 56 Q30 112 64 118 Q98 112 98 56 Z", fill="#c98a45", **o())
    b += path("M22 58 Q22 26 64 24 Q106 26 106 58 Q64 68 22 58 Z", fill="#7a4a22", **o())
    for x in range(34, 100, 12):
        b += line(x, 34, x - 6, 58, stroke="#5a3212", stroke_width=2.5)
    b += path("M64 24 Q64 10 74 6", fill="none", **o(stroke_width=7))
    b += shine(46, 78, 6, 14, 10)
    return b


def strawberry():
    b = path("M64 118 Q20 88 20 56 Q22 30 64 34 Q106 30 108 56 Q108 88 64 118 Z", fill="#ef2f45", **o())
    for x, y in ((44, 56), (64, 52), (84, 56), (38, 74), (56, 72), (74, 72), (90, 74), (50, 92), (68, 92), (62, 106)):
        b += ellipse(x, y, 2.2, 3.4, fill="#ffe07a")
    b += path("M36 38 L50 22 L58 36 L64 16 L70 36 L78 22 L92 38 Q64 48 36 38 Z", fill="#4fb33a", **o(stroke_width=4))
    b += shine(40, 60, 5, 10, 20)
    return b


def apple():
    b = path("M64 40 Q40 24 24 44 Q10 70 32 100 Q46 118 64 108 Q82 118 96 100 Q118 70 104 44 Q88 24 64 40 Z",
             fill="#6cc83c", **o())
    b += path("M64 40 Q62 22 70 12", fill="none", **o(stroke_width=6))
    b += path("M70 24 Q88 10 100 20 Q86 34 70 24 Z", fill="#3f9a2a", **o(stroke_width=4))
    b += shine(40, 56, 7, 13, 20)
    return b


def pear():
    b = path("M64 20 Q48 22 48 44 Q48 58 34 74 Q20 96 40 112 Q64 124 88 112 Q108 96 94 74 Q80 58 80 44 "
             "Q80 22 64 20 Z", fill="#e9d34a", **o())
    b += path("M64 20 Q64 10 72 4", fill="none", **o(stroke_width=6))
    b += shine(46, 84, 6, 12, 15)
    return b


def mushroom():
    b = path("M48 70 L44 112 Q64 120 84 112 L80 70 Z", fill="#fbeedd", **o())
    b += path("M12 72 Q12 18 64 16 Q116 18 116 72 Q64 84 12 72 Z", fill="#e8323e", **o())
    for x, y, r in ((40, 44, 8), (72, 34, 7), (94, 56, 6), (58, 62, 6), (28, 64, 4)):
        b += circle(x, y, r, fill="#ffffff")
    return b


def bell():
    b = path("M64 16 Q30 18 30 60 L24 92 L104 92 L98 60 Q98 18 64 16 Z", fill="#ffc83a", **o())
    b += rect(18, 90, 92, 12, 6, fill="#f0a51c", **o(stroke_width=4))
    b += circle(64, 110, 9, fill="#d98a10", **o(stroke_width=4))
    b += circle(64, 14, 6, fill="#f0a51c", **o(stroke_width=4))
    b += shine(48, 46, 6, 16, 10)
    return b


def key():
    b = circle(40, 48, 24, fill="#ffcf3f", **o()) + circle(40, 48, 9, fill="#2a1740", **o(stroke_width=3))
    b += path("M58 62 L104 108", fill="none", **o(stroke_width=16))
    b += path("M58 62 L104 108", fill="none", stroke="#ffcf3f", stroke_width=8, stroke_linecap="round")
    b += path("M86 90 L76 100 M98 102 L88 112", fill="none", **o(stroke_width=12))
    b += path("M86 90 L76 100 M98 102 L88 112", fill="none", stroke="#ffcf3f", stroke_width=5, stroke_linecap="round")
    b += shine(32, 38, 6, 4)
    return b


def crown():
    b = poly([(14, 42), (40, 66), (64, 26), (88, 66), (114, 42), (104, 100), (24, 100)], fill="#ffcc2e", **o())
    b += rect(22, 94, 84, 16, 5, fill="#f0a51c", **o(stroke_width=4))
    for x, y, c in ((14, 40, "#e3203a"), (64, 24, "#3d8bff"), (114, 40, "#3cc15a")):
        b += circle(x, y, 7, fill=c, **o(stroke_width=3))
    b += circle(64, 80, 8, fill="#e3203a", **o(stroke_width=3))
    return b


def gift():
    b = rect(18, 50, 92, 66, 8, fill="#3d8bff", **o())
    b += rect(12, 38, 104, 20, 6, fill="#63a6ff", **o(stroke_width=4))
    b += rect(56, 38, 16, 78, 0, fill="#ffd21c", **o(stroke_width=3))
    b += path("M64 38 Q40 10 34 30 Q32 40 64 38 Q88 40 94 30 Q88 10 64 38 Z", fill="#ffd21c", **o(stroke_width=4))
    return b


def cupcake():
    b = path("M28 70 L38 116 L90 116 L100 70 Z", fill="#f09ac0", **o())
    for x in (44, 58, 72, 86):
        b += line(x - 4, 76, x, 112, stroke="#c2507e", stroke_width=3)
    b += path("M20 72 Q16 50 38 48 Q40 22 64 24 Q90 22 90 48 Q112 50 108 72 Z", fill="#fff3e6", **o())
    b += circle(64, 20, 9, fill="#e3203a", **o(stroke_width=4))
    return b


def ice_cream():
    b = poly([(36, 62), (92, 62), (64, 122)], fill="#e4a95a", **o())
    b += path("M44 72 L78 100 M84 72 L54 102 M40 62 L72 112", fill="none", stroke="#a8692a", stroke_width=3)
    b += circle(48, 50, 20, fill="#ffb6d0", **o()) + circle(80, 50, 20, fill="#a9e0ff", **o())
    b += circle(64, 30, 20, fill="#fff2c2", **o())
    b += shine(58, 24, 6, 4)
    return b


def lollipop():
    b = line(64, 70, 64, 124, **o(stroke_width=12)) + line(64, 70, 64, 124, stroke="#fff6ea", stroke_width=5,
                                                           stroke_linecap="round")
    b += circle(64, 46, 40, fill="#ff5fa0", **o())
    import math
    pts = [(64 + (3 + 29 * t) * math.cos(4 * math.pi * t), 46 + (3 + 29 * t) * math.sin(4 * math.pi * t))
           for t in (i / 60.0 for i in range(61))]
    b += path("M" + " L".join("%.1f %.1f" % p for p in pts), fill="none", stroke="#ffffff", stroke_width=6,
              stroke_linecap="round")
    return b


def candy_cane():
    d = "M44 120 L44 44 Q44 14 70 14 Q96 14 96 44 L96 56"
    b = path(d, fill="none", **o(stroke_width=26))
    b += path(d, fill="none", stroke="#ffffff", stroke_width=17, stroke_linecap="round")
    b += path(d, fill="none", stroke="#e3203a", stroke_width=17, stroke_dasharray="9 9", stroke_linecap="butt")
    return b


def donut():
    b = circle(64, 66, 50, fill="#e0a062", **o())
    b += path("M22 62 Q20 24 64 22 Q108 24 106 62 Q100 78 92 70 Q84 86 70 76 Q60 90 48 76 Q36 86 30 72 Q22 78 22 62 Z",
              fill="#ff7fb6", stroke="#c24b86", stroke_width=2.5)
    b += circle(64, 62, 15, fill="#2a1740", **o(stroke_width=4))
    for x, y, r, c in ((40, 44, 0, "#ffffff"), (84, 40, 40, "#ffd21c"), (52, 30, 80, "#3d8bff"),
                       (92, 58, 120, "#3cc15a"), (36, 60, 150, "#ffffff")):
        b += rect(x - 5, y - 1.8, 10, 3.6, 1.8, fill=c, transform="rotate(%d %d %d)" % (r, x, y))
    return b


def leaf():
    b = path("M20 108 Q14 40 84 18 Q112 12 112 16 Q116 90 44 108 Q30 112 20 108 Z", fill="#ff9a2e", **o())
    b += path("M20 108 Q60 70 100 28", fill="none", stroke="#b8560a", stroke_width=4, stroke_linecap="round")
    b += path("M46 80 L40 56 M62 64 L60 40 M78 48 L80 30 M56 72 L80 74 M72 56 L94 56", fill="none",
              stroke="#b8560a", stroke_width=3, stroke_linecap="round")
    b += line(20, 108, 10, 120, **o(stroke_width=6))
    return b


def moon():
    b = path("M78 12 Q30 16 26 64 Q28 112 78 116 Q110 112 116 92 Q72 104 62 64 Q68 26 106 22 Q94 12 78 12 Z",
             fill="#ffe07a", **o())
    b += circle(48, 48, 5, fill="#e8b93a") + circle(44, 82, 7, fill="#e8b93a")
    return b


def gem():
    b = poly([(30, 20), (98, 20), (120, 50), (64, 118), (8, 50)], fill="#3fd6c8", **o())
    b += poly([(8, 50), (120, 50), (98, 20), (30, 20)], fill="#9af5ec")
    b += poly([(30, 20), (98, 20), (120, 50), (64, 118), (8, 50)], fill="none", **o())
    b += path("M8 50 L120 50 M44 20 L36 50 L64 118 L92 50 L84 20", fill="none", stroke="#1b8a80", stroke_width=2.5)
    b += shine(40, 32, 8, 3, 0)
    return b


def balloon():
    b = path("M64 96 Q58 110 66 124", fill="none", stroke=OUTLINE, stroke_width=3)
    b += ellipse(64, 52, 40, 46, fill="#a653e6", **o())
    b += poly([(58, 104), (70, 104), (64, 96)], fill="#a653e6", **o(stroke_width=4))
    b += shine(48, 34, 8, 14, 25)
    return b


def teacup():
    b = path("M90 52 Q118 52 114 72 Q110 88 86 86", fill="none", **o(stroke_width=12))
    b += path("M90 52 Q118 52 114 72 Q110 88 86 86", fill="none", stroke="#ffffff", stroke_width=5)
    b += path("M16 44 L104 44 Q104 100 60 104 Q16 100 16 44 Z", fill="#ffffff", **o())
    b += ellipse(60, 116, 46, 7, fill="#e8e0f4", **o(stroke_width=4))
    b += ellipse(60, 44, 44, 8, fill="#a3612c", **o(stroke_width=4))
    b += path("M36 66 Q60 78 84 66", fill="none", stroke="#3d8bff", stroke_width=5, stroke_linecap="round")
    b += path("M50 30 Q44 20 52 10 M68 30 Q62 20 70 10", fill="none", stroke="#ffffff", stroke_width=4,
              stroke_linecap="round", stroke_opacity=0.8)
    return b


DRAWINGS = [cherry, acorn, strawberry, apple, pear, mushroom, bell, key, crown, gift,
            cupcake, ice_cream, lollipop, candy_cane, donut, leaf, moon, gem, balloon, teacup]


def pictures():
    # Drawn at 90 % of the picture, like the cookies.
    return {"items/collectible_%d" % (i + 1): doc(128, 128, '<g transform="translate(6.4 6.4) scale(0.9)">%s</g>'
                                                  % draw())
            for i, draw in enumerate(DRAWINGS)}


__all__ = ["pictures", "radial", "linear", "star_points", "heart_d", "rounded_polygon_d"]
