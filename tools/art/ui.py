# Screens and widgets: backgrounds, panels, buttons, stars, bars, booster icons, coins, hearts,
# map buttons, small icons, the lucky wheel, the cakes that grow with the stars, and effects.
import math

from svg import OUTLINE, o, doc, radial, linear, poly, path, circle, ellipse, rect, line, group, star_points, \
    heart_d, rounded_polygon_d, bumpy_circle_d, Rng, fmt
from cookies import PALETTE, COLOURS, silhouette, cookie_body


def night_sky(w, h, seed, top="#1b1036", bottom="#4a2461"):
    defs = linear("sky", [(0, top), (0.6, "#2d1850"), (1, bottom)])
    body = rect(0, 0, w, h, 0, fill="url(#sky)")
    rng = Rng(seed)
    for _ in range(70):
        x, y, r = rng.range(0, w), rng.range(0, h * 0.75), rng.range(1, 3.2)
        body += circle(x, y, r, fill="#fff6e0", fill_opacity=round(rng.range(0.35, 0.95), 2))
    for _ in range(6):
        x, y = rng.range(30, w - 30), rng.range(20, h * 0.6)
        body += path(rounded_polygon_d(star_points(x, y, 11, 3, 4), 1), fill="#fff6e0", fill_opacity=0.85)
    return defs, body


def hills(w, h, colours, base_y):
    body = ""
    for i, c in enumerate(colours):
        y = base_y + i * 70
        d = "M0 %d " % y
        for k in range(7):
            x0 = k * w / 6.0
            d += "Q%d %d %d %d " % (x0 + w / 12.0, y - 60 + (k % 2) * 40 - i * 10, x0 + w / 6.0, y)
        d += "L%d %d L0 %d Z" % (w, h, h)
        body += path(d, fill=c)
    return body


def scatter_cookies(positions):
    body, defs = "", ""
    for i, (x, y, s, colour) in enumerate(positions):
        d, b = cookie_body(colour, "c%d" % i)
        defs += d
        body += group(b, transform="translate(%d %d) scale(%s) translate(-64 -64)" % (x, y, s))
    return defs, body


def splash_background():
    defs, body = night_sky(720, 1280, 3)
    defs += ('<mask id="crescent"><rect width="720" height="1280" fill="#ffffff"/>%s</mask>'
             % circle(612, 148, 62, fill="#000000"))
    body += circle(580, 170, 70, fill="#fff1c4", mask="url(#crescent)")
    body += hills(720, 1280, ["#5a2d72", "#6e3a80", "#83498a"], 1000)
    d, b = scatter_cookies([(110, 1140, 1.2, "blue"), (300, 1190, 1.05, "red"), (480, 1150, 1.15, "yellow"),
                            (640, 1190, 1.0, "green"), (200, 1240, 0.9, "orange"), (560, 1250, 0.95, "purple"),
                            (90, 250, 0.7, "purple"), (640, 520, 0.55, "orange")])
    return doc(720, 1280, body + b, defs + d)


# The map's road repeats every picture: three equal bends, the same slope where one picture ends
# and the next begins, drawn one bend past each edge so the pictures join without a seam.
ROAD_BEND = 1280 / 3
ROAD_PULL = 150


def map_road_d():
    d = ""
    for k in range(-1, 4):
        y0, y1 = 1280 - k * ROAD_BEND, 1280 - (k + 1) * ROAD_BEND
        d += ("M360 %.2f " % y0 if k == -1 else "") + "C120 %.2f 600 %.2f 360 %.2f " % (
            y0 - ROAD_PULL, y1 + ROAD_PULL, y1)
    return d.strip()


def map_background():
    """The winding caramel road the level buttons sit along, on a clear ground: the zone under
    it (tools/art/mapart.py) gives each stretch of levels its own backdrop and props."""
    d = map_road_d()
    body = path(d, fill="none", stroke="#2a1233", stroke_width=96, stroke_linecap="round")
    body += path(d, fill="none", stroke="#e6a85a", stroke_width=80, stroke_linecap="round")
    body += path(d, fill="none", stroke="#fff1c4", stroke_width=6, stroke_dasharray="24 24", stroke_opacity=0.8)
    return doc(720, 1280, body)


def map_sides():
    """The sky beside the map's strip on wide screens."""
    defs, body = night_sky(720, 1280, 23, top="#2d1850", bottom="#2d1850")
    return doc(720, 1280, body, defs)


def lollipop_tree(x, y, s, colour):
    base, light = PALETTE[colour][:2]
    b = line(x, y, x, y + 70 * s, stroke=OUTLINE, stroke_width=10 * s, stroke_linecap="round")
    b += line(x, y, x, y + 70 * s, stroke="#fff6ea", stroke_width=5 * s, stroke_linecap="round")
    b += circle(x, y, 30 * s, fill=base, stroke=OUTLINE, stroke_width=4 * s)
    b += circle(x, y, 16 * s, fill="none", stroke=light, stroke_width=5 * s)
    return b


