// The object tree: transforms, activation, destruction, singletons, scene changes, the count of
// components that need frames and the order the frame loop updates components in.
#include <gtest/gtest.h>

#include <random>

#include "HeadlessFixture.h"
#include "platform/Singleton.h"

namespace crumble {
namespace {

using ObjectTreeTest = testing::HeadlessTest;

// The parent's scale applies first, then its rotation, then its position: the child's (1, 0)
// doubles to (2, 0), turns by 90 degrees to (0, 2) and moves by (1, 2) to (1, 4).
TEST_F(ObjectTreeTest, WorldTransformComposesParentPositionScaleAndRotation) {
    auto* parent = GameObject::Create("Parent");
    parent->transform().localPosition = {1, 2, 0};
    parent->transform().localScale = {2, 2, 1};
    parent->transform().localEulerAngles = {0, 0, 90};
    auto* child = GameObject::Create("Child", &parent->transform());
    child->transform().localPosition = {1, 0, 0};

    Vector3 world = child->transform().position();
    EXPECT_NEAR(world.x, 1, 1e-5);
    EXPECT_NEAR(world.y, 4, 1e-5);
    // SetPosition takes a world position, so it has to undo the parent's transform. World (0, 0)
    // is (-1, -2) from the parent, (-2, 1) once turned back, and (-1, 0.5) once halved, which
    // becomes the local position.
    child->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(child->transform().position().x, 0, 1e-5);
    EXPECT_NEAR(child->transform().position().y, 0, 1e-5);
    EXPECT_EQ(parent->transform().Find("Child"), &child->transform());
    EXPECT_EQ(child->transform().lossyScale(), (Vector3{2, 2, 1}));
}

TEST_F(ObjectTreeTest, FindSeesOnlyActiveObjectsAndReparentingKeepsWorldPosition) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", &a->transform());
    EXPECT_EQ(GameObject::Find("B"), b);
    // Only A is switched off. B disappears from Find because the whole chain above an object has
    // to be active.
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("B"), nullptr);
    EXPECT_FALSE(b->activeInHierarchy());
    a->SetActive(true);

    a->transform().localPosition = {5, 0, 0};
    auto* c = GameObject::Create("C");
    // With true the world position is kept: B sat at A's origin, now x = 5, and C stands at 0, so
    // B's local position has to take up the difference.
    b->transform().SetParent(&c->transform(), true);
    EXPECT_NEAR(b->transform().position().x, 5, 1e-5);
    EXPECT_EQ(b->parentObject(), c);
}

TEST_F(ObjectTreeTest, DelayedDestroyHappensAtItsTime) {
    auto* o = GameObject::Create("Later");
    // The Ref turns false once its object is gone, so it can be asked after the destruction, when
    // the raw pointer would dangle.
    Ref<GameObject> ref(o);
    GameObject::Destroy(o, 0.5f);
    Run(0.45);
    EXPECT_TRUE(ref);
    // Brings the clock to about 0.55 s, just past the 0.5 s delay; the check before it was at
    // about 0.45 s.
    Run(0.1);
    EXPECT_FALSE(ref);
}

// A component of which one instance may exist. Awake hands itself to ClaimSingleton, which leaves
// the first claimant in instance and has a later one's object destroyed.
class Counter : public Component {
public:
    static inline Ref<Counter> instance;
    int value = 0;
    int destroyed = 0;
    void Awake() override {
        if (!ClaimSingleton(this, instance)) return;
    }
};

TEST_F(ObjectTreeTest, SecondSingletonDestroysItselfAndTheFirstKeepsItsValues) {
    // The static outlives a single test, so it is emptied before the first Counter makes its
    // claim.
    Counter::instance = nullptr;
    auto* first = GameObject::Create("First")->AddComponent<Counter>();
    first->value = 7;
    auto* secondObject = GameObject::Create("Second");
    secondObject->AddComponent<Counter>();
    // Taken before the frame runs, because the duplicate's whole object goes during it, not just
    // the component.
    Ref<GameObject> second(secondObject);
    Run(1.0 / 60);
    EXPECT_FALSE(second);
    ASSERT_TRUE(Counter::instance);
    EXPECT_EQ(Counter::instance.get(), first);
    EXPECT_EQ(Counter::instance->value, 7);
}

TEST_F(ObjectTreeTest, SceneChangeKeepsOnlyObjectsMarkedToSurvive) {
    auto* kept = GameObject::Create("Kept");
    GameObject::DontDestroyOnLoad(kept);
    Ref<GameObject> gone(GameObject::Create("Gone"));
    std::vector<std::string> built;
    // Stands in for the code that fills a scene: the engine calls it with the scene's name, and
    // what it creates belongs to the new scene. Noting the names shows that it ran exactly once.
    engine->sceneBuilder = [&](const std::string& name) {
        built.push_back(name);
        GameObject::Create("FromScene");
    };
    engine->LoadScene("Map");
    Run(1.0 / 60);
    EXPECT_FALSE(gone);
    EXPECT_NE(GameObject::Find("Kept"), nullptr);
    EXPECT_NE(GameObject::Find("FromScene"), nullptr);
    EXPECT_EQ(built, std::vector<std::string>{"Map"});
    EXPECT_EQ(engine->sceneName(), "Map");
}

