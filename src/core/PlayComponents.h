// Registers the board's component types for templates: Board, Node, Item, Tile, Waffle, Cage.
#pragma once

namespace crumble {
void RegisterPlayComponents();
}
