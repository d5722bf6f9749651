# Small helpers for writing our SVG pictures: documents, gradients, shapes and paths.
import math

OUTLINE = "#2a1233"  # the dark line around every piece, so it reads on light and dark tiles


def o(**kw):
    # A shape's attributes with the round dark outline added where the caller gave none.
    kw.setdefault("stroke", OUTLINE)
    kw.setdefault("stroke_width", 5)
    kw.setdefault("stroke_linejoin", "round")
    kw.setdefault("stroke_linecap", "round")
    return kw


def fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def doc(w, h, body, defs=""):
    d = "<defs>%s</defs>" % defs if defs else ""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s%s</svg>\n'
            % (w, h, w, h, d, body))


def radial(gid, stops, cx=0.38, cy=0.32, r=0.75):
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (o, c, (' stop-opacity="%s"' % a) if a != 1 else "")
                for o, c, a in [(x + (1,))[:3] if len(x) == 2 else x for x in stops])
    return '<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>' % (gid, cx, cy, r, s)


def linear(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (o, c, (' stop-opacity="%s"' % a) if a != 1 else "")
                for o, c, a in [(x + (1,))[:3] if len(x) == 2 else x for x in stops])
    return '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>' % (gid, x1, y1, x2, y2, s)


def poly(points, **attrs):
    return '<polygon points="%s"%s/>' % (" ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points), a(attrs))


def path(d, **attrs):
    return '<path d="%s"%s/>' % (d, a(attrs))


def circle(cx, cy, r, **attrs):
    return '<circle cx="%s" cy="%s" r="%s"%s/>' % (fmt(cx), fmt(cy), fmt(r), a(attrs))


def ellipse(cx, cy, rx, ry, **attrs):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), a(attrs))


def rect(x, y, w, h, rx=0, **attrs):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s"%s/>' % (fmt(x), fmt(y), fmt(w), fmt(h), fmt(rx), a(attrs))


def line(x1, y1, x2, y2, **attrs):
    return '<line x1="%s" y1="%s" x2="%s" y2="%s"%s/>' % (fmt(x1), fmt(y1), fmt(x2), fmt(y2), a(attrs))


def group(body, **attrs):
    return "<g%s>%s</g>" % (a(attrs), body)


def a(attrs):
    return "".join(' %s="%s"' % (k.rstrip("_").replace("_", "-"), v) for k, v in attrs.items())


def polyline_d(points, closed=True):
    d = "M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in points)
    return d + (" Z" if closed else "")


def rounded_polygon_d(points, radius):
    """A closed path through the points with each corner rounded by a quadratic curve."""
    n = len(points)
    out = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        d1, d2 = _toward(p1, p0, radius), _toward(p1, p2, radius)
        out.append(("M" if i == 0 else "L") + "%s %s Q%s %s %s %s" % (fmt(d1[0]), fmt(d1[1]), fmt(p1[0]), fmt(p1[1]),
                                                                    fmt(d2[0]), fmt(d2[1])))
    return " ".join(out) + " Z"


def _toward(p, q, dist):
    dx, dy = q[0] - p[0], q[1] - p[1]
    length = math.hypot(dx, dy) or 1
    t = min(dist, length / 2) / length
    return p[0] + dx * t, p[1] + dy * t


def star_points(cx, cy, outer, inner, n=5, turn=-90):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        ang = math.radians(turn + i * 180.0 / n)
        pts.append((cx + r * math.cos(ang), cy + r * math.sin(ang)))
    return pts


def heart_d(cx, cy, s):
    """A heart of about 2s wide, centred on (cx, cy)."""
    def p(x, y):
        return "%s %s" % (fmt(cx + x * s), fmt(cy + y * s))
    return ("M%s C%s %s %s C%s %s %s C%s %s %s C%s %s %s Z" %
            (p(0, 0.95), p(-0.35, 0.62), p(-1.0, 0.25), p(-1.0, -0.28), p(-1.0, -0.78), p(-0.45, -1.02),
             p(0, -0.58), p(0.45, -1.02), p(1.0, -0.78), p(1.0, -0.28), p(1.0, 0.25), p(0.35, 0.62), p(0, 0.95)))


def bumpy_circle_d(cx, cy, r, bumps, depth, steps=96):
    pts = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        rr = r + depth * math.cos(bumps * t)
        pts.append((cx + rr * math.cos(t), cy + rr * math.sin(t)))
    return polyline_d(pts)


def lerp_color(c1, c2, t):
    a1 = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    a2 = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % round(x + (y - x) * t) for x, y in zip(a1, a2))


class Rng:
    """A tiny fixed-seed generator, so the written files never change between runs."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2.0 ** 32

    def range(self, lo, hi):
        return lo + (hi - lo) * self.next()
