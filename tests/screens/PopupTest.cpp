// Popups: the backdrop directly behind the popup, its fades, and destruction 0.5 s after Close.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "platform/Animator.h"
#include "platform/Log.h"
#include "screens/Popup.h"

namespace crumble {
namespace {

using PopupTest = testing::ScreensTest;

// Needs a live backdrop with an Image, so tests that have closed a popup check their Ref first.
float BackdropAlpha(GameObject* backdrop) { return backdrop->GetComponent<Image>()->color.a; }

TEST_F(PopupTest, OpenPutsBackdropDirectlyBehindAndCloseRemovesBothAfterHalfASecond) {
    WriteAsset("Prefabs/MapScene/LevelPopup.json", R"({"name": "LevelPopup", "ui": {"size": [620, 760]}})");
    GameObject* canvas = MakeCanvas();
    // The opener stands outside the canvas, yet the popup has to land inside it.
    auto* opener = GameObject::Create("Opener")->AddComponent<PopupOpener>();
    opener->popupPrefab = "Prefabs/MapScene/LevelPopup";
    Run(0.1);

    GameObject* popup = opener->OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->name, "LevelPopup(Clone)");
    EXPECT_EQ(GameObject::Find("LevelPopup(Clone)"), popup);
    ASSERT_EQ(popup->transform().parent(), &canvas->transform());
    const int index = popup->transform().GetSiblingIndex();
    // Guards the lookup of the sibling before it: children are drawn in order, so the one at index
    // - 1 lies directly behind the popup.
    ASSERT_GE(index, 1);
    GameObject* backdrop = &canvas->transform().GetChild(index - 1)->gameObject();
    EXPECT_EQ(backdrop->name, "PopupBackground");
    EXPECT_EQ(canvas->transform().GetChild(0)->gameObject().name, "Panel");

    // The backdrop fades in from nothing to the popup's colour over 0.4 s.
    EXPECT_FLOAT_EQ(BackdropAlpha(backdrop), 0.0f);
    // Halfway through the fade an even rise would give 0.3. The wide bounds check that it is under
    // way without fixing its curve.
    Run(0.2);
    EXPECT_GT(BackdropAlpha(backdrop), 0.1f);
    EXPECT_LT(BackdropAlpha(backdrop), 0.5f);
    Run(0.3);
    // The template sets no colour, so this is the popup's default.
    EXPECT_FLOAT_EQ(BackdropAlpha(backdrop), 0.6f);
    const Color c = backdrop->GetComponent<Image>()->color;
    EXPECT_FLOAT_EQ(c.r, 10.0f / 255.0f);

    Ref<GameObject> popupRef(popup), backdropRef(backdrop);
    popup->GetComponent<Popup>()->Close();
    Run(0.25);
    // The bare backdrop pointer is read next, so the test must stop here if the object is already
    // gone.
    ASSERT_TRUE(backdropRef);
    EXPECT_FLOAT_EQ(BackdropAlpha(backdrop), 0.0f);  // faded out after 0.2 s
    Run(0.2);
    EXPECT_TRUE(popupRef);  // 0.45 s after Close
    EXPECT_TRUE(backdropRef);
    // Now 0.55 s after Close; together with the check at 0.45 s this brackets the 0.5 s lifetime.
    Run(0.1);
    EXPECT_FALSE(popupRef);
    EXPECT_FALSE(backdropRef);
    EXPECT_EQ(GameObject::Find("PopupBackground"), nullptr);
}

TEST_F(PopupTest, OpenStateGrowsThePopupAndCloseStatePlaysOnlyFromOpen) {
    WriteAsset("Prefabs/Anim.json", R"({"name": "Anim",
        "animator": {"Open": {"scale": [0, 1], "time": 0.3, "ease": "outBack"},
                     "Close": {"scale": [1, 0], "time": 0.25},
                     "Shake": {"scale": [1, 1.1], "time": 0.1}}})");
    MakeCanvas();
    auto* opener = GameObject::Create("Opener")->AddComponent<PopupOpener>();
    opener->popupPrefab = "Prefabs/Anim";

