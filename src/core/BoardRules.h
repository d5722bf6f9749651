// The play screen's board as the rules core sees it: what a tool or a test hands the core to go
// on from the screen's own position.
#pragma once

#include "rules/State.h"

namespace crumble {

class Board;

// Copies the board's pieces (kind, colour, the breaker a piece is marked to leave and its effect, a
// fresh id each), waffles and cages, the targets left, moves, score and the gingerbread men's
// bookkeeping into `s`, whose level part must already be this board's level. A mark outlives a move
// when its piece was caged: the cage took the hit, and the breaker comes when the piece goes.
void CopyBoardInto(const Board& board, rules::State& s);

}  // namespace crumble
