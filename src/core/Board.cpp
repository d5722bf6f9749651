// Board geometry: node order, cell size, node lookup, positions on screen and the item list.
#include "core/Board.h"

namespace crumble {

namespace {
// Converts between a cell's row and column, its index in the row-major node list and its local
// position, and tells whether play is at rest. Lookups ask for the level's size on each call,
// while the first cell's position is worked out once and kept.
constexpr float kNodeSize = 0.88f;

void Dimensions(int& rows, int& columns) { Board::LevelSize(rows, columns); }
}  // namespace

int Board::NodeOrder(int i, int j) const { return LevelColumns() * i + j; }

float Board::NodeSize() const { return kNodeSize; }

Node* Board::GetNode(int row, int column) const {
    int rows, columns;
    Dimensions(rows, columns);
    // The column needs its own test: with 9 columns, (0, 9) would otherwise give index 9, the node
    // of (1, 0).
    if (row < 0 || column < 0 || row >= rows || column >= columns) return nullptr;
    const std::size_t index = static_cast<std::size_t>(columns * row + column);
    return index < nodes.size() ? nodes[index].get() : nullptr;
}

Vector3 Board::CalculateFirstNodePosition() const {
    int rows, columns;
    Dimensions(rows, columns);
    return {-(static_cast<float>(columns) - 1) * kNodeSize / 2, (static_cast<float>(rows) - 1) * kNodeSize / 2 - 1, 0};
}

Vector3 Board::NodeLocalPosition(int i, int j) {
    // Zero means not worked out yet; a 9 by 9 level gives (-3.52, 2.52), and rows then run
    // downwards.
    if (firstNodePosition == Vector3::zero()) firstNodePosition = CalculateFirstNodePosition();
    return {firstNodePosition.x + static_cast<float>(j) * kNodeSize,
            firstNodePosition.y - static_cast<float>(i) * kNodeSize, 0};
}

ItemList Board::GetListItems() const {
    ItemList items;
    items.reserve(nodes.size());
    // Empty nodes keep their slot, so an entry's index is still its node order.
    for (const Ref<Node>& n : nodes) items.push_back(n ? n->item.get() : nullptr);
    return items;
}

bool Board::IsIdle() const {
    return !lockSwap && destroyingItems == 0 && droppingItems == 0 && flyingItems == 0 && matching == 0 &&
           colorRoutines == 0 && playingEvents == 0;
}

bool Board::AcceptsSwap() const { return state == GAME_STATE::WAITING_USER_SWAP && moveLeft > 0 && IsIdle(); }

}  // namespace crumble
