// The play screen's board copied into the rules core's state.
#include "core/BoardRules.h"

#include <cstddef>
#include <cstdint>

#include "core/Board.h"

namespace crumble {

// Walks the state's cells in row-major order, overwriting these fields from the board's node at
// the same place, then copies the board-wide counters and flags. A missing node or item writes
// neutral values, so no earlier piece lingers.
void CopyBoardInto(const Board& board, rules::State& s) {
    for (int k = 0; k < s.Cells(); ++k) {
        rules::Cell& c = s.at(k);
        // With 9 columns, k = 20 is row 2, column 2.
        const Node* node = board.GetNode(k / s.level.columns, k % s.level.columns);
        const Item* item = node ? node->item.get() : nullptr;
        c.type = item ? item->type : ITEM_TYPE::NONE;
        c.color = static_cast<std::int8_t>(item ? item->color : 0);
        c.next = item ? item->next : ITEM_TYPE::NONE;
        c.effect = item ? item->effect : BREAKER_EFFECT::NORMAL;
        c.nextSound = item ? item->nextSound : true;
        // Incrementing first keeps 0 for empty cells: if pieces is 0, the first item gets 1.
        c.id = item ? ++s.pieces : 0;
        c.waffle = node && node->waffle ? node->waffle->type : WAFFLE_TYPE::NONE;
        c.cage = node && node->cage;
    }
    const int left[] = {board.target1Left, board.target2Left, board.target3Left, board.target4Left};
    for (std::size_t t = 0; t < 4; ++t) s.targets[t].left = left[t];
    s.moveLeft = board.moveLeft;
    s.score = board.score;
    s.movingGingerbread = board.movingGingerbread;
    s.generatingGingerbread = board.generatingGingerbread;
    s.skipGenerateGingerbread = board.skipGenerateGingerbread;
    s.skipGingerbreadCount = board.skipGingerbreadCount;
}

}  // namespace crumble
