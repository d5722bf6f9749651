// Tweens on simulated time: completion, stopping, loops, resting values, paths, callbacks, idle skipping.
#include <gtest/gtest.h>

#include <cmath>

#include "HeadlessFixture.h"
#include "platform/Tween.h"

namespace crumble {
namespace {

using TweenTest = testing::HeadlessTest;

// Checks each component on its own with non-fatal expectations, so one failure still reports the
// other two. The default tolerance allows for float rounding only; callers that compare after many
// frames pass a wider one.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(TweenTest, CompletionFiresOnceAtItsDurationAndLandsExactly) {
    // Small frames, one big jump far past the end, and idle skipping all give the same ending.
    struct Case {
        double frame;
        bool idleSkip;
    };
    for (Case c : {Case{1.0 / 60, false}, Case{5.0, false}, Case{1.0 / 60, true}}) {
        // The old engine is destroyed before the next one is built. A bare assignment would
        // construct the new engine while the old one was still alive, so the two would overlap.
        engine.reset();
        engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>());
        engine->idleSkip = c.idleSkip;
        auto* o = GameObject::Create("Item");
        int completions = 0;
        double at = -1;
        // OUT_BACK passes its target before settling, so the exact comparison below also shows
        // that the overshoot leaves no trace in the resting value.
        Tween::MoveLocal(o, {3, -1.76f, 0}, 0.5).SetEase(EASE::OUT_BACK).OnComplete([&] {
            ++completions;
            at = Time::time();
        });
        engine->RunFor(0.4, c.frame);
        // A 5 s frame may carry the clock past 0.5 s already in the first run, so only the short
        // frames can show that nothing completes early.
        if (c.frame < 0.5) {
            EXPECT_EQ(completions, 0);
        }
        engine->RunFor(6.0, c.frame);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(o->transform().localPosition, (Vector3{3, -1.76f, 0}));  // exact, not near
        if (c.frame < 0.5) {
            // Completion is noticed on a frame, not between frames, so it may be up to one frame
            // away from 0.5 s. The extra 1e-9 absorbs rounding in the summed frame times.
            EXPECT_NEAR(at, 0.5, 1.0 / 60 + 1e-9);
        }
        EXPECT_TRUE(engine->tweens().Empty());
    }
}

TEST_F(TweenTest, StartsOnALaterFrameAfterItsDelay) {
    auto* o = GameObject::Create("Item");
    std::vector<double> starts;
    Tween::Scale(o, Vector3::zero(), 0.2).OnStart([&] { starts.push_back(Time::time()); });
    Tween::Scale(o, Vector3::zero(), 0.2).SetDelay(0.3).OnStart([&] { starts.push_back(Time::time()); });
    EXPECT_TRUE(starts.empty());  // never inside the call that made it
    Run(1.0);
    // Fatal, because the lines below index both entries. The undelayed tween starts on the first
    // frame and so fills the first slot.
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NEAR(starts[0], 1.0 / 60, 1e-9);
    EXPECT_NEAR(starts[1], 0.3, 1.0 / 60 + 1e-9);
}

TEST_F(TweenTest, StopByNameStopsOnlyThatNameWithoutCompletion) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    int completed = 0;
    Tween::ShakeRotation(a, {0, 0, 50}, 1.0).SetName("HintAnimation").OnComplete([&] { ++completed; });
    Tween::ShakeRotation(b, {0, 0, 50}, 1.0).SetName("HintAnimation").OnComplete([&] { ++completed; });
    // Adds 10 rather than 1 so that a single total tells the tweens apart: 10 means the scale
    // alone completed, while 11 or 12 would mean a stopped shake completed too.
    Tween::Scale(a, {2, 2, 1}, 1.0).OnComplete([&] { completed += 10; });
    Run(0.3);
    Tween::StopByName(a, "HintAnimation");
    EXPECT_FALSE(Tween::IsTweening(a, "HintAnimation"));
    EXPECT_TRUE(Tween::IsTweening(b, "HintAnimation"));
    // Without an object the name is matched on every object, which is what reaches the tween on b.
    // The run after it ends at 1.3 s, past the 1 s at which the shakes would have completed.
    Tween::StopByName("HintAnimation");
    Run(1.0);
    EXPECT_EQ(completed, 10);  // only the unnamed scale completed
}

