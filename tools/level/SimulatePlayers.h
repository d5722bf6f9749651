// The simulated players: each looks at the live board and picks the next swap. Random picks any
// swap that makes a match, greedy judges the swap's own runs, lookahead resolves the swap and its
// cascades on a model of the board and scores what the level's targets gain.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "PlayDriver.h"
#include "SimulateGame.h"

namespace crumble::leveltool::sim {

using Swap = std::array<int, 4>;  // row, col, di, dj

// In-play boosters the simulated players use: each destroys what it touches.
enum class BOOST { NONE, SINGLE, ROW, COLUMN };

// A booster touch on a piece, or (booster NONE) no booster this turn.
struct BoosterUse {
    BOOST booster = BOOST::NONE;
    int row = 0, col = 0;
};

class Player {
public:
    virtual ~Player() = default;
    // The swap to make now, or none when no swap looks like it makes anything. `refused` holds the
    // swaps the game turned down on this board (the player's judgement can be wrong).
    virtual std::optional<Swap> Choose(play::PlaySession& session, const std::vector<Swap>& refused) = 0;
    // A booster to use before the next swap; `stock` holds what is left of each (by BOOST).
    virtual BoosterUse ChooseBooster(play::PlaySession&, const std::array<int, 4>& /*stock*/) { return {}; }
};

std::unique_ptr<Player> MakePlayer(PLAYER kind, std::uint64_t seed);

}  // namespace crumble::leveltool::sim