class Lifecycle : public Component {
public:
    std::vector<std::string>* log = nullptr;
    void Awake() override {
        // The test can set log only after AddComponent returns, so an Awake running inside that
        // call would find it null.
        if (log) log->push_back("Awake");
    }
    void Start() override { log->push_back("Start"); }
    void Update() override {
        // Repeated updates are noted once, so the expected list does not depend on how many frames
        // fit into 0.1 s. back() needs a non-empty log, which Start provides by running first.
        if (log->back() != "Update") log->push_back("Update");
    }
    void OnDestroy() override { log->push_back("OnDestroy"); }
};

TEST_F(ObjectTreeTest, LifecycleOrderAndInactiveObjectsWaitForAwake) {
    std::vector<std::string> log;
    auto* sleeping = GameObject::Create("Sleeping");
    sleeping->SetActive(false);
    auto* c = sleeping->AddComponent<Lifecycle>();
    c->log = &log;
    // The object is still inactive, so this time passes without Awake, Start or Update.
    Run(0.1);
    EXPECT_TRUE(log.empty());
    sleeping->SetActive(true);
    Run(0.1);
    GameObject::Destroy(sleeping);
    // The destruction has to finish inside the test: OnDestroy writes to the local log.
    Run(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"Awake", "Start", "Update", "OnDestroy"}));
}

// Overrides nothing, so whether it needs frames depends only on its started state, its flags and
// the objects above it.
class Plain : public Component {};

// What the frame loop once found by walking the tree: live, enabled components on active objects
// that have not started or ask for every frame.
std::size_t WalkNeedingFrames(const std::vector<std::unique_ptr<GameObject>>& list) {
    std::size_t count = 0;
    for (auto& o : list) {
        // Leaving here skips the whole subtree, so testing each object's own flag is enough to
        // cover inactive parents.
        if (!o->IsAlive() || !o->activeSelf()) continue;
        for (auto& c : o->components())
            if (c->IsAlive() && c->enabled && (c->needsEveryFrame || !c->started())) ++count;
        count += WalkNeedingFrames(o->children());
    }
    return count;
}

TEST_F(ObjectTreeTest, FramesCountFollowsStartsFlagsActivityParentsAndDestruction) {
    auto* parent = GameObject::Create("Parent");
    auto* child = GameObject::Create("Child", &parent->transform());
    auto* c = child->AddComponent<Plain>();
    EXPECT_EQ(engine->componentsNeedingFrames(), 1u);  // not started yet
    EXPECT_TRUE(engine->NeedsFrames());
    Run(1.0 / 60);
    EXPECT_EQ(engine->componentsNeedingFrames(), 0u);
    EXPECT_FALSE(engine->NeedsFrames());
    // No frame runs between this assignment and the check: writing the flag alone has to update
    // the count. The same holds for enabled further down.
    c->needsEveryFrame = true;
    EXPECT_TRUE(engine->NeedsFrames());
    parent->SetActive(false);  // an inactive parent hides it
    EXPECT_EQ(engine->componentsNeedingFrames(), 0u);
    auto* other = GameObject::Create("Other");
    child->transform().SetParent(&other->transform());  // moved out from under it
    EXPECT_EQ(engine->componentsNeedingFrames(), 1u);
    c->enabled = false;
    EXPECT_EQ(engine->componentsNeedingFrames(), 0u);
    c->enabled = true;
    // The child now hangs under Other and goes with it, so its component must leave the count too.
    GameObject::Destroy(other);
    Run(1.0 / 60);
    EXPECT_EQ(engine->componentsNeedingFrames(), 0u);
}

