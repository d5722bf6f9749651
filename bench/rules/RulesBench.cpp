// Whole moves through the rules core (a swap resolved to rest: cascades, refills, the end of the
// move), on the development level and on plain square boards, with the plain flat-array resolver
// of the same size timed in the same run, and the allocations a move makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <random>

#include <nlohmann/json.hpp>

#include "BenchBoards.h"
#include "ReferenceResolver.h"
#include "level/LevelLoader.h"
#include "level/RulesLevel.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/TextFile.h"
#include "rules/Rules.h"

using crumble::bench::LevelFor;
using crumble::bench::ReferenceMovesPerSecond;

namespace {
std::atomic<std::int64_t> allocations{0};
}  // namespace

// Every allocation of the process is counted, so the moves' own can be told. (Replacing the
// global operators pairs malloc with free; GCC cannot see that and warns.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// arg 0: the development level 9999; arg N: a plain N x N board. Each iteration is one accepted
// move: a random swap among those that make something, resolved to rest; a game that ends starts
// again from a copy of its first board with the next seed.
void BM_CoreMoves(benchmark::State& state) {
    using namespace crumble;
    using Clock = std::chrono::steady_clock;
    Log::SetEcho(false);
    const int arg = static_cast<int>(state.range(0));
    const std::string json = LevelFor(arg);
    auto parsed = LevelLoader::Parse(json, {});
    if (!parsed) {
        state.SkipWithError("the level did not load");
        return;
    }
    const rules::State level = RulesStateFor(parsed.value().data, arg == 0 ? 9999 : 1);
    rules::Events events;
    rules::State game = level;
    std::uint64_t seed = 0;
    rules::Start(game, seed++, {}, events);
    std::mt19937 pick(7);
    int swaps[4 * rules::kMaxCells][4];
    double seconds = 0;
    std::int64_t moves = 0, games = 1, allocated = 0;
    for (auto _ : state) {
        int n = 0;
        for (int i = 0; i < game.level.rows; ++i)
            for (int j = 0; j < game.level.columns; ++j)
                for (auto [di, dj] : {std::pair{0, 1}, std::pair{1, 0}})
                    if (rules::SwapMakesSomething(game, i, j, di, dj)) {
                        swaps[n][0] = i, swaps[n][1] = j, swaps[n][2] = di, swaps[n][3] = dj;
                        ++n;
                    }
        if (n == 0 || !rules::AcceptsInput(game)) {
            state.PauseTiming();
            game = level;
            rules::Start(game, seed++, {}, events);
            games += 1;
            state.ResumeTiming();
            continue;
        }
        const int* s = swaps[std::uniform_int_distribution<int>(0, n - 1)(pick)];
        const std::int64_t before = allocations.load(std::memory_order_relaxed);
        const auto start = Clock::now();
        const bool played = rules::Swap(game, s[0], s[1], s[2], s[3], events);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        allocated += allocations.load(std::memory_order_relaxed) - before;
        moves += played;
        benchmark::DoNotOptimize(events.size());
    }
    const int size = arg == 0 ? 9 : arg;
    const double perSecond = seconds > 0 ? static_cast<double>(moves) / seconds : 0;
    const double reference = ReferenceMovesPerSecond(size, 0.25);
    state.counters["accepted_per_s"] = perSecond;
    state.counters["us_per_move"] = perSecond > 0 ? 1e6 / perSecond : 0;
    state.counters["allocations_per_move"] =
        moves > 0 ? static_cast<double>(allocated) / static_cast<double>(moves) : 0;
    state.counters["games"] = static_cast<double>(games);
    state.counters["reference_per_s"] = reference;
    // How many moves the plain resolver (no specials, no obstacles) plays in the time of one.
    state.counters["reference_ratio"] = perSecond > 0 ? reference / perSecond : 0;
    state.counters["state_bytes"] = static_cast<double>(sizeof(rules::State));
}
BENCHMARK(BM_CoreMoves)->Arg(0)->Arg(6)->Arg(9)->Arg(12)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
