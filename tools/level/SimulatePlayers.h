// The simulated players: each looks at the live board and picks the next swap. Random picks any
// swap that makes a match, greedy judges the swap's own runs, lookahead resolves the swap and its
// cascades on a model of the board and scores what the level's targets gain.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "PlayDriver.h"
#include "SimulateGame.h"

namespace crumble::leveltool::sim {

using Swap = std::array<int, 4>;  // row, col, di, dj

class Player {
public:
    virtual ~Player() = default;
    // The swap to make now, or none when no swap looks like it makes anything.
    virtual std::optional<Swap> Choose(play::PlaySession& session) = 0;
};

std::unique_ptr<Player> MakePlayer(PLAYER kind, std::uint64_t seed);

}  // namespace crumble::leveltool::sim