TEST_F(TweenTest, DestroyingTheObjectStopsItsTweensSilently) {
    auto* parent = GameObject::Create("Board");
    // The child hangs under the parent, so destroying the parent must also end a tween whose
    // target is only a descendant.
    auto* child = GameObject::Create("Item", &parent->transform());
    int completions = 0, updates = 0;
    Tween::MoveBy(child, {0, -1, 0}, 0.5).OnComplete([&] { ++completions; });
    Tween::Value(parent, 0, 1, 0.5, [&](float) { ++updates; }).OnComplete([&] { ++completions; });
    Run(0.1);
    GameObject::Destroy(parent);
    engine->Tick(1.0 / 60);  // the object lives to the end of this frame
    // Updates up to the end of the destroying frame are allowed, so counting restarts here.
    // Completions need no reset: only about 0.12 s of the 0.5 s have passed.
    updates = 0;
    Run(1.0);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(engine->tweens().Empty());
}

TEST_F(TweenTest, LoopModes) {
    // MoveBy +1 on y, 1 s a round. Ping-pong: out then back, ending at the start.
    auto* pong = GameObject::Create("Person");
    auto* loop = GameObject::Create("Arrow");
    auto* forever = GameObject::Create("Marker");
    bool pongDone = false, foreverDone = false;
    Tween::MoveBy(pong, {0, 1, 0}, 1.0).SetEase(EASE::LINEAR).SetLoops(2, LOOP_TYPE::PING_PONG).OnComplete([&] {
        pongDone = true;
    });
    Tween::MoveBy(loop, {0, 1, 0}, 1.0).SetEase(EASE::LINEAR).SetLoops(3, LOOP_TYPE::LOOP);
    Tween::MoveBy(forever, {0, 1, 0}, 1.0).SetEase(EASE::LINEAR).SetLoops(-1, LOOP_TYPE::PING_PONG).OnComplete([&] {
        foreverDone = true;
    });
    // Steps of 0.25 s are exact in binary, so the clock gathers no rounding error even over the
    // hundred seconds run below.
    engine->RunFor(1.5, 0.25);
    EXPECT_NEAR(pong->transform().localPosition.y, 0.5f, 1e-5f);  // halfway back
    EXPECT_NEAR(loop->transform().localPosition.y, 0.5f, 1e-5f);  // second round, from the start
    engine->RunFor(0.5, 0.25);
    EXPECT_TRUE(pongDone);
    EXPECT_EQ(pong->transform().localPosition.y, 0.0f);
    engine->RunFor(2.0, 0.25);
    // At 4 s the three rounds are over. The item rests at 1 and not at 3, because each LOOP round
    // starts again from the original position instead of adding to the last.
    EXPECT_EQ(loop->transform().localPosition.y, 1.0f);
    engine->RunFor(100.25, 0.25);
    EXPECT_FALSE(foreverDone);
    EXPECT_NEAR(forever->transform().localPosition.y, 0.25f, 1e-4f);  // 104.25 s: a quarter into an outward round
}

// An endless decoration that rests: its bursts play, then it holds its first value and nothing
// counts as animating, so a window sleeps until the next burst, which the tween system names.
TEST_F(TweenTest, AnEndlessLoopWithRestsHoldsStillBetweenBursts) {
    auto* o = GameObject::Create("Marker");
    Tween::MoveBy(o, {0, 1, 0}, 0.5).SetEase(EASE::LINEAR).SetLoops(-1, LOOP_TYPE::PING_PONG).SetRests(2, 1.0);
    Run(0.25);  // a quarter way up
    EXPECT_NEAR(o->transform().localPosition.y, 0.5f, 0.05f);
    EXPECT_TRUE(engine->tweens().Animating(engine->time(), true));
    Run(1.0);  // 1.25 s: resting (the burst of two rounds ended at 1.0 s from its start)
    EXPECT_NEAR(o->transform().localPosition.y, 0.0f, 1e-5f);
    EXPECT_FALSE(engine->tweens().Animating(engine->time(), true));
    EXPECT_FALSE(engine->Animates());
    // Its clock runs from its making: two rounds of 0.5 s and a rest of 1 s make a cycle of 2 s.
    EXPECT_NEAR(engine->tweens().NextEvent(engine->time()), 2.0, 1e-6);
    Run(1.0);  // 2.25 s: the second burst, a quarter of its way up again
    EXPECT_TRUE(engine->tweens().Animating(engine->time(), true));
    EXPECT_NEAR(o->transform().localPosition.y, 0.5f, 0.05f);
}

