#!/usr/bin/env python3
"""Writes the installed web app's icon as SVG, made of the game's own cookie pictures.

Usage: make-icon.py PICTURES_FOLDER OUT.svg [--maskable]
  --maskable: the backdrop fills the whole square and the cookies keep to its middle, as
  launchers that cut icons into circles or squircles expect.
"""
import re
import sys
from pathlib import Path

BACKDROP_TOP = "#4a2f73"
BACKDROP_BOTTOM = "#1a1426"

# (picture, centre x, centre y, size) on a 100 x 100 square, the front one last.
COOKIES = [
    ("cookies/blue.svg", 30, 62, 40),
    ("cookies/yellow.svg", 70, 62, 40),
    ("cookies/red.svg", 50, 44, 56),
]


def nested(svg_text, prefix, x, y, size):
    """One picture as an inner <svg> placed at x, y; its ids renamed so pictures do not share them."""
    body = re.sub(r"<\?xml[^>]*>", "", svg_text).strip()
    body = re.sub(r'\bid="', f'id="{prefix}', body)
    body = re.sub(r"url\(#", f"url(#{prefix}", body)
    body = re.sub(r'href="#', f'href="#{prefix}', body)
    # The outer element keeps its viewBox; its own size gives way to the placement here.
    body = re.sub(r'^<svg\b([^>]*?)\swidth="[^"]*"', r"<svg\1", body, count=1)
    body = re.sub(r'^<svg\b([^>]*?)\sheight="[^"]*"', r"<svg\1", body, count=1)
    return body.replace("<svg", f'<svg x="{x:g}" y="{y:g}" width="{size:g}" height="{size:g}"', 1)


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    maskable = "--maskable" in sys.argv
    if len(args) != 2:
        sys.exit(__doc__)
    pictures, out = Path(args[0]), Path(args[1])
    # A maskable icon's safe zone is the middle 80 % circle: the group shrinks to fit it.
    scale = 0.72 if maskable else 0.9
    offset = 50 * (1 - scale)
    parts = []
    for n, (name, cx, cy, size) in enumerate(COOKIES):
        text = (pictures / name).read_text()
        parts.append(nested(text, f"c{n}", cx - size / 2, cy - size / 2, size))
    corner = 0 if maskable else 18
    svg = (
        '<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 100 100">'
        '<defs><linearGradient id="backdrop" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="{BACKDROP_TOP}"/><stop offset="1" stop-color="{BACKDROP_BOTTOM}"/>'
        "</linearGradient></defs>"
        f'<rect width="100" height="100" rx="{corner}" fill="url(#backdrop)"/>'
        f'<g transform="translate({offset:g} {offset:g}) scale({scale:g})">{"".join(parts)}</g>'
        "</svg>\n"
    )
    out.write_text(svg)


if __name__ == "__main__":
    main()