def play_background():
    defs, body = night_sky(720, 1280, 17, top="#1e1140", bottom="#3b1d55")
    body += hills(720, 1280, ["#3f2160", "#4a2868"], 1120)
    return doc(720, 1280, body, defs)


def panel(w, h, header=False):
    defs = linear("p", [(0, "#7a4fb0"), (1, "#4b2a7a")])
    defs += linear("in", [(0, "#fff4e4"), (1, "#f4dcc4")])
    body = rect(6, 6, w - 12, h - 12, 42, fill="url(#p)", **o(stroke_width=8))
    body += rect(18, 18, w - 36, h - 36, 32, fill="none", stroke="#c9a6f2", stroke_width=4, stroke_opacity=0.7)
    body += rect(34, 90 if header else 34, w - 68, h - (124 if header else 68), 24, fill="url(#in)",
                 **o(stroke_width=4))
    body += rect(40, 12, w - 80, 20, 10, fill="#ffffff", fill_opacity=0.18)
    return doc(w, h, body, defs)


def ribbon(w=560, h=120):
    defs = linear("r", [(0, "#ff6b8a"), (1, "#d23a63")])
    body = poly([(4, 34), (60, 34), (60, 104), (4, 104), (30, 69)], fill="#b22a52", **o(stroke_width=4))
    body += poly([(w - 4, 34), (w - 60, 34), (w - 60, 104), (w - 4, 104), (w - 30, 69)], fill="#b22a52",
                 **o(stroke_width=4))
    body += rect(40, 14, w - 80, 80, 18, fill="url(#r)", **o(stroke_width=5))
    body += rect(56, 22, w - 112, 14, 7, fill="#ffffff", fill_opacity=0.3)
    return doc(w, h, body, defs)


def toggle(on, w=150, h=76):
    """An on/off switch: green with the knob right and a tick, or grey with the knob left and a cross,
    so its state reads by position and mark as well as by colour."""
    top, bottom = ("#7be36b", "#2f9e3c") if on else ("#c9c2d4", "#8a8198")
    defs = linear("t", [(0, top), (1, bottom)])
    r = (h - 12) / 2
    body = rect(6, 6, w - 12, h - 12, r, fill="url(#t)", **o(stroke_width=5))
    body += rect(22, 12, w - 44, (h - 12) / 3, (h - 12) / 6, fill="#ffffff", fill_opacity=0.3)
    kx = w - 6 - r if on else 6 + r
    body += circle(kx, h / 2, r - 5, fill="#fffaf2", **o(stroke_width=4))
    mx = 6 + r + 4 if on else w - 6 - r - 4
    if on:
        body += path("M%s %s l9 10 l17 -20" % (fmt(mx - 12), fmt(h / 2)), fill="none", stroke="#ffffff",
                     stroke_width=8, stroke_linecap="round", stroke_linejoin="round")
    else:
        for dx in (-1, 1):
            body += line(mx - 10, h / 2 - 10 * dx, mx + 10, h / 2 + 10 * dx, stroke="#ffffff", stroke_width=8,
                         stroke_linecap="round")
    return doc(w, h, body, defs)


def turn_phone(size=260):
    """A phone lying sideways with an arrow turning it upright, for the "turn your phone" screen."""
    defs = linear("ph", [(0, "#8a5fd0"), (1, "#5a3a9a")])
    body = ""
    # the sideways phone, faded, and the upright one in front
    body += rect(40, 150, 150, 84, 16, fill="#ffffff", fill_opacity=0.18, stroke="#ffffff", stroke_width=5,
                 stroke_opacity=0.4)
    body += rect(120, 30, 96, 168, 18, fill="url(#ph)", **o(stroke_width=6))
    body += rect(132, 50, 72, 120, 8, fill="#fff4e4", **o(stroke_width=3))
    body += circle(168, 184, 6, fill="#fff4e4", stroke=OUTLINE, stroke_width=2)
    # a cookie on its screen
    body += circle(168, 110, 22, fill="#dc9d52", **o(stroke_width=3))
    body += circle(168, 108, 16, fill="#3d8bff", stroke="#15307a", stroke_width=2)
    # the turning arrow
    body += path("M60 130 C60 70 90 40 112 36", fill="none", stroke="#ffd34d", stroke_width=10,
                 stroke_linecap="round")
    body += poly([(120, 30), (100, 22), (104, 48)], fill="#ffd34d", stroke="#ffd34d", stroke_width=4,
                 stroke_linejoin="round")
    return doc(size, size, body, defs)


