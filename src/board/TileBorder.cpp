// The frame around the playable area: each playable tile draws a piece on every side that
// faces a non-playable cell, choosing straight, outer-corner or bevelled ends from its neighbours.
#include "config/Configure.h"
#include "core/Board.h"
#include "platform/Templates.h"

namespace crumble {

namespace {
// The values index kRules and are the side numbers BorderName accepts, so they must stay 0 to 3 in
// the order of that table.
enum SIDE { TOP = 0, BOTTOM = 1, LEFT = 2, RIGHT = 3 };

// Member pointers let one routine serve all four sides: a rule says which neighbours to ask and
// which texts to join.
struct SideRule {
    const char* prefix;
    // Per end: the diagonal neighbour, the neighbour beside the tile along the side, and the
    // texts for bevel / straight / corner.
    Node* (Node::*firstDiagonal)() const;
    Node* (Node::*firstBeside)() const;
    const char* firstText[3];
    Node* (Node::*secondDiagonal)() const;
    Node* (Node::*secondBeside)() const;
    const char* secondText[3];
    Node* (Node::*facing)() const;
    Vector3 direction;
};

// Row order must match SIDE. The first texts end in an underscore because the second is appended
// directly, and the joined text is also the asset name to load.
const SideRule kRules[4] = {
    {"top_",
     &Node::TopLeftNeighbor,
     &Node::LeftNeighbor,
     {"left_bevel_", "top_", "left_corner_"},
     &Node::TopRightNeighbor,
     &Node::RightNeighbor,
     {"right_bevel", "top", "right_corner"},
     &Node::TopNeighbor,
     {0, 1, 0}},
    {"bottom_",
     &Node::BottomLeftNeighbor,
     &Node::LeftNeighbor,
     {"left_bevel_", "bottom_", "left_corner_"},
     &Node::BottomRightNeighbor,
     &Node::RightNeighbor,
     {"right_bevel", "bottom", "right_corner"},
     &Node::BottomNeighbor,
     {0, -1, 0}},
    {"left_",
     &Node::TopLeftNeighbor,
     &Node::TopNeighbor,
     {"top_bevel_", "left_", "top_corner_"},
     &Node::BottomLeftNeighbor,
     &Node::BottomNeighbor,
     {"bottom_bevel", "left", "bottom_corner"},
     &Node::LeftNeighbor,
     {-1, 0, 0}},
    {"right_",
     &Node::TopRightNeighbor,
     &Node::TopNeighbor,
     {"top_bevel_", "right_", "top_corner_"},
     &Node::BottomRightNeighbor,
     &Node::BottomNeighbor,
     {"bottom_bevel", "right", "bottom_corner"},
     &Node::RightNeighbor,
     {1, 0, 0}},
};

std::string Folder(int side) {
    switch (side) {
        case TOP:
            return Configure::TileBorderTop();
        case BOTTOM:
            return Configure::TileBorderBottom();
        case LEFT:
            return Configure::TileBorderLeft();
        default:
            return Configure::TileBorderRight();
    }
}
}  // namespace

// A cell off the board (null) or without a tile counts as not playable, so the board's outer edge
// gets a border just like a hole inside it.
bool Tile::TileNode(const Node* check) const {
    if (!check) return false;
    const Tile* t = check->tile.get();
    return t && (t->type == TILE_TYPE::LIGHT_TILE || t->type == TILE_TYPE::DARD_TILE);
}

bool Tile::NoTile() const { return type == TILE_TYPE::NONE || type == TILE_TYPE::PASS_THROUGH; }

// Returns the piece's name, or an empty string when no piece is needed: no node, a tile that is
// not playable, a side out of range, or a playable cell on the facing side.
std::string Tile::BorderName(int side) const {
    const Node* n = node.get();
    if (!n || NoTile() || side < 0 || side > 3) return {};
    const SideRule& rule = kRules[side];
    if (TileNode((n->*rule.facing)())) return {};
    auto end = [&](Node* (Node::*diagonal)() const, Node* (Node::*beside)() const, const char* const* texts) {
        // The diagonal is tested first, so it wins when both neighbours are playable. For TOP, a
        // playable top-left cell gives "left_bevel_"; otherwise a playable left cell gives "top_",
        // and with neither it is "left_corner_". A lone tile ends up with
        // "top_left_corner_right_corner".
        if (TileNode((n->*diagonal)())) return texts[0];
        if (TileNode((n->*beside)())) return texts[1];
        return texts[2];
    };
    return std::string(rule.prefix) + end(rule.firstDiagonal, rule.firstBeside, rule.firstText) +
           end(rule.secondDiagonal, rule.secondBeside, rule.secondText);
}

namespace {
void MakePiece(Tile& tile, int side, float borderPosition) {
    const std::string name = tile.BorderName(side);
    if (name.empty()) return;
    GameObject* piece = Templates::Instantiate(Folder(side) + name);
    if (!piece) return;
    piece->name = name;
    // Placed in world coordinates before it is attached to the tile: the tile's position moved by
    // borderPosition along the side's direction, so at 0.5 the TOP piece sits 0.5 above it.
    piece->transform().SetPosition(tile.transform().position() + kRules[side].direction * borderPosition);
    piece->transform().SetParent(&tile.transform(), true);
}
}  // namespace

// Needs the neighbours' tiles in place, so it runs after the whole tile layer is built. Each call
// adds new pieces without removing old ones, so it is meant to run once per tile.
void Tile::SetBorder() {
    SetBorderTop();
    SetBorderBottom();
    SetBorderLeft();
    SetBorderRight();
}
void Tile::SetBorderTop() { MakePiece(*this, TOP, borderPosition); }
void Tile::SetBorderBottom() { MakePiece(*this, BOTTOM, borderPosition); }
void Tile::SetBorderLeft() { MakePiece(*this, LEFT, borderPosition); }
void Tile::SetBorderRight() { MakePiece(*this, RIGHT, borderPosition); }

}  // namespace crumble
