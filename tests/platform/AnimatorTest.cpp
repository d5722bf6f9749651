// Animator states from templates: triggers, cut-short states, springing presses, fades, unknown triggers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "HeadlessFixture.h"
#include "platform/Animator.h"
#include "platform/Sprite.h"
#include "platform/Templates.h"

namespace crumble {
namespace {

// Checks how an Animator plays the states a JSON template gives it: a test sets a trigger, runs
// the headless engine for a while, then reads back scale, position, alpha and state name. The
// constructor builds a popup with four states, and its OnStateEnd callback appends the name of a
// finished state to ended. A template that fails to build leaves animator null, which is why the
// tests assert it before anything else.
class AnimatorTest : public testing::HeadlessTest {
protected:
    AnimatorTest() {
        popup = Templates::InstantiateFromJson(nlohmann::json::parse(R"({"name":"LosePopup",
            "sprite":{"image":"popups/lose"},
            "animator":{"Open":{"scale":[0,1],"time":0.3,"ease":"outBack"},
                        "Close":{"scale":[1,0],"time":0.25},
                        "Pressed":{"scale":[1,0.9],"time":0.2,"pingPong":true},
                        "Hide":{"fade":[1,0],"move":[0,-2],"time":0.5}}})"));
        animator = popup ? popup->GetComponent<Animator>() : nullptr;
        if (animator) animator->OnStateEnd = [this](const std::string& s) { ended.push_back(s); };
    }
    GameObject* popup = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> ended;
};

TEST_F(AnimatorTest, TriggerPlaysTheStateOfThatName) {
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->states().size(), 4u);
    animator->SetTrigger("Open");
    EXPECT_EQ(popup->transform().localScale, Vector3::zero());  // at once, before any frame
    EXPECT_EQ(animator->currentState(), "Open");
    // 0.2 s into a 0.3 s state a linear ease would stand near 0.67, so the 0.9 bound below can
    // tell the outBack curve from a plain one.
    Run(0.2);
    EXPECT_GT(popup->transform().localScale.x, 0.9f);  // out-back is nearly there and overshooting soon
    Run(0.2);
    EXPECT_EQ(popup->transform().localScale, Vector3::one());
    EXPECT_EQ(ended, (std::vector<std::string>{"Open"}));
    EXPECT_EQ(animator->currentState(), "Open");  // stays in its last state
    EXPECT_FALSE(animator->isPlaying());
}

TEST_F(AnimatorTest, ALaterTriggerCutsTheRunningStateShort) {
    ASSERT_NE(animator, nullptr);
    animator->SetTrigger("Open");
    // Open needs 0.3 s, so it is still running when Close arrives. The state cut short never
    // reports an end, and ended holds Close alone.
    Run(0.1);
    animator->SetTrigger("Close");
    Run(1.0);
    EXPECT_EQ(ended, (std::vector<std::string>{"Close"}));
    EXPECT_EQ(popup->transform().localScale, Vector3::zero());
}

TEST_F(AnimatorTest, PressSpringsBackAndFadesReachTheGraphics) {
    ASSERT_NE(animator, nullptr);
    animator->SetTrigger("Pressed");
    // With pingPong the 0.2 s covers both legs, so 0.1 s is the turning point at 0.9. If each leg
    // took 0.2 s, the scale would only be at 0.95 here.
    Run(0.1);
    EXPECT_NEAR(popup->transform().localScale.x, 0.9f, 0.01f);
    Run(0.2);
    EXPECT_EQ(popup->transform().localScale, Vector3::one());

    animator->SetTrigger("Hide");  // no callback: the sprite's alpha follows
    Run(0.25);
    auto* sprite = popup->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_NEAR(sprite->color.a, 0.5f, 0.02f);
    EXPECT_NEAR(popup->transform().localPosition.y, -1.0f, 0.05f);
    std::vector<float> alphas;
    animator->onFade = [&](float a) { alphas.push_back(a); };
    // Triggering Hide again halfway through restarts it from its first value, so the first alpha
    // heard is 1 and not 0.5.
    animator->SetTrigger("Hide");
    Run(1.0);
    ASSERT_FALSE(alphas.empty());
    EXPECT_EQ(alphas.front(), 1.0f);
    EXPECT_EQ(alphas.back(), 0.0f);
    EXPECT_NEAR(sprite->color.a, 0.5f, 0.02f);  // the callback took over
}

TEST_F(AnimatorTest, ATriggerWithoutAStateDoesNothing) {
    ASSERT_NE(animator, nullptr);
    animator->SetTrigger("Open");
    Run(0.5);
    // A scale that no state ends on: replaying Open or resetting the transform would overwrite it
    // and show up below.
    popup->transform().localScale = {0.7f, 0.7f, 1};
    animator->SetTrigger("Shake");
    Run(0.5);
    EXPECT_EQ(animator->currentState(), "Open");
    EXPECT_EQ(popup->transform().localScale, (Vector3{0.7f, 0.7f, 1}));
    EXPECT_EQ(ended.size(), 1u);

    // Loading by hand works as from a template; a bad ease is reported and plays linear.
    auto* a = GameObject::Create("Button")->AddComponent<Animator>();
    // Here scale is a pair of vectors, one value per axis, where the template above uses plain
    // numbers for a uniform scale. The z axis stays at 1 throughout.
    a->LoadStates(nlohmann::json::parse(R"({"Pressed":{"scale":[[1,1,1],[0.5,0.5,1]],"time":0.1,"ease":"wobbly"}})"));
    EXPECT_TRUE(Log::Contains("wobbly"));
    ASSERT_NE(a->FindState("Pressed"), nullptr);
    EXPECT_EQ(a->FindState("Pressed")->ease, EASE::LINEAR);
    a->SetTrigger("Pressed");
    Run(0.2);
    EXPECT_EQ(a->transform().localScale, (Vector3{0.5f, 0.5f, 1}));
}

}  // namespace
}  // namespace crumble
