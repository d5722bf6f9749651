// Recorded games through the rules core and the headless play screen, compared after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>

#include "core/Board.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/TextFile.h"
#include "rules/Differential.h"

namespace crumble::testing {
namespace {

// Steps where the core's game knowingly differs from the screen's, and why. Each is a place
// where the screen's outcome comes from animation timing, or a fault the core does not copy.
const std::map<std::string, std::map<int, std::string>> kKnownDifferences = {
    {"keep_9",
     {{10,
       "the recording presses the lose popup's \"keep playing\" while the level is still being played (6 moves "
       "left); the screen sets the moves to 5 anyway, the core keeps playing only after a loss"}}},
    {"dev_seed41",
     {{16,
       "two column breakers in one column both catch a rainbow, so two colours are to be cleared: on the screen "
       "two colour routines walk one shared list side by side, each ending with a cascade of its own, and the "
       "refills come in another order; the core clears the queue once and runs one cascade"}}},
};

TEST(DifferentialTest, RecordedGamesPlayTheSameThroughTheCoreAndTheScreen) {
    Log::SetEcho(false);
    Resources::SetRoots({CRUMBLE_BUILD_ASSETS_DIR, CRUMBLE_ASSETS_DIR});
    std::vector<std::filesystem::path> games;
    const char* only = std::getenv("CRUMBLE_DIFF_GAME");
    for (const auto& entry : std::filesystem::directory_iterator(REPLAYS_DIR))
        if (entry.path().extension() == ".args" && (!only || entry.path().stem() == only))
            games.push_back(entry.path());
    std::sort(games.begin(), games.end());
    ASSERT_FALSE(games.empty());
    int steps = 0, alone = 0, fromSeed = 0;
    for (const auto& path : games) {
        const RecordedGame game = ReadRecordedGame(path.stem().string(), ReadWholeFile(path.string()), REPLAYS_DIR);
        const Comparison c = CompareGame(game);
        ASSERT_GT(c.steps, 0) << game.name;
        steps += c.steps;
        alone += c.stepsAgreeing;
        fromSeed += c.agreeingFromStart;
        std::cout << game.name << ": " << c.steps << " steps; from the seed " << c.agreeingFromStart
                  << " agree; step by step " << c.stepsAgreeing << " agree\n";
        if (!c.firstDifference.empty()) std::cout << "  from the seed, first difference " << c.firstDifference << "\n";
        // Showing the core's events, the screen plays the seed's own game from start to end.
        if (Board::playsRulesEvents) {
            EXPECT_EQ(c.firstDifference, "") << game.name;
        }
        // Showing the core's events, the screen is the core: nothing may differ.
        const auto known = Board::playsRulesEvents ? kKnownDifferences.end() : kKnownDifferences.find(game.name);
        std::set<int> differing;
        for (const auto& [step, what] : c.stepDifferences) {
            differing.insert(step);
            const bool expected = known != kKnownDifferences.end() && known->second.count(step) > 0;
            std::cout << "  step " << step << (expected ? " (known): " : ": ") << what << "\n";
            EXPECT_TRUE(expected) << game.name << " step " << step << " differs: " << what;
        }
        // A known difference that has gone away is taken off the list.
        if (known != kKnownDifferences.end()) {
            for (const auto& [step, why] : known->second)
                EXPECT_TRUE(differing.count(step)) << game.name << " step " << step << " agrees now (" << why << ")";
        }
    }
    std::cout << "all: " << steps << " steps; " << alone << " agree step by step; " << fromSeed
              << " agree from the seed up to the first difference\n";
}

// Random games on shipped levels with every mechanic: specials and their combinations, waffles,
// cages, chocolate, rock candy, marshmallows, collectibles and gingerbread men. Not recorded, so
// no step can be listed ahead: every step must agree.
TEST(DifferentialTest, RandomGamesOnShippedLevelsPlayTheSame) {
    Log::SetEcho(false);
    Resources::SetRoots({CRUMBLE_BUILD_ASSETS_DIR, CRUMBLE_ASSETS_DIR});
    int steps = 0, alone = 0, gingerbreadSteps = 0, gingerbreadAlone = 0;
    for (int level : {9, 12, 16, 20, 26, 27, 31, 35, 40, 45, 50, 55, 63, 70, 75, 82, 87, 93, 100}) {
        for (std::uint64_t seed : {1u, 2u}) {
            RecordedGame game;
            game.name = "level" + std::to_string(level) + "-seed" + std::to_string(seed);
            game.levelJson =
                ReadWholeFile(std::string(CRUMBLE_ASSETS_DIR) + "/levels/" + std::to_string(level) + ".json");
            ASSERT_FALSE(game.levelJson.empty()) << game.name;
            game.levelNumber = level;
            game.seed = seed;
            const Comparison c = CompareRandomGame(game, 15);
            const bool gingerbread = game.levelJson.find("gingerbread_generate_marker") != std::string::npos;
            steps += c.steps;
            alone += c.stepsAgreeing;
            if (gingerbread) {
                gingerbreadSteps += c.steps;
                gingerbreadAlone += c.stepsAgreeing;
            }
            std::cout << game.name << (gingerbread ? " (gingerbread)" : "") << ": " << c.steps
                      << " steps; from the seed " << c.agreeingFromStart << " agree; step by step " << c.stepsAgreeing
                      << " agree\n";
            for (const auto& [step, what] : c.stepDifferences) std::cout << "  step " << step << ": " << what << "\n";
        }
    }
    std::cout << "all: " << steps << " steps, " << alone << " agree step by step; on gingerbread levels "
              << gingerbreadSteps << " steps, " << gingerbreadAlone << " agree\n";
    EXPECT_EQ(alone, steps);
}

}  // namespace
}  // namespace crumble::testing
