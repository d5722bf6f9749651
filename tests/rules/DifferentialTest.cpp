// Recorded games through the rules core and the headless play screen, compared after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>

#include "core/Board.h"
#include "level/PlayDriver.h"
#include "level/RulesLevel.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/TextFile.h"
#include "rules/Differential.h"
#include "rules/Rules.h"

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

// A fuzzed three-colour board (boards/) whose third swap cascaded on the screen for over a minute
// (55 passes, 597,090 points). Past the bound of passes its refills start no run, so the move
// comes to rest in both rulebooks soon after. (The two part on this board's third swap before
// pass 20, with no bound as with it, for a reason not found yet; so it is no recorded game.)
TEST(DifferentialTest, AThreeColourCascadeComesToRestInBothRulebooks) {
    Log::SetEcho(false);
    Resources::SetRoots({CRUMBLE_BUILD_ASSETS_DIR, CRUMBLE_ASSETS_DIR});
    const RecordedGame game = ReadRecordedGame(
        "three_colour_cascade", ReadWholeFile(std::string(BOARDS_DIR) + "/three_colour_cascade.args"), BOARDS_DIR);
    ASSERT_EQ(game.steps.size(), 3u);

    play::PlaySession session(game.levelJson, game.seed, "three_colour_cascade");
    ASSERT_TRUE(session.loaded && session.WaitReady());
    const int bound = session.config->calmCascadeAfter;
    for (const RecordedStep& step : game.steps) {
        const auto& c = step.cells;
        EXPECT_FALSE(session.Swap(c[0], c[1], c[2], c[3]).timedOut) << "the screen's move did not come to rest";
    }
    EXPECT_GT(session.board->dropTime, bound) << "the third swap no longer reaches the bound";
    EXPECT_LT(session.board->dropTime, bound + 10) << "the screen's cascade ran on past the bound";
    EXPECT_TRUE(session.board->GetMatches(FIND_DIRECTION::NONE, 3).empty());
    // The screen's own rules say when their bound takes over; the core's events only show it.
    if (!session.board->rulesState) {
        const auto lines = Log::LinesOf("game");
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("refills now start no run") != std::string::npos;
        }));
    }

    rules::State s = RulesStateFor(*session.loader, game.levelNumber);
    s.config.calmCascadeAfter = bound;
    rules::Events ev;
    rules::Start(s, game.seed, {}, ev);
    int passes = 0;
    for (const RecordedStep& step : game.steps) {
        const auto& c = step.cells;
        rules::Swap(s, c[0], c[1], c[2], c[3], ev);
        for (const rules::Event& e : ev)
            if (e.type == rules::EVENT::CASCADE) passes = e.value;
    }
    EXPECT_GT(passes, bound);
    EXPECT_LT(passes, bound + 10) << "the core's cascade ran on past the bound";
}

}  // namespace
}  // namespace crumble::testing
