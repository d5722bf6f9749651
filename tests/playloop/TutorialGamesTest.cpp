// The tutorial steps of levels 1-6 keep their word in every game: each step's own swap, played
// in turn on a thousand seeds, is taken and makes what the step's words promise.
#include <gtest/gtest.h>

#include "goals/LevelEnd.h"
#include "level/PlayDriver.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/TextFile.h"

namespace crumble::testing {
namespace {

// Plays each tutorial's swaps in order on one live board per seed and counts, step by step, how
// many seeds gave the promised result. Because the steps of a tutorial share a board, each swap
// acts on what the earlier ones left, and a refused or timed-out swap ends that seed's game. The
// verdict comes after all seeds have run: a step passes only if its count equals the number of
// seeds.
enum class PROMISE { MATCH, STRIPED, FIRES, CHAIN };

struct Step {
    // An order is row * columns + column, so its meaning depends on the level's width. On a board
    // 9 columns wide, 14 is row 1, column 5, right below 5.
    int from, to;  // node orders: the piece at `from` is dragged onto `to`
    PROMISE promise;
};

struct Tutorial {
    int level;
    std::vector<Step> steps;
};

std::string ReadLevel(int level) {
    return ReadWholeFile(std::string(CRUMBLE_ASSETS_DIR) + "/levels/" + std::to_string(level) + ".json");
}

bool IsLine(ITEM_TYPE t) { return Item::IsColumnBreaker(t) || Item::IsRowBreaker(t); }

// Games where a step's swap set off a cascade that completed the targets: the bonus play that
// follows is shown as part of the move and took longer than a move may take to come to rest,
// so the step read as broken though it made what it said.
TEST(TutorialGamesTest, AStepThatWinsTheLevelKeepsItsWordWhileItsBonusIsShown) {
    Log::SetEcho(false);
    Resources::SetRoots({CRUMBLE_BUILD_ASSETS_DIR, CRUMBLE_ASSETS_DIR});
    struct Game {
        Tutorial tutorial;
        std::uint64_t seed;
    };
    const Game games[] = {
        {{4, {{36, 37, PROMISE::STRIPED}, {52, 53, PROMISE::MATCH}}}, 4911581483615554193ull},
        {{5, {{42, 43, PROMISE::CHAIN}}}, 2340845984830112082ull},
    };
    for (const Game& g : games) {
        const Tutorial& t = g.tutorial;
        SCOPED_TRACE("level " + std::to_string(t.level) + " seed " + std::to_string(g.seed));
        play::PlaySession session(ReadLevel(t.level), g.seed, std::to_string(t.level));
        session.loader->level = t.level;
        ASSERT_TRUE(session.WaitReady());
        const int cols = session.loader->column;
        for (const Step& s : t.steps) {
            const int r = s.from / cols, c = s.from % cols;
            const play::MoveResult move = session.Swap(r, c, s.to / cols - r, s.to % cols - c);
            ASSERT_TRUE(move.accepted);
            ASSERT_FALSE(move.timedOut);
            int made = 0;
            for (const auto& [name, count] : move.destroyed) made += count;
            EXPECT_GE(made, s.promise == PROMISE::CHAIN ? 6 : 3);
        }
        EXPECT_EQ(session.board->state, GAME_STATE::OPENING_POPUP) << "the last step no longer wins the level";
        EXPECT_FALSE(goals::PreWinRunning(*session.board));
    }
}

TEST(TutorialGamesTest, EveryStepSwapDoesWhatItsWordsSayOnAThousandSeeds) {
    Log::SetEcho(false);
    Resources::SetRoots({CRUMBLE_BUILD_ASSETS_DIR, CRUMBLE_ASSETS_DIR});
    const Tutorial tutorials[] = {
        {1, {{5, 14, PROMISE::MATCH}}},
        {2, {{10, 17, PROMISE::MATCH}, {19, 26, PROMISE::MATCH}}},
        // Bake a striped cookie, set it off, bake another, set that one off.
        {3,
         {{14, 22, PROMISE::STRIPED}, {38, 46, PROMISE::FIRES}, {18, 26, PROMISE::STRIPED}, {26, 34, PROMISE::FIRES}}},
        {4, {{36, 37, PROMISE::STRIPED}, {52, 53, PROMISE::MATCH}}},
        {5, {{42, 43, PROMISE::CHAIN}}},
        {6, {{45, 46, PROMISE::MATCH}}},
    };
    constexpr int kSeeds = 1000;
    for (const Tutorial& t : tutorials) {
        SCOPED_TRACE("level " + std::to_string(t.level));
        const std::string json = ReadLevel(t.level);
        ASSERT_FALSE(json.empty());
        std::vector<int> kept(t.steps.size(), 0);
        // Counting from 1 keeps the seed handed to the session from being 0: it gets 7919, 15838
        // and so on.
        for (int seed = 1; seed <= kSeeds; ++seed) {
            play::PlaySession session(json, static_cast<std::uint64_t>(seed) * 7919u, std::to_string(t.level));
            session.loader->level = t.level;
            ASSERT_TRUE(session.WaitReady()) << "seed " << seed;
            const int cols = session.loader->column;
            for (std::size_t k = 0; k < t.steps.size(); ++k) {
                const Step& s = t.steps[k];
                const int r = s.from / cols, c = s.from % cols;
                // Swap takes a start cell and a row and column offset. With 9 columns, 5 to 14
                // becomes row 0, column 5, offset (1, 0).
                const play::MoveResult move = session.Swap(r, c, s.to / cols - r, s.to % cols - c);
                // Leaving here adds nothing to the counts of this step and the later ones, so one
                // refused swap also shows up as a shortfall in every step after it.
                if (!move.accepted || move.timedOut) break;  // the script cannot go on
                int lines = 0, made = 0, fired = 0;
                for (const play::Created& m : move.created) lines += IsLine(m.kind);
                for (const auto& [name, count] : move.destroyed) {
                    made += count;
                    if (name.find("_breaker") != std::string::npos) fired += count;
                }
                // MATCH and CHAIN look only at how many pieces the whole move destroyed: three
                // make a match, six are as many as two matches of three. STRIPED needs a line
                // breaker among the created pieces, FIRES a destroyed piece whose name contains
                // "_breaker".
                const bool keeps = s.promise == PROMISE::MATCH     ? made >= 3
                                   : s.promise == PROMISE::STRIPED ? lines > 0
                                   : s.promise == PROMISE::FIRES   ? fired > 0
                                                                   : made >= 6;
                if (keeps) ++kept[k];
                // The next swap needs a board at rest. A board that goes on to open a popup may
                // not become ready again, so that state ends the wait too.
                session.engine->RunUntil(
                    [&] { return session.Ready() || session.board->state == GAME_STATE::OPENING_POPUP; },
                    play::PlaySession::kRestLimit);
            }
        }
        for (std::size_t k = 0; k < t.steps.size(); ++k)
            EXPECT_EQ(kept[k], kSeeds) << "step " << k + 1 << " kept its word in " << kept[k] << " of " << kSeeds;
    }
}

}  // namespace
}  // namespace crumble::testing