def button(top, bottom, w=260, h=100):
    defs = linear("b", [(0, top), (1, bottom)])
    body = rect(5, 10, w - 10, h - 14, (h - 14) / 2, fill=bottom, **o())
    body += rect(5, 4, w - 10, h - 18, (h - 18) / 2, fill="url(#b)", **o())
    body += rect(24, 12, w - 48, (h - 18) / 3, (h - 18) / 6, fill="#ffffff", fill_opacity=0.35)
    return doc(w, h, body, defs)


def round_button(top, bottom, symbol, size=112):
    defs = linear("b", [(0, top), (1, bottom)])
    c = size / 2
    body = circle(c, c + 3, c - 6, fill=bottom, **o())
    body += circle(c, c - 1, c - 8, fill="url(#b)", **o())
    body += ellipse(c, c - 26 * size / 112, 30 * size / 112, 12 * size / 112, fill="#ffffff", fill_opacity=0.35)
    return doc(size, size, body + symbol, defs)


def star(gold, size=128):
    fill, rim = ("#ffd21c", "#e89a00") if gold else ("#8c819e", "#5f5672")
    defs = radial("s", [(0, "#fffbe0" if gold else "#c6bed4"), (0.5, fill), (1, rim)], cx=0.4, cy=0.35)
    d = rounded_polygon_d(star_points(64, 68, 60, 28), 8)
    body = path(d, fill="url(#s)", **o(stroke_width=6))
    body += path(rounded_polygon_d(star_points(64, 68, 34, 16), 4), fill="#ffffff", fill_opacity=0.22 if gold else 0.1)
    if gold:
        body += ellipse(48, 44, 9, 5, fill="#ffffff", fill_opacity=0.7, transform="rotate(-35 48 44)")
    return doc(size, size, body, defs)


def bar(fill, w=440, h=44):
    if fill:
        defs = linear("f", [(0, "#fff08a"), (0.5, "#ffc21c"), (1, "#ff9a00")])
        body = rect(4, 4, w - 8, h - 8, (h - 8) / 2, fill="url(#f)", **o(stroke_width=3))
        body += rect(14, 8, w - 28, 8, 4, fill="#ffffff", fill_opacity=0.5)
        return doc(w, h, body, defs)
    body = rect(3, 3, w - 6, h - 6, (h - 6) / 2, fill="#2b1845", **o(stroke_width=5))
    body += rect(8, h - 14, w - 16, 5, 2.5, fill="#ffffff", fill_opacity=0.08)
    return doc(w, h, body)


def coin(size=96):
    defs = radial("c", [(0, "#fff6b0"), (0.55, "#ffcf2a"), (1, "#d98a00")], cx=0.38, cy=0.32)
    c = size / 2
    body = circle(c, c, c - 4, fill="url(#c)", **o(stroke_width=4))
    body += circle(c, c, c - 14, fill="none", stroke="#c47c00", stroke_width=3)
    # a cookie bite stamped in the coin
    body += path(rounded_polygon_d(star_points(c, c + 1, c * 0.42, c * 0.2), 2), fill="#f0a800", stroke="#b06a00",
                 stroke_width=2)
    body += ellipse(c - 12, c - 16, 8, 4, fill="#ffffff", fill_opacity=0.7, transform="rotate(-35 %d %d)" % (c - 12, c - 16))
    return doc(size, size, body, defs)


def heart(full, size=96):
    defs = radial("h", [(0, "#ffb7bf"), (0.5, "#f0364b"), (1, "#9e1229")], cx=0.38, cy=0.3)
    c = size / 2
    body = path(heart_d(c, c + 2, c * 0.86), fill="url(#h)" if full else "#4a3560", **o(stroke_width=4))
    if full:
        body += ellipse(c - 14, c - 14, 9, 5, fill="#ffffff", fill_opacity=0.7, transform="rotate(-35 %d %d)"
                        % (c - 14, c - 14))
    return doc(size, size, body, defs)


def small_icon(kind, size=64):
    c = size / 2
    if kind == "tick":
        d = "M14 34 L27 47 L51 18"
        body = path(d, fill="none", **o(stroke_width=14)) + path(d, fill="none", stroke="#5fe06a", stroke_width=7,
                                                                  stroke_linecap="round", stroke_linejoin="round")
    elif kind == "add":
        body = circle(c, c, c - 4, fill="#3cc15a", **o(stroke_width=4))
        body += path("M%d 18 L%d 46 M18 %d L46 %d" % (c, c, c, c), fill="none", stroke="#ffffff", stroke_width=8,
                     stroke_linecap="round")
    elif kind == "lock":
        body = path("M20 30 L20 22 Q20 8 32 8 Q44 8 44 22 L44 30", fill="none", **o(stroke_width=12))
        body += path("M20 30 L20 22 Q20 8 32 8 Q44 8 44 22 L44 30", fill="none", stroke="#c9cbe0", stroke_width=5)
        body += rect(12, 28, 40, 30, 7, fill="#ffc83a", **o(stroke_width=4))
        body += circle(32, 41, 4, fill=OUTLINE) + rect(30, 42, 4, 9, 2, fill=OUTLINE)
    return doc(size, size, body)


