// The object tree: transforms, activation, destruction, singletons and scene changes.
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include "platform/Singleton.h"

namespace crumble {
namespace {

using ObjectTreeTest = testing::HeadlessTest;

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
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("B"), nullptr);
    EXPECT_FALSE(b->activeInHierarchy());
    a->SetActive(true);

    a->transform().localPosition = {5, 0, 0};
    auto* c = GameObject::Create("C");
    b->transform().SetParent(&c->transform(), true);
    EXPECT_NEAR(b->transform().position().x, 5, 1e-5);
    EXPECT_EQ(b->parentObject(), c);
}

TEST_F(ObjectTreeTest, DelayedDestroyHappensAtItsTime) {
    auto* o = GameObject::Create("Later");
    Ref<GameObject> ref(o);
    GameObject::Destroy(o, 0.5f);
    Run(0.45);
    EXPECT_TRUE(ref);
    Run(0.1);
    EXPECT_FALSE(ref);
}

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
    Counter::instance = nullptr;
    auto* first = GameObject::Create("First")->AddComponent<Counter>();
    first->value = 7;
    auto* secondObject = GameObject::Create("Second");
    secondObject->AddComponent<Counter>();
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
        if (log) log->push_back("Awake");
    }
    void Start() override { log->push_back("Start"); }
    void Update() override {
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
    Run(0.1);
    EXPECT_TRUE(log.empty());
    sleeping->SetActive(true);
    Run(0.1);
    GameObject::Destroy(sleeping);
    Run(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"Awake", "Start", "Update", "OnDestroy"}));
}

}  // namespace
}  // namespace crumble
