// The lessons a level teaches, played on many seeds: the tutorial's scripted swaps (each must make
// what its step's words promise) and the booster lessons (the booster must do what its words say
// on this level's board). Shared by `crumble-level check`.
#pragma once

#include <string>
#include <vector>

#include "SimulateStats.h"

namespace crumble::leveltool::sim {

// What the check found on a level: an error (the level cannot work or misses its design) or a
// warning (a design concern).
struct Finding {
    bool error;
    std::string text;
};

// Plays the tutorial's scripted swaps in order on `games` seeds; a finding per step that fails.
// The steps played are added to `lessons`.
void CheckTutorial(const RunInfo& run, int games, std::vector<Finding>& out, std::vector<std::string>& lessons);

// Plays each booster lesson of the level on `games` seeds; a finding when the board offers no piece
// to tap or the booster does not do what its words say. The lessons played are added to `lessons`.
void CheckBoosterLessons(const RunInfo& run, int games, std::vector<Finding>& out, std::vector<std::string>& lessons);

}  // namespace crumble::leveltool::sim