TEST_F(TweenTest, PunchAndShakeComeBackToWhereTheyStarted) {
    auto* cake = GameObject::Create("Cake");
    cake->transform().localScale = {0.8f, 0.8f, 1};
    auto* item = GameObject::Create("Item");
    item->transform().localEulerAngles = {0, 0, 15};
    auto* label = GameObject::Create("Label");
    label->transform().localPosition = {1, 2, 0};
    float maxScale = 0, maxAngle = 15;
    Tween::PunchScale(cake, {0.5f, 0.5f, 0}, 2.0);
    Tween::ShakeRotation(item, {0, 0, 50}, 1.0).SetEase(EASE::OUT_BACK);
    Tween::ShakePosition(label, {0.2f, 0, 0}, 0.7);
    // 150 frames are 2.5 s, longer than the 2 s punch. The peaks are sampled on each frame because
    // the end values alone would also fit tweens that never moved anything.
    for (int i = 0; i < 150; ++i) {
        engine->Tick(1.0 / 60);
        maxScale = std::max(maxScale, cake->transform().localScale.x);
        maxAngle = std::max(maxAngle, item->transform().localEulerAngles.z);
    }
    EXPECT_GT(maxScale, 1.1f);   // it really punched
    EXPECT_GT(maxAngle, 40.0f);  // and really shook
    EXPECT_EQ(cake->transform().localScale, (Vector3{0.8f, 0.8f, 1}));
    EXPECT_EQ(item->transform().localEulerAngles, (Vector3{0, 0, 15}));
    EXPECT_EQ(label->transform().localPosition, (Vector3{1, 2, 0}));
}

TEST_F(TweenTest, PathMoveVisitsItsPointsInOrderAtEvenSpeed) {
    auto* board = GameObject::Create("Board");
    // The offset parent makes local and world coordinates differ, so mixing them up would show in
    // the checks.
    board->transform().localPosition = {0, -1, 0};
    auto* item = GameObject::Create("Item", &board->transform());
    // Up a column, then a diagonal slide: 3 units of path, so each unit takes 1 s.
    std::vector<Vector3> path{{0, 2, 0}, {0, 1, 0}, {0, 0, 0}, {std::sqrt(0.5f), -std::sqrt(0.5f), 0}};
    Tween::MovePathLocal(item, path, 3.0).SetEase(EASE::LINEAR);
    std::vector<Vector3> seen;
    for (int i = 0; i < 4; ++i) {
        // The first pass runs one frame and the others 1 s each, so samples fall at 1/60, 1 +
        // 1/60, 2 + 1/60 and 3 + 1/60 s. At one unit per second the first gives y = 2 - 1/60,
        // measured from the first path point and not from where the item stood. The last is past
        // the end and rests on the final point.
        engine->RunFor(i == 0 ? 1.0 / 60 : 1.0, 1.0 / 60);
        seen.push_back(item->transform().localPosition);
    }
    ExpectNear(seen[0], {0, 2 - 1.0f / 60, 0});
    ExpectNear(seen[1], {0, 1 - 1.0f / 60, 0}, 1e-4f);
    ExpectNear(seen[3], path.back());
    ExpectNear(item->transform().position(), path.back() + Vector3{0, -1, 0});
    // A world path lands in world space under a moved parent.
    Tween::MovePath(item, {{5, 5, 0}, {6, 5, 0}}, 0.5);
    Run(1.0);
    ExpectNear(item->transform().position(), {6, 5, 0});
}

TEST_F(TweenTest, CallbacksMayChainStopAndDestroy) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    auto* c = GameObject::Create("C");
    std::vector<std::string> events;
    TweenHandle cTween = Tween::Rotate(c, {0, 0, 90}, 2.0).OnComplete([&] { events.push_back("c done"); });
    Tween::Scale(a, Vector3::zero(), 0.2).SetEase(EASE::LINEAR).OnComplete([&] {
        events.push_back("a done");
        // Destroys the object whose tween is running this very callback; the callback must still
        // be able to finish its remaining steps.
        GameObject::Destroy(a);
        cTween.Stop();
        // A follow-up tween started from a completion, on another object.
        Tween::MoveLocal(b, {1, 0, 0}, 0.2).OnComplete([&] { events.push_back("b done"); });
    });
    Run(1.0);
    // Brings the total to 3 s, past the 2 s at which c's rotation would have completed had it not
    // been stopped.
    Run(2.0);
    EXPECT_EQ(events, (std::vector<std::string>{"a done", "b done"}));
    EXPECT_EQ(b->transform().localPosition, (Vector3{1, 0, 0}));
    EXPECT_FALSE(cTween.IsActive());
    cTween.SetEase(EASE::LINEAR).Stop();  // a spent handle is harmless
}

