#!/usr/bin/env python3
"""Checks the shape generator's refill test against the rules core: no cell it calls refilled is dead.

    python3 tools/levels/refill_agree.py --tool build/tools/level/crumble-level [--shapes 600]

Draws shapes of every family as shapes.py does, writes each as a level of plain cookies and asks
`crumble-level validate` (which drops and refills on the core) which cells are never refilled.
shapes.fed may be stricter than the core, turning a good shape down; it must never call a cell
refilled that the core leaves empty, or a generated level gets a hole that stays. Exit 1 if it does.
"""
import argparse
import json
import os
import random
import re
import subprocess
import sys
import tempfile

import shapes

# The tiles a shape uses, by their ids in the game's tileset (a Tiled gid is the id plus one).
TILE_GID = {".": 1, ":": 5, "_": 0}


def level(rows):
    return {"width": len(rows[0]), "height": len(rows),
            "tilesets": [{"tiles": {"0": {"image": "tiles/light_tile.png"}, "1": {"image": "items/random_item.png"},
                                    "4": {"image": "tiles/pass_through_tile.png"}}}],
            "layers": [{"name": "tile_layer", "data": [TILE_GID[c] for r in rows for c in r]},
                       {"name": "item_layer", "data": [2 if c == "." else 0 for r in rows for c in r]}],
            "properties": {"cookies": "1,1,1,1,0,0", "cookies_weight": "10,10,10,10,0,0", "moves": "20",
                           "target_1": "2,15,1", "target_2": "0,0", "target_3": "0,0", "target_4": "0,0",
                           "score_1_star": "1000", "score_2_star": "2000", "score_3_star": "3000", "cake": "1",
                           "target_text": "15 blue"}}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", required=True, help="path to the built crumble-level")
    parser.add_argument("--shapes", type=int, default=600)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    claimed = {}
    with tempfile.TemporaryDirectory() as work:
        for n in range(args.shapes):
            family = shapes.FAMILIES[n % len(shapes.FAMILIES)]
            rows = shapes.draw(rng, rng.randint(7, 9), rng.randint(7, 9), family)
            if not rows:
                continue
            path = os.path.join(work, f"{n}.json")
            with open(path, "w") as f:
                json.dump(level(rows), f)
            ok = shapes.fed(rows)
            claimed[path] = (family, rows, {(i, j) for i, r in enumerate(rows) for j, c in enumerate(r)
                                            if c == "." and ok[i][j]})
        out = subprocess.run([args.tool, "validate"] + list(claimed), capture_output=True, text=True).stdout
    wrong, other = [], []
    for line in out.splitlines():
        if not line.startswith("error "):
            continue
        m = re.match(r"error (\S+): tile_layer cell \(row (\d+), column (\d+)\) is never refilled", line)
        if not m:
            other.append(line)
            continue
        family, rows, fed = claimed[m.group(1)]
        cell = (int(m.group(2)), int(m.group(3)))
        if cell in fed:
            wrong.append((family, rows, cell))
    for line in other:
        print(line)
    for family, rows, cell in wrong[:5]:
        print(f"{family}: shapes.fed calls cell {cell} refilled, the core never refills it")
        print("\n".join(rows) + "\n")
    print(f"{len(claimed)} shapes, {len(wrong)} cells shapes.fed wrongly calls refilled")
    return 1 if wrong or other else 0


if __name__ == "__main__":
    sys.exit(main())
