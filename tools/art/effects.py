# Effect pictures for the explosion and flight templates: crumbs per colour, sparkles, rings,
# the beams of line breakers and puffs of broken obstacles.
import math

from svg import OUTLINE, doc, radial, linear, path, circle, ellipse, rect, poly, star_points, rounded_polygon_d, Rng
from cookies import COLOURS, PALETTE


def crumbs(base, light, seed):
    rng = Rng(seed)
    body = ""
    for i in range(9):
        a = math.radians(i * 40 + rng.range(-12, 12))
        r = rng.range(26, 48)
        x, y, s = 64 + r * math.cos(a), 64 + r * math.sin(a), rng.range(7, 13)
        pts = [(x + s * math.cos(math.radians(k * 120 + rng.range(0, 50))),
                y + s * math.sin(math.radians(k * 120 + rng.range(0, 50)))) for k in range(3)]
        body += path(rounded_polygon_d(pts, 2.5), fill=base if i % 3 else light, stroke=OUTLINE, stroke_width=2.5)
    return doc(128, 128, body)


def sparkle():
    defs = radial("g", [(0, "#ffffff"), (0.3, "#fff6c2", 0.8), (1, "#ffd21c", 0)], cx=0.5, cy=0.5, r=0.5)
    body = circle(64, 64, 40, fill="url(#g)")
    body += path(rounded_polygon_d(star_points(64, 64, 56, 9, 4), 2), fill="#ffffff")
    return doc(128, 128, body, defs)


def star_burst():
    body = ""
    for i in range(8):
        a = math.radians(i * 45)
        x, y = 64 + 44 * math.cos(a), 64 + 44 * math.sin(a)
        body += path(rounded_polygon_d(star_points(x, y, 13, 6), 2), fill="#ffd21c", stroke=OUTLINE, stroke_width=2.5)
    body += path(rounded_polygon_d(star_points(64, 66, 26, 12), 3), fill="#fff2a0", stroke=OUTLINE, stroke_width=3)
    return doc(128, 128, body)


def ring():
    defs = radial("r", [(0.7, "#ffffff", 0), (0.85, "#ffffff", 0.95), (1, "#b8dcff", 0)], cx=0.5, cy=0.5, r=0.5)
    return doc(128, 128, circle(64, 64, 64, fill="url(#r)"), defs)


def beam(vertical):
    defs = linear("b", [(0, "#ffffff", 0), (0.35, "#fff6c2", 0.9), (0.5, "#ffffff"), (0.65, "#fff6c2", 0.9),
                        (1, "#ffffff", 0)], x1=0, y1=0, x2=1 if vertical else 0, y2=0 if vertical else 1)
    w, h = (64, 512) if vertical else (512, 64)
    return doc(w, h, rect(0, 0, w, h, 0, fill="url(#b)"), defs)


def rainbow_beam():
    defs = linear("b", [(i / 5.0, PALETTE[c][0]) for i, c in enumerate(COLOURS)], x1=0, y1=0, x2=1, y2=0)
    defs += linear("fade", [(0, "#ffffff", 0), (0.5, "#ffffff", 1), (1, "#ffffff", 0)])
    body = ('<mask id="m"><rect width="512" height="48" fill="url(#fade)"/></mask>'
            + rect(0, 8, 512, 32, 16, fill="url(#b)", mask="url(#m)"))
    return doc(512, 48, body, defs)


def puff(colour, rim):
    body = ""
    for x, y, r in ((44, 70, 26), (84, 70, 26), (64, 48, 28), (64, 82, 22)):
        body += circle(x, y, r, fill=rim)
    for x, y, r in ((44, 70, 22), (84, 70, 22), (64, 48, 24), (64, 82, 18)):
        body += circle(x, y, r, fill=colour)
    return doc(128, 128, body)


def pictures():
    out = {"effects/sparkle": sparkle(), "effects/star_burst": star_burst(), "effects/ring": ring(),
           "effects/beam_row": beam(False), "effects/beam_column": beam(True), "effects/rainbow_beam": rainbow_beam(),
           "effects/marshmallow_puff": puff("#fff4f8", "#f3bfd2"),
           "effects/chocolate_crumbs": crumbs("#6a3a1e", "#a86a40", 99),
           "effects/waffle_crumbs": crumbs("#e8ad4f", "#f6cf7c", 98),
           "effects/cage_bits": crumbs("#a9adc2", "#f2f4fb", 97)}
    for i, c in enumerate(COLOURS):
        out["effects/crumbs_" + c] = crumbs(PALETTE[c][0], PALETTE[c][1], i + 1)
    return out


__all__ = ["pictures", "ellipse", "poly"]
