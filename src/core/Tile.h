// The three layers that sit with an item on a node: tile (with its frame), waffle and cage.
#pragma once

#include <string>

#include "core/Vocabulary.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace crumble {

class Node;

class Tile : public Component {
public:
    TILE_TYPE type = TILE_TYPE::NONE;
    Ref<Node> node;

    // Frame pieces on every side that faces a non-playable cell (board/TileBorder.cpp).
    void SetBorder();
    void SetBorderTop();
    void SetBorderBottom();
    void SetBorderLeft();
    void SetBorderRight();
    // Whether `check` is a playable cell: it exists and holds a light or dark tile.
    bool TileNode(const Node* check) const;
    bool NoTile() const;

    // The piece name a side would get, without creating it ("" when the side gets none); the
    // frame builder and its tests share it. side: 0 top, 1 bottom, 2 left, 3 right.
    std::string BorderName(int side) const;
    // How far from the tile's centre its border pieces sit (world units).
    float BorderPosition() const { return borderPosition; }

private:
    float borderPosition = 0.55f;
};

class Waffle : public Component {
public:
    WAFFLE_TYPE type = WAFFLE_TYPE::NONE;
    Ref<Node> node;
};

class Cage : public Component {
public:
    CAGE_TYPE type = CAGE_TYPE::NONE;
    Ref<Node> node;
};

}  // namespace crumble
