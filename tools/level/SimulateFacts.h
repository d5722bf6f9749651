// What a level holds, read once from its loaded board: the mechanics on it (for first-appearance
// markers and checks), whether it teaches with a tutorial, and a signature of its board and targets
// (two levels with one signature are the same level).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "SimulateGame.h"

namespace crumble::leveltool::sim {

struct LevelFacts {
    bool loaded = false;
    bool tutorial = false;
    int nodes = 0;                       // cells of the board
    int movablePieces = 0;               // pieces a player could swap
    std::vector<std::string> mechanics;  // "waffle", "cage", "six colours", "row booster", ...
    std::vector<int> colours;            // cookie colours the player meets (1..6): dealt or placed
    std::string signature;               // board layers and targets; equal for equal levels
    // The same with colours and strengths left out, so near-copies show: the board's size and
    // target types, then per cell its tile, its item's family, whether it has a waffle, a cage.
    std::vector<int> shape;
    std::vector<std::vector<int>> cells;
};

LevelFacts ReadFacts(const LevelSetup& setup);

// How many cells two levels differ in when colours, moves and star scores are left out; none when
// their boards' sizes or their target types differ.
std::optional<int> CellsApart(const LevelFacts& a, const LevelFacts& b);

}  // namespace crumble::leveltool::sim
