# The tutorial's pictures: the pointing hand, the drag chevron, the glowing frame around the
# cut-out and the speech bubble for the step's words.
from svg import OUTLINE, o, doc, linear, path, rect, ellipse


def hand(w=120, h=150):
    # A glove-white hand pointing straight down, its fingertip at the bottom centre.
    defs = linear("g", [(0, "#ffffff"), (1, "#e6dcf2")])
    palm = ("M34 12 Q34 4 46 4 L80 4 Q92 4 92 14 L94 56 Q106 52 108 64 L106 80 Q104 92 94 98 "
            "L74 108 L72 138 Q70 148 60 148 Q50 148 48 138 L46 108 L30 96 Q16 84 18 66 L22 40 Q24 30 34 30 Z")
    body = ellipse(60, 146, 18, 4, fill="#000000", fill_opacity=0.18)
    body += path(palm, fill="url(#g)", **o(stroke_width=6))
    # The folded fingers and the cuff.
    body += path("M48 60 Q52 70 58 60 M62 62 Q68 72 74 62 M78 62 Q84 72 90 64", fill="none",
                 stroke="#b8a6cf", stroke_width=4, stroke_linecap="round")
    body += rect(30, 4, 64, 22, 10, fill="#ff6b8a", **o(stroke_width=5))
    body += rect(38, 8, 46, 6, 3, fill="#ffffff", fill_opacity=0.45)
    body += ellipse(54, 128, 5, 8, fill="#ffffff", fill_opacity=0.7)
    return doc(w, h, body, defs)


def chevron(w=96, h=64):
    # Two stacked chevrons pointing right: the way to drag.
    defs = linear("c", [(0, "#fff3a6"), (1, "#ffc21c")], x2=1, y2=0)
    body = ""
    for dx, alpha in ((0, 0.55), (34, 1)):
        d = "M%d 8 L%d 32 L%d 56 L%d 56 L%d 32 L%d 8 Z" % (6 + dx, 34 + dx, 6 + dx, 24 + dx, 52 + dx, 24 + dx)
        body += path(d, fill="url(#c)", fill_opacity=alpha, **o(stroke_width=4))
    return doc(w, h, body, defs)


def ring(w=200, h=300):
    # A soft glowing frame; stretched over the cut-out, its inside stays clear.
    body = rect(8, 8, w - 16, h - 16, 26, fill="none", stroke="#ffe27a", stroke_width=14, stroke_opacity=0.35)
    body += rect(12, 12, w - 24, h - 24, 22, fill="none", stroke="#fff6c8", stroke_width=6)
    body += rect(12, 12, w - 24, h - 24, 22, fill="none", stroke=OUTLINE, stroke_width=2, stroke_opacity=0.5)
    return doc(w, h, body)


def bubble(w=560, h=220):
    # A cream speech card with a purple rim.
    defs = linear("b", [(0, "#fff8ec"), (1, "#f6e2c8")])
    body = rect(6, 6, w - 12, h - 12, 36, fill="url(#b)", **o(stroke_width=7))
    body += rect(18, 16, w - 36, 14, 7, fill="#ffffff", fill_opacity=0.6)
    body += rect(14, 14, w - 28, h - 28, 30, fill="none", stroke="#b48ae0", stroke_width=4, stroke_opacity=0.8)
    return doc(w, h, body, defs)


def dim(size=64):
    # The mask's see-through shade, stretched over everything but the cut-out.
    return doc(size, size, rect(0, 0, size, size, 0, fill="#12061f", fill_opacity=0.72))


def pictures():
    return {
        "ui/tutorial_dim": dim(),
        "ui/tutorial_hand": hand(),
        "ui/tutorial_chevron": chevron(),
        "ui/tutorial_ring": ring(),
        "ui/tutorial_bubble": bubble(),
    }
