// The effect pool: hand-out, take-back after the lifetime, reuse, early release, missing templates.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "HeadlessFixture.h"
#include "platform/EffectPool.h"
#include "platform/Resources.h"
#include "platform/Templates.h"

namespace crumble {
namespace {

class EffectPoolTest : public testing::HeadlessTest {
protected:
    EffectPoolTest() {
        folder = std::filesystem::temp_directory_path() / ("crumble-pool-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "Effects");
        std::ofstream(folder / "Effects/Ring.json") << R"({"name":"Ring","lifetime":0.5,"scale":[2,2,1],
            "sprite":{"image":"effects/ring","layer":"Effect"}})";
        std::ofstream(folder / "Effects/Star.json") << R"({"name":"Star"})";
        std::ofstream(folder / "Effects/Puff.json") << R"({"name":"Puff","lifetime":0.4,
            "animator":{"Play":{"scale":[0,1],"time":0.3}}})";
        saved = Resources::Roots();
        Resources::SetRoots({folder});
        Templates::ClearCache();
    }
    ~EffectPoolTest() override {
        Resources::SetRoots(saved);
        Templates::ClearCache();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::vector<std::filesystem::path> saved;
};

TEST_F(EffectPoolTest, HandsOutAnActiveInstanceAndTakesItBackAfterItsLifetime) {
    auto* board = GameObject::Create("Board");
    GameObject* ring = EffectPool::Get("Effects/Ring", &board->transform());
    GameObject* star = EffectPool::Get("Effects/Star");
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(ring->name, "Ring(Clone)");
    EXPECT_TRUE(ring->activeInHierarchy());
    EXPECT_EQ(ring->transform().parent(), &board->transform());
    ring->transform().localScale = {5, 5, 5};  // the caller may change it while it plays

    Run(0.45);
    EXPECT_TRUE(ring->activeSelf());
    Run(0.1);
    EXPECT_FALSE(ring->activeSelf());  // its own lifetime: 0.5 s
    EXPECT_TRUE(star->activeSelf());
    Run(0.5);
    EXPECT_FALSE(star->activeSelf());  // no lifetime given: 1 s

    // Reused as it came from its template, even after its old parent went away.
    GameObject::Destroy(board);
    Run(0.1);
    EXPECT_EQ(EffectPool::Get("Effects/Ring"), ring);
    EXPECT_TRUE(ring->activeInHierarchy());
    EXPECT_EQ(ring->transform().localScale, (Vector3{2, 2, 1}));
    // A second one while the first is out is a new instance.
    GameObject* second = EffectPool::Get("Effects/Ring");
    EXPECT_NE(second, ring);
    EXPECT_EQ(EffectPool::Instances("Effects/Ring"), 2u);
    EXPECT_EQ(EffectPool::FreeInstances("Effects/Ring"), 0u);
}

TEST_F(EffectPoolTest, EarlyReleaseIsNotUndoneByTheOldTimer) {
    GameObject* ring = EffectPool::Get("Effects/Ring");
    Run(0.2);
    EffectPool::Release(ring);
    EXPECT_FALSE(ring->activeSelf());
    Run(0.1);
    ASSERT_EQ(EffectPool::Get("Effects/Ring"), ring);  // handed out again at 0.3 s
    Run(0.3);                                          // the first use's timer (0.5 s) passes: this use runs to 0.8 s
    EXPECT_TRUE(ring->activeSelf());
    Run(0.25);
    EXPECT_FALSE(ring->activeSelf());
    EffectPool::Release(ring);  // already back: harmless
    auto* stranger = GameObject::Create("Stranger");
    EffectPool::Release(stranger);  // not from the pool: left alone
    EXPECT_TRUE(stranger->activeSelf());
}

TEST_F(EffectPoolTest, DestroyedInstancesAreReplacedAndMissingTemplatesGiveNone) {
    GameObject* star = EffectPool::Get("Effects/Star");
    GameObject::Destroy(star);
    Run(0.1);
    GameObject* again = EffectPool::Get("Effects/Star");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(EffectPool::Instances("Effects/Star"), 1u);
    EXPECT_EQ(EffectPool::Get("Effects/Nothing"), nullptr);
    EXPECT_TRUE(Log::Contains("Effects/Nothing"));
    // Free instances wait under the pool's own object, which outlives scene changes.
    Run(1.5);
    engine->LoadScene("Next");
    Run(0.1);
    EXPECT_EQ(EffectPool::Get("Effects/Star"), again);
}

TEST_F(EffectPoolTest, AnEffectsPlayStateRunsEachTimeItIsHandedOut) {
    GameObject* puff = EffectPool::Get("Effects/Puff");
    ASSERT_NE(puff, nullptr);
    Run(0.35);
    EXPECT_NEAR(puff->transform().localScale.x, 1, 1e-4);
    Run(0.1);  // taken back at 0.4 s
    ASSERT_EQ(EffectPool::Get("Effects/Puff"), puff);
    Run(0.1);
    EXPECT_LT(puff->transform().localScale.x, 0.6f);  // playing again from 0
    Run(0.25);
    EXPECT_NEAR(puff->transform().localScale.x, 1, 1e-4);
}

}  // namespace
}  // namespace crumble
