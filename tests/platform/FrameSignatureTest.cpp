// The frame fingerprint a window uses to leave an unchanged frame undrawn: the same scene gives
// the same value, and each kind of visible change gives a new one.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "HeadlessFixture.h"
#include "platform/Camera.h"
#include "platform/FrameSignature.h"
#include "platform/Sprite.h"
#include "platform/UI.h"

namespace crumble {
namespace {

using FrameSignatureTest = testing::HeadlessTest;

TEST_F(FrameSignatureTest, AStillSceneKeepsItsValueAndEveryVisibleChangeMakesANewOne) {
    // Half the view's height is 6.4, so 12.8 world units fill the screen from top to bottom. The
    // camera must stay active, since a later change reaches it through Camera::main().
    GameObject::Create("Main Camera")->AddComponent<Camera>()->orthographicSize = 6.4f;
    auto* piece = GameObject::Create("Piece")->AddComponent<SpriteRenderer>();
    piece->sprite = "cookies/blue";
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* label = GameObject::Create("Label", &canvas->transform());
    label->AddComponent<UIRect>();
    auto* text = label->AddComponent<Text>();
    // Its replacement below, "11:59", is also five characters long, so a fingerprint that looked
    // only at text length would fail.
    text->text = "12:00";
    GameObject* bar = GameObject::Create("Bar", &canvas->transform());
    bar->AddComponent<UIRect>();
    auto* image = bar->AddComponent<Image>();
    image->sprite = "ui/progress_bar_fill";
    Run(0.05);

    const std::uint64_t still = FrameSignature(*engine);
    Run(1.0);  // time passing alone changes nothing on screen
    EXPECT_EQ(FrameSignature(*engine), still);

    // The entries run in this order on one scene and none is undone. The bar therefore has to fill
    // before it is hidden, and a new entry must show against what the earlier ones left.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a piece moves",
         [&] {
             // A very small step: 0.01 of 12.8 units is 1/1280 of the view's height.
             piece->transform().localPosition = {0.01f, 0, 0};
         }},
        {"a piece turns",
         [&] {
             piece->transform().localEulerAngles = {0, 0, 5};
         }},
        {"a piece fades", [&] { piece->color.a = 0.5f; }},
        {"a piece changes picture", [&] { piece->sprite = "cookies/red"; }},
        {"a clock ticks", [&] { text->text = "11:59"; }},
        {"a label swells",
         [&] {
             label->transform().localScale = {1.2f, 1.2f, 1};
         }},
        {"a bar fills", [&] { image->fillAmount = 0.5f; }},
        {"a widget hides", [&] { bar->SetActive(false); }},
        {"the camera moves",
         [&] {
             Camera::main()->transform().localPosition = {0, 1, -10};
         }},
        {"the screen turns", [&] { headless->SetScreenSize(1280, 720); }},
    };
    // Each value is compared with the one just before it, not with the first. No frame runs in
    // between, so the fingerprint must pick up a change straight from the objects.
    std::uint64_t before = still;
    for (const auto& [what, change] : changes) {
        change();
        const std::uint64_t after = FrameSignature(*engine);
        EXPECT_NE(after, before) << what;
        before = after;
    }
}

}  // namespace
}  // namespace crumble
