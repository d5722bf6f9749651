// The simulated players, weakest first: each looks at the board and picks the next swap. Random
// picks any swap that makes a match, greedy judges the swap's own runs, lookahead resolves the swap
// and its cascades on a copy of the rules core's state and scores what the level's targets gain,
// search plays every swap out to the end of the game many times (greedy rollouts on copies).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "PlayDriver.h"
#include "SimulateGame.h"
#include "rules/State.h"

namespace crumble::leveltool::sim {

using Swap = std::array<int, 4>;  // row, col, di, dj

// In-play boosters the simulated players use: each destroys what it touches.
enum class BOOST { NONE, SINGLE, ROW, COLUMN };

// A booster touch on a piece, or (booster NONE) no booster this turn.
struct BoosterUse {
    BOOST booster = BOOST::NONE;
    int row = 0, col = 0;
};

// What a player looks at: the rules core's state, or the engine's live board at rest.
struct Seen {
    const rules::State* state = nullptr;
    play::PlaySession* session = nullptr;

    // Every swap of two movable neighbours (right or down), in cell order.
    std::vector<Swap> CandidateSwaps() const;
    int MovesLeft() const;
};

class Player {
public:
    virtual ~Player() = default;
    // The swap to make now, or none when no swap looks like it makes anything. `refused` holds the
    // swaps the game turned down on this board (the player's judgement can be wrong).
    virtual std::optional<Swap> Choose(const Seen& seen, const std::vector<Swap>& refused) = 0;
    // A booster to use before the next swap; `stock` holds what is left of each (by BOOST).
    virtual BoosterUse ChooseBooster(const Seen&, const std::array<int, 4>& /*stock*/) { return {}; }
};

// `budget`: the search player's rollouts per move (0: kDefaultBudget); the others take none.
std::unique_ptr<Player> MakePlayer(PLAYER kind, std::uint64_t seed, int budget = 0);

}  // namespace crumble::leveltool::sim
