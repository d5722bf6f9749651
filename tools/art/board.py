# The board's ground: light and dark tiles, the cell mask and the 36 frame pieces around the
# playable area.
from svg import doc, linear, radial, rect, poly, circle, path

CELL = 0.88            # world units per cell; a picture of 128 px spans one unit
PX = 128.0
HALF = CELL / 2
EDGE_OUT = 0.55        # a frame piece sits this far from its tile's centre, towards its side
TILE_PX = CELL * PX


def tile(light):
    top, bottom = ("#6a58a3", "#5a4892") if light else ("#4f3f86", "#443576")
    defs = linear("t", [(0, top), (1, bottom)])
    o = (PX - TILE_PX) / 2
    body = rect(o, o, TILE_PX, TILE_PX, 0, fill="url(#t)", fill_opacity=0.92)
    body += rect(o + 1, o + 1, TILE_PX - 2, TILE_PX - 2, 0, fill="none", stroke="#ffffff", stroke_opacity=0.06,
                 stroke_width=2)
    return doc(128, 128, body, defs)


def mask():
    # The mask marks a playable cell; it only darkens the cell's rim a touch, to give it depth.
    o = (PX - TILE_PX) / 2
    defs = radial("m", [(0.7, "#000000", 0), (1, "#1a0d2a", 0.22)], cx=0.5, cy=0.5, r=0.72)
    return doc(128, 128, rect(o, o, TILE_PX, TILE_PX, 0, fill="url(#m)"), defs)


# Frame pieces. Geometry is worked out for a top piece in tile coordinates (y up, tile centre at
# the origin), then reflected onto the other sides; the first end is the left one.
SIDES = {
    "top": (lambda x, y: (x, y), (0, 1)),
    "bottom": (lambda x, y: (x, -y), (0, -1)),
    "left": (lambda x, y: (-y, -x), (-1, 0)),
    "right": (lambda x, y: (y, -x), (1, 0)),
}
OUTER, INNER = 10 / PX, 5 / PX      # band thickness: the dark outer line and the light inner strip
FILLET = 7 / PX


def _band(first, second, t):
    """Polygons (lists of points) and discs (centre, radius) of a band of thickness t."""
    polys, discs = [], []
    left = -HALF if first != "straight" else -0.5
    right = HALF if second != "straight" else 0.5
    polys.append([(left, HALF), (right, HALF), (right, HALF + t), (left, HALF + t)])
    for end, sign in ((first, -1), (second, 1)):
        cx = sign * HALF
        if end == "corner":          # an outer corner: the band turns round the cell's corner
            discs.append(((cx, HALF), t))
        elif end == "bevel":         # an inner corner: a small fillet where two bands meet
            kx, ky = cx - sign * t, HALF + t
            pts = [(kx, ky)]
            import math
            for i in range(9):
                a = math.radians(90 * i / 8)
                # arc centred at (kx - sign*FILLET, ky + FILLET), from (kx - sign*FILLET, ky) to (kx, ky + FILLET)
                pts.append((kx - sign * FILLET + sign * FILLET * math.sin(a), ky + FILLET - FILLET * math.cos(a)))
            polys.append(pts)
    return polys, discs


def border(side, first, second):
    reflect, (dx, dy) = SIDES[side]
    cx, cy = dx * EDGE_OUT, dy * EDGE_OUT

    def px(p):
        x, y = reflect(*p)
        return 64 + (x - cx) * PX, 64 - (y - cy) * PX

    body = ""
    for t, colour in ((OUTER, "#2a1540"), (INNER, "#f3e6ff")):
        polys, discs = _band(first, second, t)
        for pts in polys:
            body += poly([px(p) for p in pts], fill=colour)
        for centre, r in discs:
            x, y = px(centre)
            body += circle(x, y, r * PX, fill=colour)
    return doc(128, 128, body)


END_WORDS = {
    # side: (first-end words, second-end words) for bevel, straight, corner
    "top": (("left_bevel", "top", "left_corner"), ("right_bevel", "top", "right_corner")),
    "bottom": (("left_bevel", "bottom", "left_corner"), ("right_bevel", "bottom", "right_corner")),
    "left": (("top_bevel", "left", "top_corner"), ("bottom_bevel", "left", "bottom_corner")),
    "right": (("top_bevel", "right", "top_corner"), ("bottom_bevel", "right", "bottom_corner")),
}
KINDS = ("bevel", "straight", "corner")


def pictures():
    out = {"tiles/light_tile": tile(True), "tiles/dark_tile": tile(False), "tiles/mask": mask()}
    for side, (firsts, seconds) in END_WORDS.items():
        for i, first in enumerate(KINDS):
            for j, second in enumerate(KINDS):
                name = "%s_%s_%s" % (side, firsts[i], seconds[j])
                out["tiles/border/" + name] = border(side, first, second)
    return out


__all__ = ["pictures", "path"]
