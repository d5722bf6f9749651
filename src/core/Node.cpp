// Node neighbours and the questions a node answers about what may stand on it or pass it.
#include "core/Node.h"

#include "core/Board.h"
#include "core/Item.h"
#include "core/Tile.h"

namespace crumble {

namespace {
// Turns an offset into a node through Board::GetNode, whose bounds check gives nullptr past the
// edge; a node without a board has no neighbours at all.
Node* At(const Node& n, int di, int dj) {
    Board* b = n.board.get();
    return b ? b->GetNode(n.i + di, n.j + dj) : nullptr;
}
}  // namespace

Node* Node::LeftNeighbor() const { return At(*this, 0, -1); }
Node* Node::RightNeighbor() const { return At(*this, 0, 1); }
// Row 0 is the top row, so going up lowers `i`: from (3, 4) this gives (2, 4).
Node* Node::TopNeighbor() const { return At(*this, -1, 0); }
Node* Node::BottomNeighbor() const { return At(*this, 1, 0); }
Node* Node::TopLeftNeighbor() const { return At(*this, -1, -1); }
Node* Node::TopRightNeighbor() const { return At(*this, -1, 1); }
Node* Node::BottomLeftNeighbor() const { return At(*this, 1, -1); }
Node* Node::BottomRightNeighbor() const { return At(*this, 1, 1); }

int Node::OrderOnBoard() const { return Board::LevelColumns() * i + j; }

bool Node::CanStoreItem() const {
    Tile* t = tile.get();
    return t && (t->type == TILE_TYPE::LIGHT_TILE || t->type == TILE_TYPE::DARD_TILE);
}

// Wider than CanStoreItem: a tile of any type but NONE lets items pass, even one where they cannot
// stay.
bool Node::CanGoThrough() const {
    Tile* t = tile.get();
    return t && t->type != TILE_TYPE::NONE;
}

// Walks up the column from the row above to row 0 and fails at the first obstacle. In row 0 the
// loop does not run, so being able to store an item is enough.
bool Node::CanGenerateNewItem() const {
    if (!CanStoreItem()) return false;
    Board* b = board.get();
    if (!b) return false;
    for (int row = i - 1; row >= 0; --row) {
        Node* above = b->GetNode(row, j);
        // A missing node is skipped and does not block the column.
        if (!above) continue;
        if (!above->CanGoThrough()) return false;
        // Empty cells and movable items leave the way open; an item that cannot move, such as one
        // held by CAGE_1, closes it for every cell below.
        if (Item* it = above->item.get(); it && !it->Movable()) return false;
    }
    return true;
}

}  // namespace crumble