// Compares the engine's running count with a fresh walk of the tree after every step, so a change
// that fails to adjust the count shows at the step that made it. The fixed seed repeats the same
// sequence of changes with the same standard library.
TEST_F(ObjectTreeTest, FramesCountMatchesATreeWalkThroughRandomChanges) {
    std::mt19937 pick(5);
    std::vector<Ref<GameObject>> objects;
    auto any = [&]() -> GameObject* {
        // Objects that are gone or waiting to be destroyed are dropped first, so no step changes
        // an object already on its way out. The result is null when none are left.
        std::erase_if(objects, [](const Ref<GameObject>& o) { return !o || o->destroyPending(); });
        if (objects.empty()) return nullptr;
        return objects[std::uniform_int_distribution<std::size_t>(0, objects.size() - 1)(pick)].get();
    };
    auto anyComponent = [&]() -> Component* {
        GameObject* o = any();
        if (!o || o->components().empty()) return nullptr;
        return o->components()[pick() % o->components().size()].get();
    };
    for (int step = 0; step < 2000; ++step) {
        GameObject* o = any();
        switch (pick() % 8) {
            case 0:
                objects.emplace_back(GameObject::Create("O", o && pick() % 2 ? &o->transform() : nullptr));
                break;
            case 1:
                if (o) o->AddComponent<Plain>();
                break;
            case 2:
                if (o) o->SetActive(!o->activeSelf());
                break;
            case 3:
                // The target is picked independently, so it can be o itself or something below it;
                // SetParent also meets moves that would close a loop. Without a target, o is asked
                // to become a root.
                if (GameObject* to = any(); o) o->transform().SetParent(to ? &to->transform() : nullptr);
                break;
            case 4:
                if (Component* c = anyComponent()) c->enabled = !c->enabled;
                break;
            case 5:
                if (Component* c = anyComponent()) c->needsEveryFrame = !c->needsEveryFrame;
                break;
            case 6:
                // Only one in three of these picks destroys, since a destroyed object takes its
                // children along and the tree would otherwise stay small.
                if (o && pick() % 3 == 0) GameObject::Destroy(o);
                break;
            default:
                engine->Tick(1.0 / 60);  // starts what waits and ends what was destroyed
                break;
        }
        // Checked even when no frame has run since a Destroy, so the count and the walk must agree
        // on objects that are still waiting to go.
        ASSERT_EQ(engine->componentsNeedingFrames(), WalkNeedingFrames(engine->roots())) << "after step " << step;
    }
}

// Notes each Update in the order the frame loop makes them.
class UpdateLog : public Component {
public:
    std::vector<const Component*>* log = nullptr;
    // The log holds addresses only to compare identity and order; they are not followed.
    void Update() override { log->push_back(this); }
};

// The components a frame updates, in tree order: live, enabled and awoken, on live objects whose
// chain up is active.
void WalkUpdated(const std::vector<std::unique_ptr<GameObject>>& list, std::vector<const Component*>& out) {
    for (auto& o : list) {
        if (!o->IsAlive() || !o->activeSelf()) continue;
        // Awoken is enough here, started is not required: a component's first frame both starts
        // and updates it.
        for (auto& c : o->components())
            if (c->IsAlive() && c->enabled && c->awoken()) out.push_back(c.get());
        WalkUpdated(o->children(), out);
    }
}

// The frame loop keeps each object's list of components between frames and builds anew only
// what lies above a change: every kind of change must reach the lists it touches.
TEST_F(ObjectTreeTest, UpdatesFollowTheTreeOrderThroughRandomChanges) {
    // Changes pile up between frames, about eight on average as one pick in nine runs a frame, so
    // a single rebuild has to cope with several at once.
    std::mt19937 pick(9);
    std::vector<Ref<GameObject>> objects;
    std::vector<const Component*> log;
    auto any = [&]() -> GameObject* {
        std::erase_if(objects, [](const Ref<GameObject>& o) { return !o || o->destroyPending(); });
        if (objects.empty()) return nullptr;
        return objects[std::uniform_int_distribution<std::size_t>(0, objects.size() - 1)(pick)].get();
    };
    int frames = 0;
    for (int step = 0; step < 3000; ++step) {
        GameObject* o = any();
        switch (pick() % 9) {
            case 0:
            case 1:
                // A small tree, so that changes meet the same objects again and again.
                if (objects.size() < 20) {
                    // Three in four new objects get a parent when one is available, which makes
                    // the tree deep enough for changes far below a root.
                    GameObject* made = GameObject::Create("O", o && pick() % 4 ? &o->transform() : nullptr);
                    made->AddComponent<UpdateLog>()->log = &log;
                    objects.emplace_back(made);
                }
                break;
            case 2:
                // Several components on one object also test their order within it.
                if (o) o->AddComponent<UpdateLog>()->log = &log;
                break;
            case 3:
                if (o) o->SetActive(!o->activeSelf());
                break;
            case 4:
                if (GameObject* to = any(); o) o->transform().SetParent(to ? &to->transform() : nullptr);
                break;
            case 5:
                // The index runs from 0 to 3 whatever the number of siblings, so it may lie past
                // the last one.
                if (o) o->transform().SetSiblingIndex(static_cast<int>(pick() % 4));
                break;
            case 6:
                if (o && !o->components().empty()) {
                    Component& c = *o->components()[pick() % o->components().size()];
                    c.enabled = !c.enabled;
                }
                break;
            case 7:
                if (o && pick() % 2 == 0) GameObject::Destroy(o);
                break;
            default: {
                std::vector<const Component*> want;
                // The expected order is taken before the frame, from the tree as the changes left
                // it.
                WalkUpdated(engine->roots(), want);
                log.clear();
                engine->Tick(1.0 / 60);
                // Comparing whole vectors catches a missing, extra or repeated update as well as a
                // wrong order.
                ASSERT_EQ(log, want) << "in the frame after step " << step;
                ++frames;
                break;
            }
        }
    }
    // About 3000 / 9 = 333 frames are expected; the bound makes sure the comparison really ran
    // often.
    EXPECT_GT(frames, 200);
}

}  // namespace
}  // namespace crumble