def symbol(kind, c=56):
    w = dict(fill="none", stroke="#ffffff", stroke_width=9, stroke_linecap="round", stroke_linejoin="round")
    if kind == "close":
        return path("M%d %d L%d %d M%d %d L%d %d" % (c - 18, c - 19, c + 18, c + 17, c + 18, c - 19, c - 18, c + 17),
                    **w)
    if kind == "play":
        return poly([(c - 14, c - 22), (c + 22, c - 1), (c - 14, c + 20)], fill="#ffffff", stroke="#ffffff",
                    stroke_width=5, stroke_linejoin="round")
    if kind == "home":
        return path("M%d %d L%d %d L%d %d M%d %d L%d %d L%d %d L%d %d" % (
            c - 24, c, c, c - 22, c + 24, c, c - 16, c - 6, c - 16, c + 20, c + 16, c + 20, c + 16, c - 6), **w)
    if kind == "retry":
        return path("M%d %d A22 22 0 1 1 %d %d" % (c + 20, c - 8, c - 16, c - 14), **w) + poly(
            [(c - 24, c - 26), (c - 8, c - 8), (c - 26, c - 4)], fill="#ffffff")
    if kind == "settings":
        g = ""
        for i in range(8):
            g += rect(c - 6, c - 28, 12, 14, 3, fill="#ffffff", transform="rotate(%d %d %d)" % (i * 45, c, c))
        return g + circle(c, c, 17, fill="none", stroke="#ffffff", stroke_width=9)
    if kind in ("sound_on", "sound_off"):
        s = poly([(c - 24, c - 9), (c - 12, c - 9), (c + 2, c - 22), (c + 2, c + 22), (c - 12, c + 9), (c - 24, c + 9)],
                 fill="#ffffff", stroke="#ffffff", stroke_width=4, stroke_linejoin="round")
        if kind == "sound_on":
            return s + path("M%d %d Q%d %d %d %d" % (c + 12, c - 12, c + 22, c, c + 12, c + 12), **w)
        return s + path("M%d %d L%d %d M%d %d L%d %d" % (c + 8, c - 10, c + 26, c + 10, c + 26, c - 10, c + 8, c + 10),
                        **dict(w, stroke_width=7))
    if kind in ("music_on", "music_off"):
        m = path("M%d %d L%d %d L%d %d L%d %d" % (c - 12, c + 16, c - 12, c - 20, c + 18, c - 26, c + 18, c + 10),
                 **dict(w, stroke_width=7))
        m += circle(c - 18, c + 16, 8, fill="#ffffff") + circle(c + 12, c + 10, 8, fill="#ffffff")
        if kind == "music_off":
            m += line(c - 28, c - 28, c + 28, c + 28, stroke="#e3203a", stroke_width=8, stroke_linecap="round")
        return m
    if kind == "shop":
        return path("M%d %d L%d %d L%d %d L%d %d Z" % (c - 22, c - 10, c + 22, c - 10, c + 16, c + 20, c - 16, c + 20),
                    fill="#ffffff", stroke="#ffffff", stroke_width=4, stroke_linejoin="round") + path(
            "M%d %d Q%d %d %d %d" % (c - 10, c - 10, c, c - 34, c + 10, c - 10), **dict(w, stroke_width=6))
    if kind == "pause":
        return path("M%d %d L%d %d M%d %d L%d %d" % (c - 9, c - 18, c - 9, c + 18, c + 9, c - 18, c + 9, c + 18), **w)
    return ""


BUTTON_TONES = {"green": ("#7fe36a", "#2f9a3a"), "red": ("#ff7b7b", "#c8283a"), "blue": ("#7cc4ff", "#2a6fd6"),
                "yellow": ("#ffe36a", "#e09a10"), "purple": ("#d39bff", "#7a3fc0"),
                "grey": ("#d2ccd8", "#8d8596")}  # grey: a button that cannot be pressed here


