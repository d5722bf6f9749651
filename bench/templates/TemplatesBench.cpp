// Cost of instantiating a cached template, of a point query over a board of items, and of recording a frame's draws.
#include <benchmark/benchmark.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/Templates.h"
#include "platform/backend/headless/HeadlessBackend.h"

namespace {

using namespace crumble;

// The JSON is parsed on the first call and the same document is returned from then on, so later
// calls add no parsing to what is timed.
const nlohmann::json& Cookie() {
    static const nlohmann::json t = nlohmann::json::parse(R"({ "name": "blue",
        "sprite": { "image": "cookies/blue", "layer": "Item", "order": 0 },
        "collider": { "circle": 0.42 }, "children": [ { "name": "Shadow", "sprite": { "image": "s", "order": -1 } } ] })");
    return t;
}

// A 9 x 9 board of cookies 0.88 apart, like a level.
void FillBoard(Transform* parent) {
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            GameObject* o = Templates::InstantiateFromJson(Cookie(), parent);
            // Columns run right and rows run down, so the last cookie (r = 8, c = 8) sits at x =
            // 7.04, y = -7.04.
            o->transform().localPosition = {c * 0.88f, -r * 0.88f, 0};
        }
}

void BM_InstantiateCookie(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine(std::make_unique<HeadlessBackend>());
    GameObject* holder = GameObject::Create("Holder");
    for (auto _ : state) {
        GameObject* o = Templates::InstantiateFromJson(Cookie(), &holder->transform());
        benchmark::DoNotOptimize(o);
        // Removing the object and ticking the frame happen off the clock. Without the removal the
        // holder would gain a child each iteration.
        state.PauseTiming();
        GameObject::Destroy(o);
        engine.Tick(1.0 / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateCookie);

void BM_OverlapPointOnBoard(benchmark::State& state) {
    Engine engine(std::make_unique<HeadlessBackend>());
    FillBoard(&GameObject::Create("Board")->transform());
    float x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics2D::OverlapPoint({x, -3.5f}));
        // The query point sweeps along y = -3.5, close to the fifth row at -3.52. Steps of 0.37
        // are shorter than the 0.88 between cookies, so one sweep passes all nine columns: 0, 0.37
        // and so on to 7.03, then back to 0.
        x = x > 7 ? 0 : x + 0.37f;
    }
}
BENCHMARK(BM_OverlapPointOnBoard);

void BM_FrameWithDrawRecord(benchmark::State& state) {
    auto backend = std::make_unique<HeadlessBackend>();
    // The raw pointer is taken before the move hands the backend to the engine; it is valid only
    // while the engine lives.
    HeadlessBackend* headless = backend.get();
    Engine engine(std::move(backend));
    // Arg 0 runs without recording and Arg 1 with it, so the gap between the two results is the
    // price of recording.
    headless->recordDraws = state.range(0) != 0;
    auto* board = &GameObject::Create("Board")->transform();
    for (int i = 0; i < 3; ++i) FillBoard(board);  // 243 objects, 486 sprites
    for (auto _ : state) engine.Tick(1.0 / 60);
}
BENCHMARK(BM_FrameWithDrawRecord)->Arg(0)->Arg(1);

}  // namespace