    GameObject* popup = opener->OpenPopup();
    // Read before any frame has run: the start scale must apply at once, or the popup could appear
    // at full size before it grows.
    EXPECT_EQ(popup->transform().localScale.x, 0.0f);
    // The outBack curve overshoots 1 on its way, so the scale is read after the 0.3 s have ended.
    Run(0.4);
    EXPECT_FLOAT_EQ(popup->transform().localScale.x, 1.0f);
    EXPECT_EQ(popup->GetComponent<Animator>()->currentState(), "Open");
    popup->GetComponent<Popup>()->Close();
    EXPECT_EQ(popup->GetComponent<Animator>()->currentState(), "Close");
    Run(0.3);
    // The close animation takes 0.25 s, so it is finished while the popup still exists.
    EXPECT_FLOAT_EQ(popup->transform().localScale.x, 0.0f);

    // Not in "Open": no close animation, but the popup still goes after 0.5 s.
    GameObject* other = opener->OpenPopup();
    Ref<GameObject> ref(other);
    Run(0.4);
    // Leaves "Open". The state stays current after its 0.1 s are over, so Close still finds
    // "Shake" 0.2 s later.
    other->GetComponent<Animator>()->SetTrigger("Shake");
    Run(0.2);
    other->GetComponent<Popup>()->Close();
    EXPECT_EQ(other->GetComponent<Animator>()->currentState(), "Shake");
    Run(0.45);
    EXPECT_TRUE(ref);
    // Still the end scale of "Shake"; a close animation would have brought it to 0.
    EXPECT_FLOAT_EQ(other->transform().localScale.x, 1.1f);
    Run(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(PopupTest, CloseTwiceIsHarmlessAndPopupReportsClosing) {
    WriteAsset("Prefabs/P.json", R"({"name": "P"})");
    MakeCanvas();
    auto* opener = GameObject::Create("Opener")->AddComponent<PopupOpener>();
    opener->popupPrefab = "Prefabs/P";
    auto* popup = opener->OpenPopup()->GetComponent<Popup>();
    Ref<Popup> ref(popup);
    popup->Close();
    Run(0.3);
    popup->Close();  // must not push the destruction back
    EXPECT_TRUE(popup->closing());
    // This is 0.55 s after the first Close. Had the second call restarted the wait, the popup
    // would last until 0.8 s and the Ref would still hold.
    Run(0.25);
    EXPECT_FALSE(ref);
}

TEST_F(PopupTest, MissingTemplateOpensNothingAndNamesThePath) {
    MakeCanvas();
    auto* opener = GameObject::Create("Opener")->AddComponent<PopupOpener>();
    opener->popupPrefab = "Prefabs/NoSuchPopup";
    EXPECT_EQ(opener->OpenPopup(), nullptr);
    EXPECT_TRUE(Log::Contains("Prefabs/NoSuchPopup"));
    // A backdrop left behind would cover the screen and take touches, with no popup there to close
    // it.
    EXPECT_EQ(GameObject::Find("PopupBackground"), nullptr);
}

TEST_F(PopupTest, TemplateColourAndTwoPopupsStackWithTheirOwnBackdrops) {
    WriteAsset("Prefabs/A.json", R"({"name": "A", "components": [{"type": "Popup",
                                     "fields": {"backgroundColor": [1, 0, 0, 0.5]}}]})");
    WriteAsset("Prefabs/B.json", R"({"name": "B"})");
    GameObject* canvas = MakeCanvas();
    auto* opener = GameObject::Create("Opener")->AddComponent<PopupOpener>();
    opener->popupPrefab = "Prefabs/A";
    GameObject* a = opener->OpenPopup();
    // The path is read at each opening, so one opener can serve both popups.
    opener->popupPrefab = "Prefabs/B";
    GameObject* b = opener->OpenPopup();
    Run(0.5);
    std::vector<std::string> order;
    for (int i = 0; i < canvas->transform().childCount(); ++i)
        order.push_back(canvas->transform().GetChild(i)->gameObject().name);
    // Each backdrop sits right before its own popup, so the one for B also covers A.
    EXPECT_EQ(order, (std::vector<std::string>{"Panel", "PopupBackground", "A(Clone)", "PopupBackground", "B(Clone)"}));
    // Both backdrops have the same name, so m_background is what tells whose is whose. A keeps the
    // alpha from its template, while B gets the default 0.6, so the colour does not carry over.
    EXPECT_FLOAT_EQ(BackdropAlpha(a->GetComponent<Popup>()->m_background.get()), 0.5f);
    EXPECT_EQ(a->GetComponent<Popup>()->m_background->GetComponent<Image>()->color.r, 1.0f);
    EXPECT_FLOAT_EQ(BackdropAlpha(b->GetComponent<Popup>()->m_background.get()), 0.6f);
}

}  // namespace
}  // namespace crumble
