// What a level holds, read once from its loaded board: the mechanics on it (for first-appearance
// markers and checks), whether it teaches with a tutorial, and a signature of its board and targets
// (two levels with one signature are the same level).
#pragma once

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
};

LevelFacts ReadFacts(const LevelSetup& setup);

}  // namespace crumble::leveltool::sim
