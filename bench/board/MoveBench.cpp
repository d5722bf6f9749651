// Benchmark of a complete move on the development level: a player's swap to a board at rest,
// on the headless backend at simulated time with idle skipping.
#include <benchmark/benchmark.h>

#include <random>

#include "level/PlayDriver.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/TextFile.h"

namespace {

std::string DevelopmentLevel() { return crumble::ReadWholeFile(std::string(CRUMBLE_ASSETS_DIR) + "/levels/9999.json"); }

void BM_CompleteMove(benchmark::State& state) {
    using namespace crumble;
    Log::SetEcho(false);
    Resources::SetRoots({CRUMBLE_BUILD_ASSETS_DIR, CRUMBLE_ASSETS_DIR});
    const std::string level = DevelopmentLevel();
    // The fixed seed makes the sequence of picks repeat from run to run, so two results compare
    // like with like.
    std::mt19937 pick(7);
    std::unique_ptr<play::PlaySession> session;
    std::uint64_t games = 0;
    std::int64_t played = 0;
    for (auto _ : state) {
        // The first iteration builds a session, and so does the one after a game stops being
        // ready. The clock is paused meanwhile, so loading and settling a level do not count as
        // move time.
        if (!session || !session->Ready()) {
            state.PauseTiming();
            // The old session is destroyed before its successor is constructed; assigning alone
            // would keep both alive for a moment.
            session.reset();
            session = std::make_unique<play::PlaySession>(level, games++);
            session->WaitReady();
            state.ResumeTiming();
        }
        const auto candidates = session->CandidateSwaps();
        const auto& s = candidates[std::uniform_int_distribution<std::size_t>(0, candidates.size() - 1)(pick)];
        played += session->Swap(s[0], s[1], s[2], s[3]).accepted ? 1 : 0;
    }
    state.counters["moves_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The share of swaps that were accepted; the floor of 1 keeps the divisor from being zero.
    state.counters["accepted"] =
        static_cast<double>(played) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
}
BENCHMARK(BM_CompleteMove)->Unit(benchmark::kMicrosecond);

}  // namespace
