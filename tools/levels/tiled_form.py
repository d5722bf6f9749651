#!/usr/bin/env python3
"""Writes level sources as Tiled maps (standard library only).

The generator (make_levels.py) writes levels 7-100 with render(); run as a script, this rewrites
level sources into the same form and layout: sources of the older plain form (tiles and
properties as objects), so the Tiled map editor opens them with the level project's property
types, and sources as Tiled saved them, so they read (and show in a diff) row by row again:

    python3 tools/levels/tiled_form.py assets/levels/1.json [more.json ...]

The tile names, layer values and property meanings stay exactly as they were; a tileset that is
the game's from before a kind was added gains the new kinds' tiles at its end. Check a rewrite
with `crumble-level compare OLD NEW`.
"""
import json
import os
import sys

import kinds

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
LEVELS = os.path.join(ROOT, "assets", "levels")
# One picture per tile name, each leading to the game's own picture (see its README).
TILESET_DIR = os.path.join(LEVELS, "tileset")

COLOURS = kinds.colours()
# Layers are drawn in this order, the way the game stacks them: tiles, waffles, pieces, cages.
LAYER_ORDER = ("tile_layer", "waffle_layer", "item_layer", "cage_layer")
INT_PROPERTIES = ("moves", "score_1_star", "score_2_star", "score_3_star", "cake", "gingerbread_max_on_board",
                  "collectible_max_on_board", "marshmallow_more_than_target")
TARGET_COLLECTIBLE = kinds.target_number("collectible")
# The project's "Cake" list: the cake pictures a level can show (0 shows the first).
CAKES = ("none", "cake 1", "cake 2", "cake 3", "cake 4", "cake 5", "cake 6")
# The game's cell is 0.88 of its 128-pixel pictures: the grid is 112 pixels and each picture is
# moved by 8 pixels so it sits centred on its cell, as on the board.
CELL, PICTURE, OFFSET = 112, 128, 8


def _int(text):
    try:
        return int(str(text).strip())
    except ValueError:
        return None


def typed_property(name, value):
    """A plain property as an entry of Tiled's property list, typed where its meaning is known."""
    text = value if isinstance(value, str) else str(value)
    pieces = [_int(p) for p in text.split(",")]
    if name in ("cookies", "gingerbread") and len(pieces) == 6 and all(p in (0, 1) for p in pieces):
        return {"name": name, "type": "class", "propertytype": "Colours",
                "value": {c: p == 1 for c, p in zip(COLOURS, pieces)}}
    if name in ("cookies_weight", "gingerbread_weight") and len(pieces) == 6 and None not in pieces:
        return {"name": name, "type": "class", "propertytype": "ColourWeights", "value": dict(zip(COLOURS, pieces))}
    if name.startswith("target_") and name != "target_text" and len(pieces) in (2, 3) and None not in pieces:
        target = {"type": pieces[0], "amount": pieces[1]}
        if len(pieces) == 3 and pieces[2]:
            target["collectible" if pieces[0] == TARGET_COLLECTIBLE else "colour"] = pieces[2]
        return {"name": name, "type": "class", "propertytype": "Target", "value": target}
    if name == "cake" and _int(text) in range(len(CAKES)):
        return {"name": name, "type": "int", "propertytype": "Cake", "value": _int(text)}
    if name in INT_PROPERTIES and _int(text) is not None:
        return {"name": name, "type": "int", "value": _int(text)}
    return {"name": name, "type": "string", "value": text}


def tileset(tile_names, level_dir):
    """The embedded tileset: tile id k is tile_names[k], its picture relative to the level file."""
    folder = os.path.relpath(TILESET_DIR, level_dir).replace(os.sep, "/")
    return {"firstgid": 1, "name": "crumble", "tilewidth": PICTURE, "tileheight": PICTURE,
            "tilecount": len(tile_names), "columns": 0, "margin": 0, "spacing": 0,
            "tileoffset": {"x": -OFFSET, "y": OFFSET},
            "tiles": [{"id": k, "image": f"{folder}/{name}.svg", "imagewidth": PICTURE, "imageheight": PICTURE}
                      for k, name in enumerate(tile_names)]}


def _scalar(v):
    return not isinstance(v, (list, dict))


def _inline(v):
    if isinstance(v, dict):
        return "{" + ", ".join(f"{_dump(k)}: {_inline(x)}" for k, x in v.items()) + "}" if v else "{}"
    return _dump(v)