TEST_F(TweenTest, ChainedDelaysReadTheirStartValuesWhenTheyStart) {
    auto* popup = GameObject::Create("Popup");
    Tween::Scale(popup, {2, 2, 2}, 0.3);
    Tween::Scale(popup, {3, 3, 3}, 0.3).SetDelay(0.3).SetEase(EASE::LINEAR);
    // Frames fall at 0.15, 0.30 and 0.45 s. The second tween is then halfway from 2 to 3, giving
    // 2.5; a start value read when the tween was made would miss the 2 left by the first.
    engine->RunFor(0.45, 0.15);
    ExpectNear(popup->transform().localScale, {2.5f, 2.5f, 2.5f});
}

TEST_F(TweenTest, IdleSkippingJumpsBetweenTweenEvents) {
    engine->idleSkip = true;
    auto* o = GameObject::Create("Item");
    Tween::Value(o, 0, 1, 10.0, [](float) {}).SetDelay(5.0);
    Run(20.0);
    // The start needs one real frame; everything else is a jump.
    EXPECT_LT(headless->framesRendered(), 10u);
    EXPECT_TRUE(engine->tweens().Empty());
    EXPECT_EQ(engine->tweens().NextEvent(engine->time()), std::numeric_limits<double>::infinity());
}

TEST_F(TweenTest, MissingObjectGivesAnInactiveHandle) {
    int calls = 0;
    // Chaining on the handle for a null object has to work, and the callback given to it is
    // dropped without being called.
    TweenHandle h = Tween::Move(nullptr, {1, 1, 0}, 0.1).OnComplete([&] { ++calls; });
    Run(0.5);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(calls, 0);
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Relies on the enumerators running without gaps from 0 to IN_OUT_ELASTIC; a curve declared
    // after that one would not be visited.
    for (int i = 0; i <= static_cast<int>(EASE::IN_OUT_ELASTIC); ++i) {
        auto e = static_cast<EASE>(i);
        EXPECT_EQ(Ease::Evaluate(e, 0), 0.0f) << i;
        EXPECT_EQ(Ease::Evaluate(e, 1), 1.0f) << i;
        // Progress outside 0 to 1 is clamped to the end values instead of being extrapolated.
        EXPECT_EQ(Ease::Evaluate(e, -0.5f), 0.0f) << i;
        EXPECT_EQ(Ease::Evaluate(e, 1.5f), 1.0f) << i;
        float mid = Ease::Evaluate(e, 0.5f);
        // The band is wider than 0 to 1 because some curves overshoot on purpose.
        EXPECT_TRUE(mid > -0.5f && mid < 1.5f) << i;
    }
    EXPECT_GT(Ease::Evaluate(EASE::OUT_BACK, 0.7f), 1.0f);  // overshoots
    EXPECT_LT(Ease::Evaluate(EASE::IN_BACK, 0.3f), 0.0f);
    EXPECT_FLOAT_EQ(Ease::Evaluate(EASE::IN_OUT_QUAD, 0.5f), 0.5f);
}

// Camel case, snake case and a leading "ease" all lead to the same curves; an unknown name gives
// nullopt rather than a default curve.
TEST(EaseTest, NamesFromTemplates) {
    EXPECT_EQ(Ease::FromName("outBack"), EASE::OUT_BACK);
    EXPECT_EQ(Ease::FromName("linear"), EASE::LINEAR);
    EXPECT_EQ(Ease::FromName("in_out_quad"), EASE::IN_OUT_QUAD);
    EXPECT_EQ(Ease::FromName("easeOutExpo"), EASE::OUT_EXPO);
    EXPECT_EQ(Ease::FromName("wobbly"), std::nullopt);
}

}  // namespace
}  // namespace crumble