def booster_icon(kind, size=128):
    defs = radial("bg", [(0, "#8e6ad0"), (1, "#4b2a7a")], cx=0.4, cy=0.3)
    body = circle(64, 64, 58, fill="url(#bg)", **o(stroke_width=5))
    inner, idefs = "", ""
    if kind in ("single",):  # a candy hammer smashing one piece
        inner = rect(58, 50, 12, 64, 5, fill="#e6a85a", **o(stroke_width=4), transform="rotate(35 64 64)")
        inner += rect(30, 24, 60, 32, 10, fill="#ff5fa0", **o(stroke_width=4), transform="rotate(35 64 64)")
        inner += rect(40, 30, 40, 8, 4, fill="#ffffff", fill_opacity=0.4, transform="rotate(35 64 64)")
    elif kind in ("row", "column"):
        d, b = cookie_body("blue", "i", 0.55)
        idefs += d
        inner = b
        if kind == "row":
            inner += path("M14 64 L114 64", stroke="#ffffff", stroke_width=8, stroke_linecap="round")
            inner += poly([(8, 64), (24, 52), (24, 76)], fill="#ffffff") + poly([(120, 64), (104, 52), (104, 76)],
                                                                               fill="#ffffff")
        else:
            inner += path("M64 14 L64 114", stroke="#ffffff", stroke_width=8, stroke_linecap="round")
            inner += poly([(64, 8), (52, 24), (76, 24)], fill="#ffffff") + poly([(64, 120), (52, 104), (76, 104)],
                                                                               fill="#ffffff")
    elif kind in ("rainbow", "rainbow_breaker"):
        for i, c in enumerate(COLOURS[::-1]):
            r = 44 - i * 6
            inner += path("M%d 84 A%d %d 0 0 1 %d 84" % (64 - r, r, r, 64 + r), fill="none", stroke=PALETTE[c][0],
                          stroke_width=6.5)
        if kind == "rainbow_breaker":
            inner += path(rounded_polygon_d(star_points(64, 82, 22, 9), 2), fill="#ffffff", **o(stroke_width=3))
    elif kind == "bomb":
        inner = circle(60, 72, 32, fill="#3a2a55", **o(stroke_width=4))
        inner += ellipse(50, 60, 9, 6, fill="#ffffff", fill_opacity=0.4, transform="rotate(-30 50 60)")
        inner += path("M78 46 Q88 30 100 32", fill="none", stroke="#e6a85a", stroke_width=5, stroke_linecap="round")
        inner += path(rounded_polygon_d(star_points(102, 30, 12, 5, 6), 1), fill="#ffd21c")
    elif kind == "oven":  # an oven mitt that swaps two pieces
        inner = rect(24, 30, 80, 70, 14, fill="#d9d4e6", **o(stroke_width=4))
        inner += rect(34, 52, 60, 38, 6, fill="#ff9a2e", **o(stroke_width=3))
        inner += circle(38, 40, 4, fill=OUTLINE) + circle(52, 40, 4, fill=OUTLINE)
        inner += path("M46 72 L82 72 M74 64 L82 72 L74 80", fill="none", stroke="#ffffff", stroke_width=5,
                      stroke_linecap="round", stroke_linejoin="round")
    elif kind == "five_moves":
        inner = path("M40 46 L40 82 M22 64 L58 64", stroke="#ffffff", stroke_width=12, stroke_linecap="round")
        inner += path("M98 40 L74 40 L72 60 Q96 56 98 74 Q98 94 72 92", fill="none", stroke="#ffffff",
                      stroke_width=10, stroke_linecap="round", stroke_linejoin="round")
    return doc(size, size, body + inner, defs + idefs)


def level_button(state, size=128):
    tones = {"open": ("#ff8fb8", "#d23a7a"), "current": ("#ffe36a", "#e09a10"), "locked": ("#9a90ae", "#5f5672"),
             "passed": ("#7fe36a", "#2f9a3a")}
    top, bottom = tones[state]
    defs = radial("l", [(0, top), (1, bottom)], cx=0.4, cy=0.3)
    body = path(bumpy_circle_d(64, 66, 50, 10, 4), fill=bottom, **o())
    body += path(bumpy_circle_d(64, 62, 50, 10, 4), fill="url(#l)", **o())
    body += ellipse(50, 38, 16, 8, fill="#ffffff", fill_opacity=0.45, transform="rotate(-25 50 38)")
    if state == "locked":  # a small padlock at the foot of the button, clear of the level number
        body += group(small_icon("lock").split(">", 1)[1].rsplit("</svg>", 1)[0],
                      transform="translate(76 78) scale(0.6)")
    return doc(size, size, body, defs)


