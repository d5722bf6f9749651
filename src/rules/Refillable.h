// Which cells of a board never get a piece back once emptied, by the core's own drop and refill.
#pragma once

#include <vector>

#include "rules/State.h"

namespace crumble::rules {

// The storing cells (as indexes) that stay empty once the refill is at rest, on a board of the
// level's tiles full of plain cookies: each cell emptied alone, then every cell at once. The
// refill runs as the core's does after a move (falls, new pieces from the top, diagonal slides),
// again and again until it changes nothing, since every later move drops once more. Obstacles
// are left out: each of them can go, and a cell is sound if some board refills it.
std::vector<int> CellsNeverRefilled(const State& level);

}  // namespace crumble::rules
