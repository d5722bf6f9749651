#!/usr/bin/env python3
"""Writes the game's SVG pictures into assets/pictures/ (run it after changing the art code)."""
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cookies  # noqa: E402
import obstacles  # noqa: E402
import board  # noqa: E402
import collectibles  # noqa: E402
import ui  # noqa: E402
import effects  # noqa: E402
import tutorial  # noqa: E402
import mapart  # noqa: E402

MODULES = [cookies, obstacles, board, collectibles, ui, effects, tutorial, mapart]


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "pictures")
    root = os.path.normpath(sys.argv[1] if len(sys.argv) > 1 else root)
    written = 0
    for module in MODULES:
        for name, text in sorted(module.pictures().items()):
            target = os.path.join(root, name + ".svg")
            os.makedirs(os.path.dirname(target), exist_ok=True)
            old = None
            if os.path.exists(target):
                with open(target, encoding="utf-8") as f:
                    old = f.read()
            if old != text:  # untouched files keep their time, so the bake redoes only changes
                with open(target, "w", encoding="utf-8") as f:
                    f.write(text)
                written += 1
    print("pictures: %d written under %s" % (written, root))


if __name__ == "__main__":
    main()
