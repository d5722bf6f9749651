// Routines on simulated time: waits, nesting, ownership.
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include "platform/Component.h"

namespace crumble {
namespace {

// Runs a component's coroutines on simulated time and checks when and in what order they resume.
// Each routine appends a label and the current Time::time() to events; the tests start routines,
// move the clock with Run and then read events by index. A routine runs inside StartCoroutine up
// to its first wait, so an entry can exist before Run is called.
class Recorder : public Component {
public:
    std::vector<std::pair<std::string, double>> events;
    void Mark(const std::string& what) { events.emplace_back(what, Time::time()); }

    Routine WaitHalf() {
        Mark("begin");
        co_await WaitSeconds(0.5);
        Mark("half");
    }
    Routine Outer() {
        co_await Inner();
        Mark("outer done");
    }
    Routine Inner() {
        co_await WaitSeconds(0.2);
        Mark("inner done");
    }
    Routine UntilFlag(bool* flag) {
        // The lambda copies the pointer, not the bool, so it sees a later write to the flag. The
        // bool must therefore outlive the waiting routine.
        co_await WaitUntil([flag] { return *flag; });
        Mark("flag");
    }
    Routine FrameThenEnd() {
        co_await WaitNextFrame{};
        Mark("next frame");
        co_await WaitEndOfFrame{};
        Mark("end of frame");
    }
};

using RoutineTest = testing::HeadlessTest;

TEST_F(RoutineTest, HalfSecondWaitResumesAtHalfSecondAndNotBefore) {
    auto* r = GameObject::Create("R")->AddComponent<Recorder>();
    r->StartCoroutine(r->WaitHalf());
    ASSERT_EQ(r->events.size(), 1u);  // runs at once up to its first wait
    Run(0.49);
    EXPECT_EQ(r->events.size(), 1u);
    Run(0.02);
    ASSERT_EQ(r->events.size(), 2u);
    // A resume happens on a frame, so it may land up to one 1/60 s frame after the deadline.
    EXPECT_NEAR(r->events[1].second, 0.5, 1.0 / 60 + 1e-6);
}

TEST_F(RoutineTest, IdleSkipJumpsExactlyToTheDeadline) {
    engine->idleSkip = true;
    auto* r = GameObject::Create("R")->AddComponent<Recorder>();
    Run(0.1);  // let Start run
    r->StartCoroutine(r->WaitHalf());
    Run(2.0);
    ASSERT_EQ(r->events.size(), 2u);
    EXPECT_NEAR(r->events[1].second - r->events[0].second, 0.5, 1e-6);
    // At 60 frames a second the 2.1 simulated seconds would take about 126 frames, so fewer than
    // 20 shows that idle ones were skipped.
    EXPECT_LT(headless->framesRendered(), 20u);
}

TEST_F(RoutineTest, NestedRoutineFinishesBeforeItsCaller) {
    auto* r = GameObject::Create("R")->AddComponent<Recorder>();
    r->StartCoroutine(r->Outer());
    Run(0.3);
    ASSERT_EQ(r->events.size(), 2u);
    EXPECT_EQ(r->events[0].first, "inner done");
    EXPECT_EQ(r->events[1].first, "outer done");
    // The caller resumes in the same frame in which the inner routine ends, with no extra frame
    // between them.
    EXPECT_DOUBLE_EQ(r->events[0].second, r->events[1].second);
}

TEST_F(RoutineTest, PredicateAndFrameWaits) {
    auto* r = GameObject::Create("R")->AddComponent<Recorder>();
    bool flag = false;
    r->StartCoroutine(r->UntilFlag(&flag));
    r->StartCoroutine(r->FrameThenEnd());
    Run(0.1);
    ASSERT_EQ(r->events.size(), 2u);
    EXPECT_EQ(r->events[0].first, "next frame");
    EXPECT_EQ(r->events[1].first, "end of frame");
    EXPECT_DOUBLE_EQ(r->events[0].second, r->events[1].second);
    flag = true;
    Run(0.02);
    EXPECT_EQ(r->events.back().first, "flag");
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutinesAndClearsReferences) {
    auto* go = GameObject::Create("R");
    auto* r = go->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    Ref<GameObject> objectRef(go);
    r->StartCoroutine(r->WaitHalf());
    Run(0.1);
    GameObject::Destroy(go);
    Run(1.0 / 60);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_TRUE(objectRef == nullptr);
    EXPECT_EQ(engine->routines().Count(), 0u);
    Run(1.0);  // the stopped routine must not touch its freed owner
}

TEST_F(RoutineTest, StopCoroutineById) {
    auto* r = GameObject::Create("R")->AddComponent<Recorder>();
    RoutineId id = r->StartCoroutine(r->WaitHalf());
    r->StopCoroutine(id);
    Run(1.0);
    // The one entry is "begin", recorded inside StartCoroutine before the stop.
    EXPECT_EQ(r->events.size(), 1u);
}

}  // namespace
}  // namespace crumble