def spin_wheel(size=512):
    c = size / 2
    body = circle(c, c, c - 6, fill="#ffc83a", **o(stroke_width=8))
    tones = ["#ff6b8a", "#7cc4ff", "#7fe36a", "#d39bff", "#ffe36a", "#ff9a2e", "#5fd6c8", "#ffffff"]
    r = c - 26
    for i, t in enumerate(tones):
        a0, a1 = math.radians(i * 45 - 90 - 22.5), math.radians(i * 45 - 90 + 22.5)
        body += path("M%d %d L%.1f %.1f A%d %d 0 0 1 %.1f %.1f Z" % (
            c, c, c + r * math.cos(a0), c + r * math.sin(a0), r, r, c + r * math.cos(a1), c + r * math.sin(a1)),
            fill=t, stroke=OUTLINE, stroke_width=4)
    for i in range(16):
        a = math.radians(i * 22.5)
        body += circle(c + (c - 16) * math.cos(a), c + (c - 16) * math.sin(a), 6, fill="#fff6e0", **o(stroke_width=2))
    body += circle(c, c, 34, fill="#ff5fa0", **o(stroke_width=6))
    return doc(size, size, body)


# Digits as strokes on a 10 x 16 grid, for numbers drawn into pictures (no font needed).
DIGIT_STROKES = {
    "0": "M5 0 Q10 0 10 8 Q10 16 5 16 Q0 16 0 8 Q0 0 5 0 Z",
    "1": "M2 3 L6 0 L6 16",
    "2": "M0.5 4 Q0.5 0 5 0 Q9.5 0 9.5 4 Q9.5 7 0.5 16 L9.5 16",
    "3": "M0.5 1.5 Q4 -1 7.5 1 Q10 4 4 7.5 Q10.5 8.5 9 13 Q6 17.5 0.5 14.5",
    "5": "M9.5 0 L2 0 L1 7 Q5 5 8 7.5 Q10.5 11 8 14.5 Q4.5 17.5 0.5 14.5",
}


def number_strokes(text, x, y, height):
    """The digits of `text` centred on (x, y), `height` pixels tall, white over a dark outline."""
    k = height / 16.0
    advance = 13 * k
    start = x - (advance * len(text) - 3 * k) / 2
    dark, light = "", ""
    for i, ch in enumerate(text):
        tf = "translate(%.1f %.1f) scale(%.3f)" % (start + i * advance, y - height / 2, k)
        dark += path(DIGIT_STROKES[ch], fill="none", stroke=OUTLINE, stroke_width=round(7 / k, 2),
                     stroke_linecap="round", stroke_linejoin="round", transform=tf)
        light += path(DIGIT_STROKES[ch], fill="none", stroke="#ffffff", stroke_width=round(3.2 / k, 2),
                      stroke_linecap="round", stroke_linejoin="round", transform=tf)
    return dark + light


def embed(picture, x, y, size, rotate, prefix):
    """Places another picture's drawing centred on (x, y) at `size` pixels, turned by `rotate` degrees."""
    import re
    w = float(re.search(r'width="(\d+)"', picture).group(1))
    inner = picture.split(">", 1)[1].rsplit("</svg>", 1)[0]
    inner = re.sub(r'id="([^"]+)"', r'id="%s\1"' % prefix, inner)
    inner = re.sub(r'url\(#([^)]+)\)', r'url(#%s\1)' % prefix, inner)
    k = size / w
    return group(inner, transform="translate(%.1f %.1f) rotate(%.1f) scale(%.3f) translate(%.1f %.1f)"
                 % (x, y, rotate, k, -w / 2, -w / 2))


# The lucky wheel's twelve sectors, clockwise from the top: what each one pays.
WHEEL_SECTORS = ["30", "single", "row", "10", "column", "rainbow_breaker", "20", "oven", "five_moves", "5",
                 "rainbow", "bomb"]


def spin_wheel_12(size=512):
    c = size / 2
    body = circle(c, c, c - 6, fill="#ffc83a", **o(stroke_width=8))
    others = ["#ff6b8a", "#7cc4ff", "#7fe36a", "#d39bff"]
    r = c - 26
    n = 0
    for i, what in enumerate(WHEEL_SECTORS):
        centre = i * 30 - 90
        a0, a1 = math.radians(centre - 15), math.radians(centre + 15)
        if what.isdigit():
            tone = "#ffe36a"
        else:
            tone = others[n % 4]
            n += 1
        body += path("M%d %d L%.1f %.1f A%d %d 0 0 1 %.1f %.1f Z" % (
            c, c, c + r * math.cos(a0), c + r * math.sin(a0), r, r, c + r * math.cos(a1), c + r * math.sin(a1)),
            fill=tone, stroke=OUTLINE, stroke_width=4)
    for i, what in enumerate(WHEEL_SECTORS):
        centre = math.radians(i * 30 - 90)
        turn = i * 30
        if what.isdigit():
            x, y = c + r * 0.8 * math.cos(centre), c + r * 0.8 * math.sin(centre)
            body += group(number_strokes(what, 0, 0, 30), transform="translate(%.1f %.1f) rotate(%d)" % (x, y, turn))
            body += embed(coin(), c + r * 0.55 * math.cos(centre), c + r * 0.55 * math.sin(centre), 44, turn,
                          "w%d" % i)
        else:
            body += embed(booster_icon(what), c + r * 0.68 * math.cos(centre), c + r * 0.68 * math.sin(centre), 72,
                          turn, "w%d" % i)
    for i in range(24):
        a = math.radians(i * 15)
        body += circle(c + (c - 16) * math.cos(a), c + (c - 16) * math.sin(a), 5, fill="#fff6e0", **o(stroke_width=2))
    body += circle(c, c, 34, fill="#ff5fa0", **o(stroke_width=6))
    body += circle(c - 9, c - 10, 9, fill="#ffffff", fill_opacity=0.5)
    return doc(size, size, body)


