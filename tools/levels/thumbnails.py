#!/usr/bin/env python3
"""Draws a thumbnail PNG of every level with Tiled's tmxrasterizer (Debian package `tiled`).

Each level is drawn as the player first sees it: cells the game fills with a random cookie get a
cookie of the level's colours (seeded by the level number, never three in a row), and cells
without a tile (none or pass-through) stay empty. Fixed pieces, obstacles, waffles and cages are
drawn with the game's own pictures, from the level's tileset.

    python3 tools/levels/thumbnails.py [--only 1,31] [--size 160] [--out tools/levels/thumbnails]

With pngquant installed (Debian package `pngquant`) each picture is cut to a 256-colour palette,
about a third of the size, so the committed thumbnails stay small.
"""
import argparse
import json
import os
import random
import shutil
import subprocess
import tempfile

import tiled_form

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "thumbnails")


def prepare(path):
    """The level as a map to draw: absolute picture paths, random cookies dealt, no-tile cells empty."""
    with open(path) as f:
        doc = json.load(f)
    level_dir = os.path.dirname(os.path.abspath(path))
    tiles = doc["tilesets"][0]["tiles"]
    names = {}
    for tile in tiles:
        names[tile["id"] + 1] = tiled_form.tile_name(tile["image"])
        tile["image"] = os.path.normpath(os.path.join(level_dir, tile["image"]))
    value = {name: v for v, name in names.items()}
    props = {p["name"]: p["value"] for p in doc["properties"]}
    cookies = props["cookies"]
    colours = [c for c in tiled_form.COLOURS if cookies.get(c)] if isinstance(cookies, dict) else \
        [c for c, flag in zip(tiled_form.COLOURS, cookies.split(",")) if flag.strip() == "1"]
    width = doc["width"]
    layers = {layer["name"]: layer["data"] for layer in doc["layers"]}
    board = layers["tile_layer"]
    for k, v in enumerate(board):
        if names.get(v) in ("none_tile", "pass_through_tile"):
            board[k] = 0
    items = layers["item_layer"]
    rng = random.Random(int(os.path.splitext(os.path.basename(path))[0]))
    for k, v in enumerate(items):
        if names.get(v) != "random_item":
            continue
        if not board[k]:
            items[k] = 0
            continue
        r, c = divmod(k, width)

        def makes_run(colour):
            v2 = value[colour]
            left = c >= 2 and items[k - 1] == v2 and items[k - 2] == v2
            up = r >= 2 and items[k - width] == v2 and items[k - 2 * width] == v2
            return left or up

        choices = [colour for colour in colours if not makes_run(colour)] or colours
        items[k] = value[rng.choice(choices)]
    return doc


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--only", help="comma list of level numbers")
    parser.add_argument("--size", type=int, default=160, help="the thumbnail fits a square of this many pixels")
    parser.add_argument("--out", default=OUT)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    numbers = [int(x) for x in args.only.split(",")] if args.only else range(1, 101)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    with tempfile.TemporaryDirectory() as work:
        env.setdefault("XDG_RUNTIME_DIR", work)
        for n in numbers:
            source = os.path.join(tiled_form.LEVELS, f"{n}.json")
            drawn = os.path.join(work, f"{n}.json")
            with open(drawn, "w") as f:
                json.dump(prepare(source), f)
            png = os.path.join(args.out, f"{n}.png")
            subprocess.run(["tmxrasterizer", "--size", str(args.size), drawn, png], check=True, env=env,
                           stderr=subprocess.DEVNULL)
            if shutil.which("pngquant"):
                subprocess.run(["pngquant", "--force", "--quality", "70-95", "--speed", "1", "--output", png, png],
                               check=True)
    print(f"drew {len(numbers)} thumbnails in {args.out}")


if __name__ == "__main__":
    main()
