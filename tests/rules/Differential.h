// The differential harness: plays a recorded game (a level, a seed and steps) through the rules
// core and through the headless play screen side by side and compares them after every step.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace crumble::rules {
struct State;
}

namespace crumble::testing {

struct RecordedStep {
    enum class KIND { SWAP, BOOSTER, KEEP, SKIP } kind = KIND::SWAP;
    int booster = 0;         // BOOSTER_TYPE for a booster step
    std::vector<int> cells;  // swap: row, col, di, dj; booster: row, col (row2, col2 for the oven)
};

struct RecordedGame {
    std::string name;
    std::string levelJson;
    int levelNumber = 1;
    std::uint64_t seed = 0;
    int stock = 0;
    int coins = 0;
    std::vector<RecordedStep> steps;
};

// A `crumble-level play` argument line ("levels/9999.json --seed 7 --swap 2,5,right ...") read
// against the folder that holds the level copies.
RecordedGame ReadRecordedGame(const std::string& name, const std::string& args, const std::string& levelFolder);

struct Comparison {
    int steps = 0;
    // Whole game from the seed: steps after which core and screen still agree (board, moves,
    // score, targets, result), counted up to the first disagreement.
    int agreeingFromStart = 0;
    std::string firstDifference;  // what differed first, empty when the whole game agrees
    // Step by step: before each step the core takes the screen's board and random state, so a
    // step is judged alone (its board, moves, score, targets, result and how many random numbers
    // it drew).
    int stepsAgreeing = 0;
    std::vector<std::pair<int, std::string>> stepDifferences;  // step (from 1), what differed
};

Comparison CompareGame(const RecordedGame& game);
// A game of `swaps` random swaps, each among those that make something on the board as it is
// (the game's seed picks them), played on both and compared the same way.
Comparison CompareRandomGame(const RecordedGame& game, int swaps);
// The comparison itself: `next` gives step k on the board as the screen has it, or none to stop.
Comparison CompareSteps(const RecordedGame& game,
                        const std::function<std::optional<RecordedStep>(const rules::State&, std::size_t)>& next);

}  // namespace crumble::testing