def spin_pointer():
    body = path("M48 112 L12 30 Q10 8 48 8 Q86 8 84 30 Z", fill="#e3203a", **o(stroke_width=6))
    body += circle(48, 34, 10, fill="#ffffff")
    return doc(96, 120, body)


def gift_box(size=160):
    body = rect(22, 66, 116, 82, 10, fill="#ff6b8a", **o())
    body += rect(14, 48, 132, 26, 8, fill="#ff8fb8", **o(stroke_width=4))
    body += rect(70, 48, 20, 100, 0, fill="#ffd21c", **o(stroke_width=3))
    body += path("M80 48 Q50 10 42 36 Q40 50 80 48 Q120 50 118 36 Q110 10 80 48 Z", fill="#ffd21c", **o(stroke_width=4))
    return doc(size, size, body)


def loading(size=320):
    c = size / 2
    d, b = cookie_body("yellow", "l", 1.6)
    body = group(b, transform="translate(%d %d) translate(-102 -102)" % (c, c))
    for i in range(12):
        a = math.radians(i * 30)
        body += circle(c + 140 * math.cos(a), c + 140 * math.sin(a), 4 + i * 0.8, fill="#fff1c4",
                       fill_opacity=round(0.25 + i * 0.06, 2))
    return doc(size, size, body, d)


def top_bar(w=720, h=180):
    defs = linear("t", [(0, "#6a3fa0"), (1, "#3f2068")])
    body = path("M0 0 L%d 0 L%d %d Q%d %d 0 %d Z" % (w, w, h - 30, w / 2, h + 20, h - 30), fill="url(#t)",
                **o(stroke_width=6))
    body += path("M20 12 L%d 12" % (w - 20), stroke="#ffffff", stroke_opacity=0.2, stroke_width=6,
                 stroke_linecap="round")
    return doc(w, h, body, defs)


def target_panel(w=300, h=150):
    defs = linear("t", [(0, "#fff4e4"), (1, "#f0d2b6")])
    body = rect(5, 5, w - 10, h - 10, 28, fill="url(#t)", **o(stroke_width=6))
    body += rect(16, 14, w - 32, 12, 6, fill="#ffffff", fill_opacity=0.6)
    return doc(w, h, body, defs)


def booster_slot(size=140):
    body = rect(6, 6, size - 12, size - 12, 30, fill="#2b1845", **o(stroke_width=5))
    body += rect(14, 14, size - 28, size - 28, 24, fill="none", stroke="#c9a6f2", stroke_width=3, stroke_opacity=0.5)
    return doc(size, size, body)


def backdrop():
    return doc(16, 16, rect(0, 0, 16, 16, 0, fill="#12081f", fill_opacity=0.75))


CAKES = [  # sponge, cream, icing, fruit
    ("#f3c98b", "#fff4e4", "#ff8fb8", "#e3203a"),
    ("#8a5434", "#f6e2c8", "#5a3019", "#ffd21c"),
    ("#fff0a8", "#ffffff", "#8fd6ff", "#3d8bff"),
    ("#f6b0c8", "#fff4f8", "#b47be8", "#a653e6"),
    ("#c9e89a", "#ffffff", "#7fe36a", "#ff9a2e"),
    ("#ffd08a", "#fff7e0", "#ff9a2e", "#3cc15a"),
]


