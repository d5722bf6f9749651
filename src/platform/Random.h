// One seedable source of random numbers for the whole game, so a seed replays a game exactly.
#pragma once

#include <array>
#include <cstdint>

namespace crumble::Random {
void Seed(std::uint64_t seed);
// A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
// A number in [minInclusive, maxInclusive].
float Range(float minInclusive, float maxInclusive);
// A number in [0, 1).
float Value();
// Which of `count` looks or sounds to show (0 to count - 1), from a stream of its own: a choice
// the player only sees or hears never moves the game's draws, so a window game with sound and a
// silent replay of the same seed stay one game. Seed() restarts this stream too.
int Variant(int count);
// The generator's whole state, to hand a game over to another player of the same rules (the
// rules core) or to take it back.
std::array<std::uint64_t, 4> GetState();
void SetState(const std::array<std::uint64_t, 4>& s);
// Numbers drawn on this thread so far (whatever they were used for).
std::uint64_t Draws();
}  // namespace crumble::Random
