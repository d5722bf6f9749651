// The numbers of a parsed level checked against what the board can mean.
#pragma once

#include <optional>
#include <string>

#include "level/LevelLoader.h"

namespace crumble {

// Most pieces one target may ask for, and the most points a star score or a score target may
// ask: far beyond any level played, well inside what the counters and the refill's draws hold.
inline constexpr int kMostTargetAmount = 999;
inline constexpr int kMostStarScore = 100000000;
inline constexpr int kMostWeight = 1000000;
inline constexpr int kCakePictures = 6;

// The first value outside its range, named by its member ("property \"target_2\": ..."); none
// when every value is one the game can play.
std::optional<std::string> CheckLevelRanges(const LevelData& level);

}  // namespace crumble
