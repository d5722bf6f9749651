#!/usr/bin/env python3
"""Prints how varied the levels are: board masks, plain rectangles, sizes, rare targets, mechanics per level.

    python3 tools/levels/variety.py [--first 1 --last 100] [--json]

A board's mask is which of its cells hold a tile and which let pieces through (its size included):
two levels with one mask look alike whatever their obstacles. Rare targets are counted over
levels 21-100, the stretch after the lessons, where each should come back often enough to be met.
A plain rectangle is a board with no cell missing (pass-through tiles or not).
"""
import argparse
import collections
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
LEVELS = os.path.join(ROOT, "assets", "levels")

# Target numbers of the level files (crumble-level kinds --json, "targets").
TARGETS = {1: "score", 2: "cookie", 3: "marshmallow", 4: "waffle", 5: "collectible", 6: "striped cookie",
           7: "bomb", 8: "X cookie", 9: "cage", 10: "rainbow", 11: "gingerbread", 12: "chocolate", 13: "rock candy"}
RARE = ("rainbow", "bomb", "X cookie", "score", "exit on a node")


def read(n):
    with open(os.path.join(LEVELS, f"{n}.json")) as f:
        doc = json.load(f)
    names = {}
    for ts in doc["tilesets"]:
        for t in ts.get("tiles", []):
            names[ts.get("firstgid", 1) + t["id"]] = os.path.splitext(os.path.basename(t["image"]))[0]
    layers = {layer["name"]: layer["data"] for layer in doc["layers"]}
    props = doc["properties"]
    props = {p["name"]: p["value"] for p in props} if isinstance(props, list) else props
    return doc["width"], doc["height"], layers, props, names


def facts(n):
    w, h, layers, props, names = read(n)
    tiles = [names.get(v, "") for v in layers["tile_layer"]]
    mask = "/".join("".join("." if t in ("light_tile", "dark_tile") else ":" if t == "pass_through_tile" else "_"
                            for t in tiles[i * w:(i + 1) * w]) for i in range(h))
    targets = set()
    for k in range(1, 5):
        t = props.get(f"target_{k}")
        kind = t.get("type") if isinstance(t, dict) else int(str(t).split(",")[0]) if t else 0
        if kind in TARGETS:
            targets.add(TARGETS[kind])
    if props.get("collectible_collect_node_marker") not in (None, ""):
        targets.add("exit on a node")
    items = [names.get(v, "") for v in layers.get("item_layer", [])]
    mechanics = set()
    if any(layers.get("waffle_layer", [])):
        mechanics.add("waffle")
    if any(layers.get("cage_layer", [])):
        mechanics.add("cage")
    if ":" in mask:
        mechanics.add("pass-through")
    for name in items:
        for part, what in (("marshmallow", "marshmallow"), ("chocolate", "chocolate"), ("rock_candy", "rock candy"),
                           ("collectible", "collectible")):
            if part in name:
                mechanics.add(what)
    if props.get("gingerbread_generate_marker") not in (None, ""):
        mechanics.add("gingerbread")
    mechanics |= targets - {"cookie", "score"}
    obstacle = bool(mechanics & {"waffle", "cage", "marshmallow", "chocolate", "rock candy", "collectible",
                                 "gingerbread"}) or props.get("marshmallow_more_than_target") not in (None, "")
    return {"mask": f"{w}x{h}:{mask}", "size": f"{w}x{h}", "rect": "_" not in mask, "targets": targets,
            "mechanics": sorted(mechanics), "obstacle": obstacle}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--first", type=int, default=1)
    parser.add_argument("--last", type=int, default=100)
    parser.add_argument("--json", action="store_true")
    args = parser.parse_args()
    levels = {n: facts(n) for n in range(args.first, args.last + 1)}
    masks = collections.Counter(f["mask"] for f in levels.values())
    sizes = collections.Counter(f["size"] for f in levels.values())
    rare = {r: [n for n, f in levels.items() if n >= 21 and r in f["targets"]] for r in RARE}
    per_level = collections.Counter(len(f["mechanics"]) for f in levels.values())
    bare = [n for n, f in levels.items() if n > 6 and not f["obstacle"]]
    out = {"levels": len(levels), "distinctMasks": len(masks), "rectangles": sum(f["rect"] for f in levels.values()),
           "largestMaskShare": masks.most_common(1)[0][1], "sizes": dict(sizes.most_common()),
           "rareTargets21to100": {r: len(v) for r, v in rare.items()}, "rareLevels": rare,
           "mechanicsPerLevel": dict(sorted(per_level.items())), "noObstacleOrSpawner": bare}
    if args.json:
        print(json.dumps(out, indent=1))
        return
    print(f"levels {args.first}-{args.last}: {out['distinctMasks']} distinct masks (the most used one on "
          f"{out['largestMaskShare']}), {out['rectangles']} plain rectangles")
    print("sizes: " + ", ".join(f"{s} {c}" for s, c in sizes.most_common()))
    print("rare targets in 21-100: " + ", ".join(f"{r} {len(v)} ({', '.join(map(str, v))})" for r, v in rare.items()))
    print("mechanics per level: " + ", ".join(f"{k}: {v} levels" for k, v in sorted(per_level.items())))
    print("after the tutorials, no obstacle or spawner: " + (", ".join(map(str, bare)) or "none"))


if __name__ == "__main__":
    main()
