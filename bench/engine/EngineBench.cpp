// One frame advance of the headless engine with 500 objects, 200 running routines and 200 running tweens.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Tween.h"
#include "platform/backend/headless/HeadlessBackend.h"

namespace crumble {
namespace {

// A component whose routine wakes every frame and does a little work, as a board's loops do.
class Ticker : public Component {
public:
    int counter = 0;
    Routine Loop() {
        for (;;) {
            ++counter;
            co_await WaitNextFrame{};
        }
    }
};

void BM_FrameAdvance(benchmark::State& state) {
    Log::SetEcho(false);
    auto engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>());
    auto* board = GameObject::Create("Board");
    for (int i = 0; i < 500; ++i) {
        auto* o = GameObject::Create("Item " + std::to_string(i), &board->transform());
        o->transform().localPosition = {static_cast<float>(i % 9) * 0.88f, static_cast<float>(i / 9) * 0.88f, 0};
        if (i < 200) {
            auto* t = o->AddComponent<Ticker>();
            t->StartCoroutine(t->Loop());
            Tween::MoveBy(o, {0, 0.2f, 0}, 1.0).SetEase(EASE::IN_OUT_QUAD).SetLoops(-1, LOOP_TYPE::PING_PONG);
        }
    }
    engine->Tick(1.0 / 60);  // starts and first frames out of the measurement
    for (auto _ : state) engine->Tick(1.0 / 60);
    state.SetItemsProcessed(state.iterations());  // items/s reads as frames per second
    state.counters["tweens"] = static_cast<double>(engine->tweens().Count());
    state.counters["routines"] = static_cast<double>(engine->routines().Count());
}
BENCHMARK(BM_FrameAdvance)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace crumble