def _dump(v):
    return json.dumps(v, ensure_ascii=False)


def _flat_entry(v):
    return isinstance(v, dict) and all(_scalar(x) or (isinstance(x, dict) and all(map(_scalar, x.values())))
                                       for x in v.values())


def layout(v, indent=0, row=0, is_data=False):
    """The readable layout `crumble-level decode` prints (src/level/LevelFormat.cpp), so a source
    and its decoded level file read the same."""
    pad, inner = " " * indent, " " * (indent + 2)
    if _scalar(v):
        return _dump(v)
    if isinstance(v, list):
        if not v:
            return "[]"
        if all(map(_scalar, v)) and is_data and row > 0:
            rows = [", ".join(_dump(x) for x in v[i:i + row]) for i in range(0, len(v), row)]
            return "[\n" + ",\n".join(inner + r for r in rows) + "\n" + pad + "]"
        if all(map(_scalar, v)):
            return "[" + ", ".join(_dump(x) for x in v) + "]"
        items = [inner + (_inline(x) if _flat_entry(x) else layout(x, indent + 2, row)) for x in v]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    if not v:
        return "{}"
    if all(map(_scalar, v.values())) and len(v) <= 2:
        return _inline(v)
    items = [f"{inner}{_dump(k)}: {layout(x, indent + 2, row, k == 'data')}" for k, x in v.items()]
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"


def render(width, height, tile_names, layers, props, level_dir=LEVELS):
    """The level source text: a Tiled map whose rows of layer data read as the board.

    layers: (name, rows of values) in any order; props: the plain properties, in reading order."""
    layers = sorted(layers, key=lambda layer: LAYER_ORDER.index(layer[0]) if layer[0] in LAYER_ORDER else 99)
    doc = {"type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
           "renderorder": "right-down", "width": width, "height": height, "tilewidth": CELL, "tileheight": CELL,
           "infinite": False, "nextlayerid": len(layers) + 1, "nextobjectid": 1,
           "tilesets": [tileset(tile_names, level_dir)],
           "layers": [{"id": k + 1, "name": name, "type": "tilelayer", "width": width, "height": height, "x": 0,
                       "y": 0, "opacity": 1, "visible": True, "data": [v for row in grid for v in row]}
                      for k, (name, grid) in enumerate(layers)],
           "properties": [typed_property(k, v) for k, v in props.items()]}
    return layout(doc, row=width) + "\n"


def tile_name(image):
    """The tile name a picture path gives, as the game cuts it: after the last "/", before the first "."."""
    return image.rsplit("/", 1)[-1].split(".", 1)[0]


def plain_value(entry):
    """A Tiled property entry's value in the plain form, as the game reads it."""
    name, value = entry["name"], entry["value"]
    if not isinstance(value, dict):
        return value
    if name in ("cookies", "gingerbread", "cookies_weight", "gingerbread_weight"):
        return ",".join(str(int(value.get(c, 0))) for c in COLOURS)
    third = value.get("colour") or value.get("collectible")
    return f"{value.get('type', 0)},{value.get('amount', 0)}" + (f",{third}" if third else "")


def rewrite(path):
    """Rewrites one level source, plain or as Tiled saved it, in the layout above, keeping every value."""
    with open(path) as f:
        doc = json.load(f)
    tiles = doc["tilesets"][0]["tiles"]
    if isinstance(tiles, list):
        tiles = {str(t["id"]): t for t in tiles}
    ids = sorted(int(k) for k in tiles)
    if ids != list(range(len(ids))):
        raise SystemExit(f"{path}: tile ids are not 0 ... {len(ids) - 1}")
    names = [tile_name(tiles[str(k)]["image"]) for k in ids]
    # A level written before kinds were added to the table gets their tiles too (ids never move,
    # new kinds come last), so the map editor offers them on the older levels.
    canonical = kinds.tile_names()
    if names == canonical[:len(names)]:
        names = list(canonical)
    props = doc["properties"]
    if isinstance(props, list):
        props = {p["name"]: plain_value(p) for p in props}
    width, height = doc["width"], doc["height"]
    layers = [(layer["name"], [layer["data"][r * width:(r + 1) * width] for r in range(height)])
              for layer in doc["layers"]]
    text = render(width, height, names, layers, props, os.path.dirname(os.path.abspath(path)))
    with open(path, "w") as f:
        f.write(text)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    for level in sys.argv[1:]:
        rewrite(level)
        print(f"rewrote {level}")
