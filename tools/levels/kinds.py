#!/usr/bin/env python3
"""The game's kind table, level tileset and names, read from `crumble-level kinds --json`.

The level tools hold no list of kinds of their own: they ask the built tool. It is looked for
at $CRUMBLE_LEVEL_TOOL, then build/tools/level/crumble-level and build/tools/level/crumble-level-bake.

    python3 tools/levels/kinds.py     # prints the tileset's tile names, one a line
"""
import functools
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))


def tool():
    """The crumble-level binary to ask."""
    named = os.environ.get("CRUMBLE_LEVEL_TOOL")
    candidates = [named] if named else [os.path.join(ROOT, "build", "tools", "level", n)
                                         for n in ("crumble-level", "crumble-level-bake")]
    for path in candidates:
        if path and os.access(path, os.X_OK):
            return path
    sys.exit("crumble-level is not built (looked for %s): build it, or name it in CRUMBLE_LEVEL_TOOL"
             % ", ".join(c for c in candidates if c))


@functools.lru_cache(maxsize=None)
def table():
    """The whole document: kinds (every column), tileset, colours, targets, tiles, waffles, cages."""
    out = subprocess.run([tool(), "kinds", "--json"], check=True, capture_output=True, text=True).stdout
    return json.loads(out)


def tile_names():
    """Tile id k of every level's tileset is tile_names()[k]."""
    return [t["name"] for t in table()["tileset"]]


def tile_paths():
    """Each tile as folder/name ("tiles/light_tile", "items/blue"), in tile-id order."""
    return [t["image"].rsplit(".", 1)[0] for t in table()["tileset"]]


def colours():
    """Colour names in colour order, colour 1 first."""
    return tuple(table()["colours"][1:])


def target_number(name):
    """The stored number of a target type by its name ("cookie" -> 2)."""
    return table()["targets"].index(name)


if __name__ == "__main__":
    print("\n".join(tile_names()))
