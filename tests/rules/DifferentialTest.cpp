// Recorded games through the rules core and the headless play screen, compared after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>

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

// Steps where the core's game knowingly differs from the screen's own rules (the screen run with
// CRUMBLE_RULES_EVENTS=0), and why: each is a place where the screen's outcome comes from
// animation timing, or a fault of the screen's the core does not copy. Recorded games by name,
// random games as "levelN-seedS".
const std::string kTwoBlastsOneRainbow =
    "two blasts catch one rainbow in the same frame: the screen clears a colour for each (two colour routines "
    "walking one shared list, each ending with a cascade of its own); the core clears one, as a rainbow already "
    "going clears no second colour";
const std::string kHintBeforeTheNewMansDrop =
    "a gingerbread man made at the end of the move matches at once: on the screen the hint look (a colour "
    "shuffle) runs while his run shrinks, 0.3 s after the move's pass, before the refill; the core looks for the "
    "hint once the run has dropped, so the refill and the shuffle draw in the other order";
const std::string kScoreAtShrinkEnd =
    "same board and draws, another score: the screen scores a piece when its shrink ends, at the pass count of "
    "that frame, so a piece still shrinking when the next pass starts earns that pass's multiplier; the core "
    "scores it in the pass that destroyed it";
const std::string kBonusPickAndRefills =
    "the bonus play: the screen picks the next special after polling, in 0.1 s steps, that nothing is shrinking "
    "or falling, so whether that pick comes before or after the last refills of the one before depends on when "
    "the shrinks end; the core picks once the last one's blasts and refill are done";
const std::map<std::string, std::map<int, std::string>> kKnownDifferences = {
    {"keep_9",
     {{10,
       "the recording presses the lose popup's \"keep playing\" while the level is still being played (6 moves "
       "left); the screen sets the moves to 5 anyway, the core keeps playing only after a loss"}}},
    {"dev_seed41", {{16, kTwoBlastsOneRainbow}}},
    {"level7-seed1", {{7, kTwoBlastsOneRainbow}}},
    {"level68-seed1", {{4, kHintBeforeTheNewMansDrop}}},
    {"level99-seed2", {{2, kHintBeforeTheNewMansDrop}}},
    {"level97-seed1",
     {{4,
       "a long cascade ends in a reshuffle whose own pass ends over 2 s later: the screen shows a second "
       "encouraging popup (the first has closed, the move's pass count still stands); the core gives one per "
       "move"}}},
    {"level59-seed2", {{11, kHintBeforeTheNewMansDrop}}},
    {"level1-seed1", {{4, kBonusPickAndRefills}}},
    {"level2-seed1", {{6, kBonusPickAndRefills}}},
    {"level4-seed1", {{6, kBonusPickAndRefills}}},
    {"level5-seed2", {{11, kBonusPickAndRefills}}},
    {"level6-seed1", {{5, kBonusPickAndRefills}}},
    {"level19-seed2", {{5, kBonusPickAndRefills}}},
    {"level13-seed2",
     {{4,
       "the screen starts the bonus play while the winning move's last cascade still refills (its first pick "
       "comes before that refill's draws, and the bonus play runs on past the step); the core starts it at "
       "rest"}}},
    {"level44-seed1",
     {{7,
       "not explained yet: a bomb set off by a row breaker catches a rainbow; the screen draws the rainbow's "
       "colour before the two flight draws of the row breaker counted a generation earlier, the core after them, "
       "so another colour is cleared"}}},
    {"level3-seed2", {{13, kScoreAtShrinkEnd}}},
    {"level4-seed2", {{2, kScoreAtShrinkEnd}}},
};

// The steps of one game that differ, checked against the list: on the screen's own rules each
// must be listed, and a listed step that agrees now is taken off the list. Showing the core's
// events, the screen is the core: nothing may differ.
void ExpectOnlyKnownDifferences(const std::string& name, const Comparison& c) {
    const auto known = Board::playsRulesEvents ? kKnownDifferences.end() : kKnownDifferences.find(name);
    std::set<int> differing;
    for (const auto& [step, what] : c.stepDifferences) {
        differing.insert(step);
        const bool expected = known != kKnownDifferences.end() && known->second.count(step) > 0;
        std::cout << "  step " << step << (expected ? " (known): " : ": ") << what << "\n";
        EXPECT_TRUE(expected) << name << " step " << step << " differs: " << what;
    }
    if (known != kKnownDifferences.end()) {
        for (const auto& [step, why] : known->second)
            EXPECT_TRUE(differing.count(step)) << name << " step " << step << " agrees now (" << why << ")";
    }
}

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
        ExpectOnlyKnownDifferences(game.name, c);
    }
    std::cout << "all: " << steps << " steps; " << alone << " agree step by step; " << fromSeed
              << " agree from the seed up to the first difference\n";
}

// Random games on every shipped level (1-100), two seeds each: specials and their combinations,
// waffles, cages, chocolate, rock candy, marshmallows, collectibles and gingerbread men. Steps that
// differ must be in the list above. CRUMBLE_DIFF_LEVEL and CRUMBLE_DIFF_SEED pick one game.
TEST(DifferentialTest, RandomGamesOnShippedLevelsPlayTheSame) {
    Log::SetEcho(false);
    Resources::SetRoots({CRUMBLE_BUILD_ASSETS_DIR, CRUMBLE_ASSETS_DIR});
    int steps = 0, alone = 0, gingerbreadSteps = 0, gingerbreadAlone = 0;
    const char* onlyLevel = std::getenv("CRUMBLE_DIFF_LEVEL");
    const char* onlySeed = std::getenv("CRUMBLE_DIFF_SEED");
    for (int level = 1; level <= 100; ++level) {
        if (onlyLevel && std::atoi(onlyLevel) != level) continue;
        for (std::uint64_t seed : {1u, 2u}) {
            if (onlySeed && std::strtoull(onlySeed, nullptr, 10) != seed) continue;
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
            ExpectOnlyKnownDifferences(game.name, c);
        }
    }
    std::cout << "all: " << steps << " steps, " << alone << " agree step by step; on gingerbread levels "
              << gingerbreadSteps << " steps, " << gingerbreadAlone << " agree\n";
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