def cake(n, stage, size=256):
    sponge, cream, icing, fruit = CAKES[(n - 1) % len(CAKES)]
    body = ellipse(128, 226, 108, 18, fill="#e8e0f4", **o())
    tiers = [(200, 190, 56), (150, 150, 46), (108, 110, 38)][:min(stage, 3)]
    y = 220
    for i, (w, _, th) in enumerate(tiers):
        x0 = 128 - w / 2
        top = y - th
        body += rect(x0, top, w, th, 14, fill=sponge, **o())
        body += rect(x0 + 4, top + th * 0.45, w - 8, 7, 3, fill=cream)
        if stage >= 3 or i < len(tiers) - 1:
            drips = "M%d %d " % (x0, top + 14)
            k = int(w // 20)
            for j in range(k):
                xa = x0 + j * w / k
                drips += "Q%d %d %d %d " % (xa + w / k / 2, top + 30 + (j % 2) * 8, xa + w / k, top + 14)
            drips += "L%d %d Q%d %d %d %d L%d %d Q%d %d %d %d Z" % (x0 + w, top + 10, x0 + w, top, x0 + w - 12, top,
                                                                    x0 + 12, top, x0, top, x0, top + 10)
            body += path(drips, fill=icing, stroke=OUTLINE, stroke_width=3, stroke_linejoin="round")
        y = top
    if stage >= 4:
        body += circle(128, y - 14, 16, fill=fruit, **o(stroke_width=4))
        body += path("M128 %d Q136 %d 146 %d" % (y - 28, y - 44, y - 48), fill="none", **o(stroke_width=4))
        body += ellipse(122, y - 20, 5, 3, fill="#ffffff", fill_opacity=0.7)
        for x in (84, 172):
            body += rect(x - 5, y + 2, 10, 30, 3, fill="#7cc4ff", **o(stroke_width=3))
            body += path("M%d %d Q%d %d %d %d Q%d %d %d %d Z" % (x, y - 18, x - 8, y - 4, x, y, x + 8, y - 4, x, y - 18),
                         fill="#ffd21c", stroke="#ff9a2e", stroke_width=2)
    return doc(size, size, body)


def booster_active(size=128):
    defs = radial("g", [(0.55, "#fff3b0", 0), (0.78, "#fff3b0", 0.9), (1, "#ffb347", 0)], cx=0.5, cy=0.5, r=0.5)
    body = circle(64, 64, 64, fill="url(#g)")
    body += circle(64, 64, 52, fill="none", stroke="#ffffff", stroke_width=4, stroke_dasharray="12 10",
                   stroke_opacity=0.9)
    for i in range(4):
        a = math.radians(45 + i * 90)
        body += path(rounded_polygon_d(star_points(64 + 52 * math.cos(a), 64 + 52 * math.sin(a), 10, 3, 4), 1),
                     fill="#ffffff")
    return doc(size, size, body, defs)


def pictures():
    out = {
        "ui/splash_background": splash_background(),
        "ui/map_background": map_background(),
        "backgrounds/play": play_background(),
        "backgrounds/map_sides": map_sides(),
        "ui/loading": loading(),
        "ui/panel": panel(600, 700),
        "ui/popup_panel": panel(620, 760, header=True),
        "ui/panel_small": panel(480, 360),
        "ui/ribbon": ribbon(),
        "ui/turn_phone": turn_phone(),
        "ui/toggle_on": toggle(True),
        "ui/toggle_off": toggle(False),
        "ui/star_gold": star(True),
        "ui/star_grey": star(False),
        "ui/progress_bar_back": bar(False),
        "ui/progress_bar_fill": bar(True),
        "ui/top_bar": top_bar(),
        "ui/target_panel": target_panel(),
        "ui/booster_slot": booster_slot(),
        "ui/coin": coin(),
        "ui/heart": heart(True),
        "ui/heart_empty": heart(False),
        "ui/tick": small_icon("tick"),
        "ui/add": small_icon("add"),
        "ui/lock": small_icon("lock"),
        "ui/spin_wheel": spin_wheel(),
        "ui/spin_wheel_12": spin_wheel_12(),
        "ui/spin_pointer": spin_pointer(),
        "ui/daily_gift": gift_box(),
        "ui/backdrop": backdrop(),
        "effects/booster_active": booster_active(),
    }
    for tone, (top, bottom) in BUTTON_TONES.items():
        out["ui/button_" + tone] = button(top, bottom)
    for kind, tone in (("close", "red"), ("play", "green"), ("home", "blue"), ("retry", "green"),
                       ("settings", "purple"), ("sound_on", "blue"), ("sound_off", "blue"), ("music_on", "blue"),
                       ("music_off", "blue"), ("shop", "yellow"), ("pause", "purple")):
        out["ui/icon_" + kind] = round_button(*BUTTON_TONES[tone], symbol(kind))
    for kind in ("single", "row", "column", "rainbow", "rainbow_breaker", "oven", "five_moves", "bomb"):
        out["ui/booster_" + kind] = booster_icon(kind)
    for state in ("open", "current", "locked", "passed"):
        out["ui/level_" + state] = level_button(state)
    for n in range(1, len(CAKES) + 1):
        for stage in range(1, 5):
            out["Cakes/cake_%d_%d" % (n, stage)] = cake(n, stage)
    return out


__all__ = ["pictures", "silhouette"]
