// Cost of Board::GetMatches (the scan every cascade step makes) on a full 9 × 9 board of cookies.
#include <benchmark/benchmark.h>

#include <memory>

#include "config/Configure.h"
#include "core/Board.h"
#include "core/PlayComponents.h"
#include "level/LevelLoader.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/backend/headless/HeadlessBackend.h"

namespace crumble {
namespace {

// A 9 × 9 level of random cookies in `colours` colours (seeded), built without the play loop.
struct FullBoard {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>());
    Board* board = nullptr;

    explicit FullBoard(int colours) {
        Log::SetEcho(false);
        Resources::SetRoots({CRUMBLE_BUILD_ASSETS_DIR, CRUMBLE_ASSETS_DIR});
        RegisterPlayComponents();
        Random::Seed(11);
        GameObject::Create("Configure")->AddComponent<Configure>();
        auto* loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        loader->level = 1;
        loader->row = loader->column = 9;
        for (int c = 1; c <= colours; ++c) {
            loader->usingCookies.push_back(CookieOfColor(c));
            loader->usingColors.push_back(c);
            loader->cookieWeight.push_back(10);
        }
        loader->tileLayerData.assign(81, TILE_TYPE::LIGHT_TILE);
        loader->itemLayerData.assign(81, ITEM_TYPE::COOKIE_RAMDOM);
        board = GameObject::Create("Board")->AddComponent<Board>();
        board->enabled = false;
        board->GenerateBoard();
    }
};

void BM_GetMatches(benchmark::State& state) {
    FullBoard full(static_cast<int>(state.range(0)));
    std::size_t runs = 0;
    for (auto _ : state) {
        auto lists = full.board->GetMatches(FIND_DIRECTION::NONE, 3);
        runs = lists.size();
        benchmark::DoNotOptimize(lists);
    }
    state.counters["runs"] = static_cast<double>(runs);
}
// Four colours leave runs on the board (as after a refill); six colours rarely do.
BENCHMARK(BM_GetMatches)->Arg(4)->Arg(6);

void BM_GetMatchesRowsOnly(benchmark::State& state) {
    FullBoard full(4);
    for (auto _ : state) benchmark::DoNotOptimize(full.board->GetMatches(FIND_DIRECTION::ROW, 3));
}
BENCHMARK(BM_GetMatchesRowsOnly);

}  // namespace
}  // namespace crumble
