#!/usr/bin/env python3
"""Keeps the level editor's files in step with the game's kind table (standard library only).

The Tiled project's lists of target types and colours and the tileset folder's pictures (one
per tile, an item kind's leading to the picture its template shows) are written from
`crumble-level kinds --json` (see kinds.py), never by hand:

    python3 tools/levels/sync_editor.py           # rewrite what differs
    python3 tools/levels/sync_editor.py --check   # say what differs; exit 1 if anything does
"""
import argparse
import copy
import json
import os
import sys

import kinds

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
PROJECT = os.path.join(ASSETS, "levels", "crumble-levels.tiled-project")
TILESET = os.path.join(ASSETS, "levels", "tileset")


def project_text(text):
    """The project document with its target and colour lists taken from the kind table."""
    doc = json.loads(text)
    colours = list(kinds.colours())
    for t in doc["propertyTypes"]:
        if t["name"] == "TargetType":
            t["values"] = list(kinds.table()["targets"])
        elif t["name"] == "Colour":
            t["values"] = ["none"] + colours
        elif t["name"] in ("Colours", "ColourWeights"):
            model = t["members"][0] if t["members"] else None
            members = []
            for name in colours:
                m = copy.deepcopy(model)
                m["name"] = name
                members.append(m)
            t["members"] = members
    return json.dumps(doc, indent=4) + "\n"


def item_links():
    """Tileset picture name -> link target, for every item kind that has a template."""
    links = {}
    for kind in kinds.table()["kinds"]:
        if not kind["template"]:
            continue
        with open(os.path.join(ASSETS, kind["template"] + ".json"), encoding="utf-8") as f:
            image = (json.load(f).get("sprite") or {}).get("image")
        if image:
            links[kind["name"] + ".svg"] = "../../pictures/" + image + ".svg"
    return links


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only say what differs")
    args = parser.parse_args()
    differs = []

    with open(PROJECT, encoding="utf-8") as f:
        old = f.read()
    new = project_text(old)
    if new != old:
        differs.append("the Tiled project's target or colour lists")
        if not args.check:
            with open(PROJECT, "w", encoding="utf-8") as f:
                f.write(new)

    for name, target in sorted(item_links().items()):
        path = os.path.join(TILESET, name)
        if os.path.islink(path) and os.readlink(path) == target:
            continue
        differs.append("tileset/%s (should lead to %s)" % (name, target))
        if not args.check:
            if os.path.lexists(path):
                os.remove(path)
            os.symlink(target, path)
    wanted = {n + ".svg" for n in kinds.tile_names()}
    present = {f for f in os.listdir(TILESET) if f.endswith(".svg")}
    for name in sorted(wanted - present - set(item_links())):
        differs.append("tileset/%s is missing (draw it: it is a tile without an item template)" % name)
    for name in sorted(present - wanted):
        differs.append("tileset/%s is no tile of the game's tileset" % name)

    for d in differs:
        print(("differs: " if args.check else "wrote: ") + d)
    if args.check and differs:
        print("run python3 tools/levels/sync_editor.py")
        return 1
    return 1 if any("missing" in d or "no tile" in d for d in differs) else 0


if __name__ == "__main__":
    sys.exit(main())
