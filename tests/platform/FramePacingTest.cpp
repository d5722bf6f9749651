// Idle skipping while frames keep their pace: passing the frames in which nothing is due gives the
// same moments, frame numbers and values as playing every frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "HeadlessFixture.h"
#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Tween.h"

namespace crumble {
namespace {

using Log = std::vector<std::tuple<std::string, double, std::uint64_t>>;

class Probe : public Component {
public:
    Log* log = nullptr;
    void Mark(const std::string& what) { log->emplace_back(what, Time::time(), Time::frameCount()); }
    void Start() override { pacesFrames = true; }  // a drag under way: frames keep their pace throughout
    void Update() override {
        if (Input::GetMouseButtonDown(0)) Mark("press");
    }
    void OnDestroy() override { Mark("destroyed"); }

    Routine Seconds() {
        co_await WaitSeconds(0.37);
        Mark("waited");
        co_await WaitSeconds(0.05);
        Mark("waited again");
    }
    // A copy flying to its counter: each fixed step moves it; it lands once t reaches 0.4.
    Routine Flight() {
        const double start = Time::time();
        for (;;) {
            const float t = static_cast<float>((Time::time() - start) / 2.0);
            co_await WaitFixedStep{.quietUntil = start + (0.4 - 1e-6) * 2.0};
            if (t >= 0.4f) break;
        }
        Mark("landed");
    }
    Routine FixedAfter() {
        co_await WaitSeconds(0.3);
        co_await WaitFixedStep{};
        Mark("fixed step");
    }
    int count = 1;
    Routine Poll() {
        co_await WaitWhile(0.1, [this] { return count > 0; });
        Mark("count down");
    }
    Routine PollByHand() {
        while (count > 0) co_await WaitSeconds(0.1);
        Mark("count down");
    }
    Routine ReadWhileMoving(GameObject* mover) {
        co_await WaitSeconds(0.25);
        Mark("x " + std::to_string(mover->transform().position().x));
    }
};

struct Case {
    const char* name;
    std::function<void(Probe&, HeadlessBackend&)> setup;
};

// Plays the case for 1.5 s, every frame or passing the quiet ones; returns what happened and the
// frames played.
std::pair<Log, std::uint64_t> Play(const Case& c, bool skip) {
    Log log;  // outlives the engine, whose teardown still writes to it
    auto backend = std::make_unique<HeadlessBackend>();
    HeadlessBackend& headless = *backend;
    Engine engine(std::move(backend));
    engine.idleSkip = skip;
    auto* probe = GameObject::Create("Probe")->AddComponent<Probe>();
    probe->log = &log;
    engine.RunFor(0.05);  // started: from here on frames keep their pace
    c.setup(*probe, headless);
    engine.RunFor(1.5);
    probe->Mark("end");
    return {log, engine.framesPlayed()};
}

TEST(FramePacingTest, PassingQuietFramesChangesNoMomentFrameOrValue) {
    const std::vector<Case> cases = {
        {"tween start and end",
         [](Probe& p, HeadlessBackend&) {
             Tween::Move(&p.gameObject(), Vector3(3, 0, 0), 0.2)
                 .SetDelay(0.13)
                 .OnStart([&p] { p.Mark("tween start"); })
                 .OnComplete([&p] { p.Mark("tween end"); });
         }},
        {"timed waits", [](Probe& p, HeadlessBackend&) { p.StartCoroutine(p.Seconds()); }},
        {"fixed steps until landing", [](Probe& p, HeadlessBackend&) { p.StartCoroutine(p.Flight()); }},
        {"one fixed step", [](Probe& p, HeadlessBackend&) { p.StartCoroutine(p.FixedAfter()); }},
        {"delayed destroy",
         [](Probe& p, HeadlessBackend&) {
             auto* other = GameObject::Create("Other")->AddComponent<Probe>();
             other->log = p.log;
             GameObject::Destroy(&other->gameObject(), 0.45f);
         }},
        {"scripted press",
         [](Probe&, HeadlessBackend& h) { h.Queue(Time::time() + 0.61, HeadlessBackend::POINTER_EVENT::DOWN); }},
        {"poll until a count drops",
         [](Probe& p, HeadlessBackend&) {
             Tween::Value(0, 1, 0.77, [](float) {}).OnComplete([&p] { p.count = 0; });
             p.StartCoroutine(p.Poll());
         }},
        {"position read mid-tween",
         [](Probe& p, HeadlessBackend&) {
             GameObject* mover = GameObject::Create("Mover");
             Tween::Move(mover, Vector3(10, 0, 0), 1.0).SetEase(EASE::LINEAR);
             p.StartCoroutine(p.ReadWhileMoving(mover));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [stepped, everyFrame] = Play(c, false);
        const auto [passed, played] = Play(c, true);
        EXPECT_EQ(passed, stepped);
        EXPECT_GT(stepped.size(), 1u);
        EXPECT_LT(played * 3, everyFrame) << "frames were played that had nothing due";
    }
}

TEST(FramePacingTest, APollPassesItsLooksAndResumesWhenTheLoopItStandsForWould) {
    auto play = [](bool byHand) {
        Log log;
        Engine engine(std::make_unique<HeadlessBackend>());
        engine.idleSkip = true;
        auto* probe = GameObject::Create("Probe")->AddComponent<Probe>();
        probe->log = &log;
        engine.RunFor(0.05);
        probe->pacesFrames = false;  // idle: the clock jumps from look to look
        Tween::Value(0, 1, 0.77, [](float) {}).OnComplete([probe] { probe->count = 0; });
        probe->StartCoroutine(byHand ? probe->PollByHand() : probe->Poll());
        engine.RunFor(1.5);
        probe->Mark("end");
        return std::pair{log, engine.framesPlayed()};
    };
    const auto [byHand, handFrames] = play(true);
    const auto [polled, pollFrames] = play(false);
    EXPECT_EQ(polled, byHand);
    ASSERT_EQ(polled.size(), 2u);
    EXPECT_LT(pollFrames + 5, handFrames);  // the seven looks that find it still on are not played
}

TEST(FramePacingTest, WithoutPaceTheClockStillJumpsBetweenFrames) {
    Log log;
    auto backend = std::make_unique<HeadlessBackend>();
    Engine engine(std::move(backend));
    engine.idleSkip = true;
    auto* probe = GameObject::Create("Probe")->AddComponent<Probe>();
    probe->log = &log;
    engine.RunFor(0.05);
    EXPECT_TRUE(engine.NeedsFrames());
    EXPECT_FALSE(engine.NeedsEveryFrame());
    probe->pacesFrames = false;
    probe->StartCoroutine(probe->Seconds());
    const double before = engine.time();
    engine.RunFor(1.0);
    // Without pace the clock jumps straight to each deadline, between frames.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_DOUBLE_EQ(std::get<1>(log[0]), before + 0.37);
}

}  // namespace
}  // namespace crumble
