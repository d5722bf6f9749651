// One seedable source of random numbers for the whole game, so a seed replays a game exactly.
#pragma once

#include <cstdint>

namespace crumble::Random {
void Seed(std::uint64_t seed);
// A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
// A number in [minInclusive, maxInclusive].
float Range(float minInclusive, float maxInclusive);
// A number in [0, 1).
float Value();
}  // namespace crumble::Random
