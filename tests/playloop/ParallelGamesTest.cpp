// One game per thread: the same seeded games played on several threads at once give exactly
// what they give one after another on one thread (engine, routines, random source, singletons,
// template cache and log are each thread's own).
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <thread>

#include "level/PlayDriver.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/TextFile.h"

namespace crumble::testing {
namespace {

// Plays a game of seeded random swaps (rejected ones included) until `swaps` were accepted and
// writes down, after each, the board, the score, the moves left, the simulated time and the
// engine's frame count.
std::string PlayGame(const std::string& level, std::uint64_t seed, int swaps) {
    Log::SetEcho(false);
    std::ostringstream record;
    const std::size_t logBefore = Log::Lines().size();
    play::PlaySession session(level, seed);
    if (!session.loaded || !session.WaitReady()) return "did not start";
    std::mt19937 pick(static_cast<std::uint32_t>(seed));
    int accepted = 0;
    for (int k = 0; accepted < swaps && k < 20 * swaps && session.Ready(); ++k) {
        const auto candidates = session.CandidateSwaps();
        if (candidates.empty()) break;
        const auto& s = candidates[std::uniform_int_distribution<std::size_t>(0, candidates.size() - 1)(pick)];
        const play::MoveResult move = session.Swap(s[0], s[1], s[2], s[3]);
        if (move.accepted) ++accepted;
        record << k << (move.accepted ? " a " : " r ") << session.board->score << " " << session.board->moveLeft
               << " t=" << session.engine->time() << " f=" << session.engine->frameCount() << "\n";
        for (const Ref<Node>& n : session.board->nodes)
            record << (n && n->item ? ItemName(n->item->type) : std::string_view("-")) << ",";
        record << "\n";
    }
    record << "log lines " << Log::Lines().size() - logBefore << "\n";
    return record.str();
}

TEST(ParallelGamesTest, GamesOnSeveralThreadsAtOnceMatchTheSameGamesPlayedOneAfterAnother) {
    Resources::SetRoots({CRUMBLE_BUILD_ASSETS_DIR, CRUMBLE_ASSETS_DIR});
    const std::string level = ReadWholeFile(std::string(CRUMBLE_ASSETS_DIR) + "/levels/9999.json");
    ASSERT_FALSE(level.empty());
    constexpr int kGames = 6;
    constexpr int kSwaps = 12;

    // One after another on a thread of their own each (a fresh thread starts from nothing, as a
    // pool's worker does).
    std::vector<std::string> alone(kGames);
    for (int g = 0; g < kGames; ++g) {
        std::thread t([&, g] { alone[g] = PlayGame(level, 500 + static_cast<std::uint64_t>(g), kSwaps); });
        t.join();
    }
    // All at once, twice over, each game on its own thread.
    std::vector<std::string> together(2 * kGames);
    std::vector<std::thread> threads;
    for (int g = 0; g < 2 * kGames; ++g)
        threads.emplace_back(
            [&, g] { together[g] = PlayGame(level, 500 + static_cast<std::uint64_t>(g % kGames), kSwaps); });
    for (auto& t : threads) t.join();
    // Several games one after another on one thread: a game leaves nothing behind for the next.
    std::vector<std::string> sequential(kGames);
    std::thread([&] {
        for (int g = 0; g < kGames; ++g) sequential[g] = PlayGame(level, 500 + static_cast<std::uint64_t>(g), kSwaps);
    }).join();

    for (int g = 0; g < kGames; ++g) {
        ASSERT_NE(alone[g].find(" a "), std::string::npos) << "game " << g << " played no move:\n" << alone[g];
        EXPECT_EQ(together[g], alone[g]) << "game " << g;
        EXPECT_EQ(together[g + kGames], alone[g]) << "game " << g << " (second copy)";
        EXPECT_EQ(sequential[g], alone[g]) << "game " << g << " after " << g << " games on the same thread";
    }
    EXPECT_NE(alone[0], alone[1]);  // the seeds really make different games
}

}  // namespace
}  // namespace crumble::testing
