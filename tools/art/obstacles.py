# Board obstacles: chocolate by layers, marshmallow, rock candy and gingerbread men per colour,
# waffles, the cage and the collectible exit box.
import math

from svg import OUTLINE, doc, radial, linear, poly, path, circle, ellipse, rect, line, group, rounded_polygon_d
from cookies import COLOURS, PALETTE, silhouette


def chocolate(layers):
    side = 4 + 5 * layers          # the visible thickness shrinks as layers are broken off
    top_h = 76
    height = top_h + side
    x0, w = 14, 100
    y0 = 64 - height / 2
    defs = linear("top", [(0, "#8b5434"), (1, "#5b3019")])
    defs += linear("side", [(0, "#4a2512"), (1, "#2e160a")])
    body = rect(x0, y0, w, height, 12, fill="url(#side)", stroke=OUTLINE, stroke_width=5)
    for i in range(1, layers):      # a groove between stacked layers
        y = y0 + top_h + side * i / layers
        body += line(x0 + 4, y, x0 + w - 4, y, stroke="#1c0c04", stroke_width=1.6, stroke_opacity=0.8)
    body += rect(x0, y0, w, top_h, 12, fill="url(#top)", stroke=OUTLINE, stroke_width=4)
    # segments of the bar
    seg = (w - 16) / 3
    sh = (top_h - 16) / 3
    for i in range(3):
        for j in range(3):
            sx, sy = x0 + 8 + i * seg, y0 + 8 + j * sh
            body += rect(sx + 1.5, sy + 1.5, seg - 3, sh - 3, 4, fill="#7a4628", stroke="#3a1c0c", stroke_width=1.5)
            body += rect(sx + 3.5, sy + 3, seg - 8, 3.5, 1.7, fill="#c08a62", fill_opacity=0.7)
    body += ellipse(40, y0 + 10, 18, 4, fill="#ffffff", fill_opacity=0.25)
    k = 0.8 + 0.04 * layers  # fewer layers, a smaller slab
    return doc(128, 128, group(body, transform="translate(64 64) scale(%s) translate(-64 -64)" % k), defs)


def marshmallow():
    defs = linear("side", [(0, "#ffe9f1"), (1, "#f3bfd2")], x1=0, y1=0, x2=1, y2=0)
    defs += radial("top", [(0, "#ffffff"), (1, "#ffe3ee")], cx=0.4, cy=0.4, r=0.7)
    body = path("M18 44 Q18 30 64 30 Q110 30 110 44 L112 96 Q112 114 64 114 Q16 114 16 96 Z",
                fill="url(#side)", stroke=OUTLINE, stroke_width=5, stroke_linejoin="round")
    body += ellipse(64, 42, 46, 20, fill="url(#top)", stroke=OUTLINE, stroke_width=4)
    body += path("M40 42 Q64 28 88 42 Q64 54 48 44", fill="none", stroke="#ff9fc0", stroke_width=4,
                 stroke_linecap="round", stroke_opacity=0.8)
    body += path("M30 64 Q30 96 48 104", fill="none", stroke="#ffffff", stroke_width=6, stroke_linecap="round",
                 stroke_opacity=0.7)
    return doc(128, 128, body, defs)


def emblem(colour, cx, cy, size, tone=0):
    """The colour's own cookie shape in miniature, so coloured obstacles read without colour."""
    s = size / 128.0
    d = silhouette(colour, cx, cy, s)
    return (path(d, fill=PALETTE[colour][tone], stroke=OUTLINE, stroke_width=3, stroke_linejoin="round") +
            path(d, fill="#ffffff", fill_opacity=0.25, transform="translate(-1 -1)"))


def rock_candy(colour):
    base, light, dark = PALETTE[colour][:3] if colour else ("#b9c8e6", "#f2f7ff", "#7186ad")
    defs = linear("c", [(0, light), (0.5, base), (1, dark)], x1=0, y1=0, x2=1, y2=1)
    shards = [
        [(22, 112), (14, 62), (34, 38), (48, 112)],
        [(40, 112), (44, 24), (64, 8), (80, 26), (86, 112)],
        [(78, 112), (92, 40), (114, 58), (108, 112)],
    ]
    body = rect(12, 104, 104, 16, 8, fill="#8f86a6", stroke=OUTLINE, stroke_width=4)
    for pts in shards:
        body += poly(pts, fill="url(#c)", stroke=OUTLINE, stroke_width=4.5, stroke_linejoin="round")
    # facets: light edges on the left of each shard, shade on the right
    body += poly([(44, 24), (64, 8), (62, 60), (48, 100)], fill="#ffffff", fill_opacity=0.3)
    body += poly([(64, 8), (80, 26), (86, 112), (62, 60)], fill="#000000", fill_opacity=0.12)
    body += poly([(14, 62), (34, 38), (30, 100)], fill="#ffffff", fill_opacity=0.28)
    body += poly([(92, 40), (114, 58), (100, 70)], fill="#ffffff", fill_opacity=0.28)
    body += line(50, 30, 46, 70, stroke="#ffffff", stroke_width=3, stroke_linecap="round", stroke_opacity=0.8)
    if colour:
        body += emblem(colour, 64, 78, 40, tone=1)
    return doc(128, 128, body, defs)


