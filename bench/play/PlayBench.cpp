// Whole moves (a swap to a board at rest, cascades included) on the headless backend and on the
// rules core alone: accepted and rejected swaps timed apart, on the development level and on plain
// square boards, with the plain match scan of the same board and a plain flat-array resolver of
// the same size in the same run (the ratios are the figures to watch).
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include <nlohmann/json.hpp>

#include "BenchBoards.h"
#include "ReferenceResolver.h"
#include "level/PlayDriver.h"
#include "level/RulesLevel.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/TextFile.h"
#include "rules/Rules.h"

using crumble::bench::LevelFor;
using crumble::bench::ReferenceMovesPerSecond;

namespace {

// arg 0: the development level 9999; arg N: a plain N x N board.
void BM_WholeMoves(benchmark::State& state) {
    using namespace crumble;
    using Clock = std::chrono::steady_clock;
    Log::SetEcho(false);
    Resources::SetRoots({CRUMBLE_BUILD_ASSETS_DIR, CRUMBLE_ASSETS_DIR});
    const std::string level = LevelFor(static_cast<int>(state.range(0)));
    std::mt19937 pick(7);
    std::unique_ptr<play::PlaySession> session;
    std::uint64_t games = 0;
    double acceptedSeconds = 0, rejectedSeconds = 0;
    std::int64_t accepted = 0, rejected = 0;
    for (auto _ : state) {
        if (!session || !session->Ready()) {
            state.PauseTiming();
            session.reset();
            session = std::make_unique<play::PlaySession>(level, games++);
            if (!session->loaded || !session->WaitReady()) {
                state.SkipWithError("the level did not start");
                return;
            }
            state.ResumeTiming();
        }
        const auto candidates = session->CandidateSwaps();
        const auto& s = candidates[std::uniform_int_distribution<std::size_t>(0, candidates.size() - 1)(pick)];
        const auto start = Clock::now();
        const bool ok = session->Swap(s[0], s[1], s[2], s[3]).accepted;
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        (ok ? acceptedSeconds : rejectedSeconds) += seconds;
        (ok ? accepted : rejected) += 1;
    }
    // The plain scan for runs of three on the board as it stands, timed the same way.
    double scans = 0, scanSeconds = 0;
    if (session && session->Ready()) {
        const auto start = Clock::now();
        for (; scanSeconds < 0.05; scans += 100) {
            for (int k = 0; k < 100; ++k)
                benchmark::DoNotOptimize(session->board->GetMatches(FIND_DIRECTION::NONE, 3).size());
            scanSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        }
    }
    const int size = state.range(0) == 0 ? 9 : static_cast<int>(state.range(0));
    const double reference = ReferenceMovesPerSecond(size, 0.25);
    const double movesPerSecond = accepted > 0 ? static_cast<double>(accepted) / acceptedSeconds : 0;
    state.counters["accepted_per_s"] = movesPerSecond;
    state.counters["rejected_per_s"] = rejected > 0 ? static_cast<double>(rejected) / rejectedSeconds : 0;
    state.counters["accepted_share"] =
        static_cast<double>(accepted) / static_cast<double>(std::max<std::int64_t>(1, accepted + rejected));
    state.counters["scans_per_s"] = scanSeconds > 0 ? scans / scanSeconds : 0;
    state.counters["scans_per_move"] =
        movesPerSecond > 0 && scanSeconds > 0 ? (scans / scanSeconds) / movesPerSecond : 0;
    state.counters["us_per_move"] = movesPerSecond > 0 ? 1e6 / movesPerSecond : 0;
    state.counters["reference_per_s"] = reference;
    state.counters["reference_us_per_move"] = 1e6 / reference;
    // How many of the game's accepted moves the plain resolver plays in the time of one.
    state.counters["reference_ratio"] = movesPerSecond > 0 ? reference / movesPerSecond : 0;
}
BENCHMARK(BM_WholeMoves)->Arg(0)->Arg(6)->Arg(9)->Arg(12)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

namespace {

// The same moves on the rules core alone: random swaps of movable neighbours, each resolved to rest
// at once (no frames, no objects), with the plain resolver of the same size in the same run.
void BM_CoreMoves(benchmark::State& state) {
    using namespace crumble;
    using Clock = std::chrono::steady_clock;
    Log::SetEcho(false);
    Resources::SetRoots({CRUMBLE_BUILD_ASSETS_DIR, CRUMBLE_ASSETS_DIR});
    rules::State level;
    {
        play::PlaySession probe(LevelFor(static_cast<int>(state.range(0))), 1);
        if (!probe.loaded) {
            state.SkipWithError("the level did not load");
            return;
        }
        level = RulesStateFor(*probe.loader, probe.loader->level);
    }
    std::mt19937 pick(7);
    rules::State s = level;
    rules::Events events;
    std::uint64_t games = 0;
    rules::Start(s, games++, {}, events);
    double acceptedSeconds = 0;
    std::int64_t accepted = 0, tried = 0;
    std::vector<std::array<int, 4>> candidates;
    for (auto _ : state) {
        if (!rules::AcceptsInput(s)) {
            state.PauseTiming();
            s = level;
            rules::Start(s, games++, {}, events);
            state.ResumeTiming();
        }
        candidates.clear();
        for (int i = 0; i < s.level.rows; ++i)
            for (int j = 0; j < s.level.columns; ++j)
                if (s.at(s.Index(i, j)).Movable())
                    for (auto [di, dj] : {std::pair{0, 1}, std::pair{1, 0}})
                        if (s.Inside(i + di, j + dj) && s.at(s.Index(i + di, j + dj)).Movable())
                            candidates.push_back({i, j, di, dj});
        if (candidates.empty()) {
            s.phase = rules::PHASE::LOST;  // nothing to swap: the next iteration deals a new game
            continue;
        }
        const auto& c = candidates[std::uniform_int_distribution<std::size_t>(0, candidates.size() - 1)(pick)];
        const auto start = Clock::now();
        const bool ok = rules::Swap(s, c[0], c[1], c[2], c[3], events);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        tried += 1;
        if (ok) {
            acceptedSeconds += seconds;
            accepted += 1;
        }
    }
    const int size = state.range(0) == 0 ? 9 : static_cast<int>(state.range(0));
    const double reference = ReferenceMovesPerSecond(size, 0.25);
    const double movesPerSecond = accepted > 0 ? static_cast<double>(accepted) / acceptedSeconds : 0;
    state.counters["accepted_per_s"] = movesPerSecond;
    state.counters["accepted_share"] =
        static_cast<double>(accepted) / static_cast<double>(std::max<std::int64_t>(1, tried));
    state.counters["us_per_move"] = movesPerSecond > 0 ? 1e6 / movesPerSecond : 0;
    state.counters["reference_per_s"] = reference;
    state.counters["reference_ratio"] = movesPerSecond > 0 ? reference / movesPerSecond : 0;
}
BENCHMARK(BM_CoreMoves)->Arg(0)->Arg(6)->Arg(9)->Arg(12)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
