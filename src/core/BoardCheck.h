// Consistency of a board at rest: node and item links agree, items stand only where they may,
// and nothing is left counting or locked. The game runner and the long random-play test use it.
#pragma once

#include <string>
#include <vector>

namespace crumble {

class Board;

// One line per fault; empty when the board is consistent.
std::vector<std::string> CheckBoardConsistency(const Board& board);

}  // namespace crumble