def gingerbread(colour):
    defs = radial("g", [(0, "#e0a062"), (0.6, "#b86a2c"), (1, "#7d4217")], cx=0.4, cy=0.3, r=0.8)
    limbs = [((64, 56), (22, 46)), ((64, 56), (106, 46)), ((64, 60), (38, 112)), ((64, 60), (90, 112)),
             ((64, 40), (64, 80))]
    body = ""
    for w, colour_ in ((34, OUTLINE), (26, "url(#g)")):
        for (x1, y1), (x2, y2) in limbs:
            body += line(x1, y1, x2, y2, stroke=colour_, stroke_width=w, stroke_linecap="round")
        body += circle(64, 30, 22 + (w - 26) / 2, fill=colour_)
        body += ellipse(64, 66, 21 + (w - 26) / 2, 24 + (w - 26) / 2, fill=colour_)
    # icing: wavy cuffs, face
    for x, y, ang in ((26, 47, 80), (102, 47, 100), (41, 104, 20), (87, 104, 160)):
        body += path("M-8 0 Q-4 -4 0 0 Q4 4 8 0", fill="none", stroke="#ffffff", stroke_width=3,
                     stroke_linecap="round", transform="translate(%d %d) rotate(%d)" % (x, y, ang))
    body += circle(56, 26, 3.4, fill=OUTLINE) + circle(72, 26, 3.4, fill=OUTLINE)
    body += path("M55 36 Q64 44 73 36", fill="none", stroke="#ffffff", stroke_width=3, stroke_linecap="round")
    if colour:
        body += emblem(colour, 64, 62, 26) + emblem(colour, 64, 86, 18)
    else:
        body += circle(64, 60, 5, fill="#ffffff", stroke=OUTLINE, stroke_width=2)
        body += circle(64, 78, 5, fill="#ffffff", stroke=OUTLINE, stroke_width=2)
    body += ellipse(52, 20, 8, 4, fill="#ffffff", fill_opacity=0.35, transform="rotate(-25 52 20)")
    return doc(128, 128, body, defs)


def waffle(layers):
    tones = {1: ("#f6cf7c", "#d9a043"), 2: ("#e8ad4f", "#b97a24"), 3: ("#c9832c", "#8f5514")}
    top, pocket = tones[layers]
    defs = linear("w", [(0, top), (1, pocket)])
    x0, size = 9, 110
    body = ""
    for i in range(layers - 1, 0, -1):  # thicker stacks show their edges below
        body += rect(x0, x0 + 4 * i, size, size - 4 * i, 12, fill=pocket, stroke="#5a3208", stroke_width=2)
    body += rect(x0, x0, size, size - 4 * (layers - 1), 12, fill="url(#w)", stroke="#5a3208", stroke_width=3)
    inner = size - 4 * (layers - 1)
    step = (inner - 12) / 4.0
    for i in range(4):
        for j in range(4):
            body += rect(x0 + 7 + i * step + 2, x0 + 7 + j * step + 2, step - 5, step - 5, 3, fill=pocket,
                         fill_opacity=0.85)
            body += rect(x0 + 7 + i * step + 2, x0 + 7 + j * step + 2, step - 5, 2.5, 1, fill="#000000",
                         fill_opacity=0.15)
    return doc(128, 128, body, defs)


def cage():
    defs = linear("bar", [(0, "#f2f4fb"), (0.5, "#a9adc2"), (1, "#6c6f86")], x1=0, y1=0, x2=1, y2=0)
    defs += linear("hbar", [(0, "#f2f4fb"), (0.5, "#a9adc2"), (1, "#6c6f86")])
    body = ""
    for x in (36, 64, 92):
        body += rect(x - 5, 10, 10, 108, 4, fill="url(#bar)", stroke=OUTLINE, stroke_width=2.5)
    for y in (38, 90):
        body += rect(10, y - 5, 108, 10, 4, fill="url(#hbar)", stroke=OUTLINE, stroke_width=2.5)
    body += rect(8, 8, 112, 112, 14, fill="none", stroke=OUTLINE, stroke_width=11)
    body += rect(8, 8, 112, 112, 14, fill="none", stroke="url(#bar)", stroke_width=7)
    for x, y in ((14, 14), (114, 14), (14, 114), (114, 114)):
        body += circle(x, y, 5, fill="#d8dbe8", stroke=OUTLINE, stroke_width=2)
    return doc(128, 128, body, defs)


def collectible_box():
    # Drawn below the exit cell: the cell's lower edge is at y = 33 in this picture.
    defs = linear("box", [(0, "#ffb45c"), (1, "#d46d1c")])
    body = poly([(24, 44), (104, 44), (96, 100), (32, 100)], fill="url(#box)", stroke=OUTLINE, stroke_width=5,
                stroke_linejoin="round")
    body += rect(18, 36, 92, 14, 6, fill="#ffd08a", stroke=OUTLINE, stroke_width=4)
    for x in (44, 64, 84):
        body += line(x, 54, x - (x - 64) * 0.1, 94, stroke="#8a4210", stroke_width=3, stroke_opacity=0.6)
    body += poly([(64, 92), (48, 70), (58, 70), (58, 54), (70, 54), (70, 70), (80, 70)], fill="#ffffff",
                 stroke=OUTLINE, stroke_width=3, stroke_linejoin="round")
    return doc(128, 128, body, defs)


def pictures():
    out = {}
    for n in range(1, 7):
        out["items/chocolate_%d" % n] = chocolate(n)
        out["items/rock_candy_%d" % n] = rock_candy(COLOURS[n - 1])
        out["items/gingerbread_%d" % n] = gingerbread(COLOURS[n - 1])
    out["items/rock_candy_generic"] = rock_candy(None)
    out["items/gingerbread_generic"] = gingerbread(None)
    out["items/marshmallow"] = marshmallow()
    for n in range(1, 4):
        out["items/waffle_%d" % n] = waffle(n)
    out["items/cage_1"] = cage()
    out["items/collectible_box"] = collectible_box()
    return out


__all__ = ["pictures", "emblem", "math", "group", "rounded_polygon_d"]
