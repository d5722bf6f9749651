// Fills the rules' State from a loaded level: the same state for the play screen, the tools and
// the simulator.
#pragma once

#include "level/LevelLoader.h"
#include "rules/State.h"

namespace crumble {

// The level part of a rules State (cells' tiles, waffles, cages, placed kinds and exits; targets;
// sizes, moves, weights and markers). rules::Start then builds the board. Lists longer than the
// State holds are cut; a level larger than 12 x 12 cannot be loaded.
rules::State RulesStateFor(const LevelData& level, int levelNumber = 1, const rules::Config& config = {});

}  // namespace crumble
