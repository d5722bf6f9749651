// Buttons fire 0.1 s after the press (not the release), once per tap; screen helpers.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Sprite.h"
#include "screens/AnimatedButton.h"
#include "screens/Popup.h"
#include "screens/ResourceManager.h"
#include "screens/ScreenHelpers.h"
#include "screens/SpriteSwapper.h"
#include "screens/TurnPhoneScreen.h"

namespace crumble {
namespace {

using Down = HeadlessBackend::POINTER_EVENT;

// Fixture for the button tests. A test queues pointer events at absolute engine times, lets Run
// play them, and reads the times its listener stored in clicks. The listener keeps a raw pointer
// to that vector, which is a local of the test body and is gone before the fixture's destructor
// resets the engine, so no press may be left to fire after the body ends.
class ButtonTest : public testing::ScreensTest {
protected:
    // A 200 x 100 button in the middle of a 720 x 1280 screen, counting its clicks.
    AnimatedButton* MakeButton(GameObject* parent, std::vector<double>* clicks) {
        auto* object = GameObject::Create("Button", &parent->transform());
        // Centred on 720 x 1280, this spans x 260 to 460 and y 590 to 690. The tests rely on that
        // to choose points that hit or miss.
        object->AddComponent<UIRect>()->sizeDelta = {200, 100};
        object->AddComponent<Image>();
        auto* button = object->AddComponent<AnimatedButton>();
        // Storing the time of each click, not just a count, lets a test check both how often and
        // when the action ran.
        button->AddListener([clicks] { clicks->push_back(Time::time()); });
        return button;
    }
    static constexpr Vector3 kCentre{360, 640, 0};
};

TEST_F(ButtonTest, FiresPointOneSecondAfterThePressWhileThePointerStaysDownAndOnlyOnce) {
    GameObject* canvas = MakeCanvas();
    std::vector<double> clicks;
    AnimatedButton* button = MakeButton(canvas, &clicks);
    AnimatorState pressed;
    pressed.name = "Pressed";
    pressed.scaleFrom = Vector3::one();
    pressed.scaleTo = Vector3{0.9f, 0.9f, 1};
    pressed.time = 0.1f;
    pressed.pingPong = true;
    // Added after the button, so the button has to look for its animator later than its own
    // creation.
    auto* animator = button->gameObject().AddComponent<Animator>();
    animator->AddState(pressed);
    headless->Queue(0.2, Down::DOWN, kCentre);
    headless->Queue(0.25, Down::DOWN, kCentre);  // a second tap inside the 0.1 s: ignored
    Run(0.21);
    EXPECT_EQ(animator->currentState(), "Pressed");  // the press animation starts with the touch
    Run(0.08);
    EXPECT_TRUE(clicks.empty());
    Run(0.05);
    ASSERT_EQ(clicks.size(), 1u);
    // Actions run on frames, so the click may be up to one frame of 1/60 s away from 0.3; the tiny
    // extra absorbs rounding.
    EXPECT_NEAR(clicks[0], 0.3, 1.0 / 60 + 1e-6);
    Run(1.0);
    EXPECT_EQ(clicks.size(), 1u);  // no release ever came, and nothing more fired

    // No release is queued in between, so a new press event alone has to be enough to arm the
    // button again.
    headless->Queue(engine->time() + 0.1, Down::DOWN, kCentre);  // a later tap fires again
    Run(0.3);
    EXPECT_EQ(clicks.size(), 2u);
}

// A phone turned sideways gets the request to turn it back; the game under it takes no taps
// until it is upright again, and then the same tap works at once.
TEST_F(ButtonTest, ASidewaysPhoneIsAskedToTurnAndTakesNoTapsMeanwhileASidewaysDesktopWindowPlays) {
    // Only a screen that is wider than tall and also shorter than the 640 limit needs turning: 844
    // x 390 does, 1280 x 800 is sideways but tall enough, and 390 x 844 is upright.
    const struct {
        int w, h;
        bool turn;
    } sizes[] = {{844, 390, true},   {640, 360, true},   {390, 844, false}, {360, 640, false},
                 {768, 1024, false}, {1280, 800, false}, {1024, 768, false}};
    for (const auto& s : sizes) EXPECT_EQ(TurnPhoneScreen::NeedsTurning(s.w, s.h, 640), s.turn) << s.w << "x" << s.h;

    GameObject* canvas = MakeCanvas();
    std::vector<double> clicks;
    MakeButton(canvas, &clicks);
    GameObject* turn = Templates::Instantiate("Prefabs/TurnPhone");
    ASSERT_NE(turn, nullptr);
    Transform* cover = turn->transform().Find("Cover");
    ASSERT_NE(cover, nullptr);
    Run(0.05);
    EXPECT_FALSE(cover->gameObject().activeSelf());

    headless->SetScreenSize(844, 390);
    Run(0.05);
    EXPECT_TRUE(cover->gameObject().activeSelf());
    // The middle of the 844 x 390 screen, where the button lies, so only the block can keep this
    // tap from clicking.
    headless->Queue(engine->time() + 0.02, Down::DOWN, {422, 195, 0});
    Run(0.1);
    // The finger is down, but neither the buttons nor the board (which reads the pointer) see it.
    EXPECT_TRUE(engine->input().pointerHeld);
    // The engine's raw state still records the finger, while the query that game code uses reports
    // nothing. Both checks are needed to tell a blocked touch from one that never arrived.
    EXPECT_FALSE(Input::GetMouseButton(0));
    // The press would have fired 0.12 s after it was queued; 0.4 s have now passed.
    Run(0.3);
    EXPECT_TRUE(clicks.empty());
    // Lifted while still sideways, so the upright part starts with no finger held.
    headless->Queue(engine->time() + 0.02, Down::UP, {422, 195, 0});
    Run(0.1);

    headless->SetScreenSize(390, 844);
    Run(0.05);
    EXPECT_FALSE(cover->gameObject().activeSelf());
    headless->Queue(engine->time() + 0.02, Down::DOWN, {195, 422, 0});
    Run(0.4);
    EXPECT_EQ(clicks.size(), 1u);

    // A desktop window cannot be turned: sideways and short it shows the game, which takes taps.
    headless->SetHandheld(false);
    // The same size that raised the cover before; only the handheld setting differs.
    headless->SetScreenSize(844, 390);
    Run(0.05);
    EXPECT_FALSE(cover->gameObject().activeSelf());
    EXPECT_FALSE(engine->input().blocked);
    headless->Queue(engine->time() + 0.02, Down::DOWN, {422, 195, 0});
    Run(0.4);
    EXPECT_EQ(clicks.size(), 2u);
}

// All the refused presses share one click list, so a late click from an earlier case would also
// fail a later check.
TEST_F(ButtonTest, PressesMissingCoveredInactiveOrNotInteractableButtonsDoNothing) {
    GameObject* canvas = MakeCanvas();
    std::vector<double> clicks;
    AnimatedButton* button = MakeButton(canvas, &clicks);

    headless->Queue(0.1, Down::DOWN, {20, 20, 0});  // outside the button
    Run(0.3);
    button->interactable = false;
    // Times are absolute: the clock stands near 0.3 here, and a click would come at 0.5, before
    // this run ends at about 0.6.
    headless->Queue(0.4, Down::DOWN, kCentre);
    Run(0.3);
    button->interactable = true;
    button->gameObject().SetActive(false);
    // Pressed directly, since this case is about the button's own refusal and not about whether a
    // touch can reach it.
    button->Press();
    Run(0.3);
    button->gameObject().SetActive(true);
    EXPECT_TRUE(clicks.empty());

    // A popup's backdrop in front takes the touch.
    WriteAsset("Prefabs/P.json", R"({"name": "P", "ui": {"size": [100, 100], "position": [0, 400]}})");
    auto* opener = GameObject::Create("Opener")->AddComponent<PopupOpener>();
    opener->popupPrefab = "Prefabs/P";
    // The popup is 100 x 100 and 400 away from the centre, so a touch at the centre misses its
    // panel and can only be stopped by the backdrop.
    opener->OpenPopup();
    headless->Queue(engine->time() + 0.1, Down::DOWN, kCentre);
    Run(0.5);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonTest, ButtonOfAClosingPopupIgnoresPresses) {
    WriteAsset("Prefabs/P.json", R"({"name": "P", "ui": {"size": [400, 400]}})");
    MakeCanvas();
    auto* opener = GameObject::Create("Opener")->AddComponent<PopupOpener>();
    opener->popupPrefab = "Prefabs/P";
    GameObject* popup = opener->OpenPopup();
    std::vector<double> clicks;
    AnimatedButton* button = MakeButton(popup, &clicks);
    // Joins the counting listener, so one click both records a time and starts closing the popup.
    button->AddListener([popup] { popup->GetComponent<Popup>()->Close(); });
    Run(0.5);
    button->Press();
    Run(0.15);
    ASSERT_EQ(clicks.size(), 1u);
    // Only about 0.05 s have passed since the close began. The popup must still exist here, or the
    // button pointer would dangle.
    button->Press();  // the popup is closing: a second tap must not act again
    Run(0.2);
    EXPECT_EQ(clicks.size(), 1u);
}

// The action destroys the button while the button is still running its listeners, so the object
// has to outlive that call. The lookup by name after the run shows that it does go away.
TEST_F(ButtonTest, ActionMayDestroyItsOwnButton) {
    GameObject* canvas = MakeCanvas();
    std::vector<double> clicks;
    AnimatedButton* button = MakeButton(canvas, &clicks);
    GameObject* object = &button->gameObject();
    button->AddListener([object] { GameObject::Destroy(object); });
    button->Press();
    Run(0.2);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(GameObject::Find("Button"), nullptr);
}

TEST_F(ButtonTest, ActionsNamedInTemplateDataRunOnTheirTargets) {
    // The middle call names an action nobody registered. It has to be logged and skipped without
    // stopping Popup.Close after it. The target path starts at the popup's root, not at the Close
    // button, and the call without a target has to find the popup that holds the button.
    WriteAsset("Prefabs/Settings.json", R"({"name": "Settings", "ui": {"size": [600, 600]},
        "children": [
          {"name": "Close", "ui": {"size": [100, 100]}, "image": {},
           "components": [{"type": "AnimatedButton", "fields": {"onClick": [
             {"call": "SpriteSwapper.SwapSprite", "target": "Panel/Music"},
             {"call": "NoSuchAction"},
             {"call": "Popup.Close"}]}}]},
          {"name": "Panel", "children": [{"name": "Music", "ui": {"position": [200, 0]}, "image": {},
             "components": [{"type": "SpriteSwapper", "fields": {"enabledSprite": "on", "disabledSprite": "off"}}]}]}]})");
    MakeCanvas();
    auto* opener = GameObject::Create("Opener")->AddComponent<PopupOpener>();
    opener->popupPrefab = "Prefabs/Settings";
    GameObject* popup = opener->OpenPopup();
    // The raw pointer cannot tell whether the popup has been destroyed; the Ref turns false when
    // it has, which the last check uses.
    Ref<GameObject> ref(popup);
    Run(0.5);
    headless->Queue(engine->time(), Down::DOWN, kCentre);
    Run(0.15);
    // At this point the popup is closing but not yet destroyed, so its children can still be read.
    EXPECT_FALSE(popup->transform().Find("Panel/Music")->gameObject().GetComponent<SpriteSwapper>()->IsEnabled());
    EXPECT_TRUE(Log::Contains("NoSuchAction"));
    EXPECT_TRUE(popup->GetComponent<Popup>()->closing());
    Run(0.5);
    EXPECT_FALSE(ref);
}

using HelpersTest = testing::ScreensTest;

TEST_F(HelpersTest, ScaleToScreenSizeCoversWhatTheCameraSees) {
    headless->SetScreenSize(1080, 1920);
    // An orthographic size of 5 is half the visible height: the camera sees 10 units up and 10 *
    // 1080 / 1920 = 5.625 across. Over a 4 x 8 sprite that gives the ratios 1.40625 and 1.25.
    GameObject::Create("Main Camera")->AddComponent<Camera>()->orthographicSize = 5;
    auto* backdrop = GameObject::Create("Backdrop");
    // A starting scale other than 1 shows that the component replaces the scale and does not
    // multiply it.
    backdrop->transform().localScale = {3, 3, 3};
    backdrop->AddComponent<SpriteRenderer>()->size = {4, 8};
    backdrop->AddComponent<ScaleToScreenSize>();
    Run(0.05);
    // Evenly, by the larger of 1.40625 (width) and 1.25 (height): the picture keeps its shape.
    EXPECT_FLOAT_EQ(backdrop->transform().localScale.x, 1.40625f);
    EXPECT_FLOAT_EQ(backdrop->transform().localScale.y, 1.40625f);
    // It follows the camera when the camera moves and zooms to frame a board.
    auto* camera = GameObject::Find("Main Camera");
    camera->transform().SetPosition({1, -2, -10});
    camera->GetComponent<Camera>()->orthographicSize = 10;
    Run(0.05);
    EXPECT_FLOAT_EQ(backdrop->transform().position().x, 1);
    EXPECT_FLOAT_EQ(backdrop->transform().position().y, -2);
    // Twice the orthographic size doubles the view to 11.25 across, and 11.25 / 4 = 2.8125.
    EXPECT_FLOAT_EQ(backdrop->transform().localScale.y, 2.8125f);
}

TEST_F(HelpersTest, SpriteSwapperFlipsBetweenItsTwoPictures) {
    auto* object = GameObject::Create("Music");
    auto* image = object->AddComponent<Image>();
    auto* swapper = object->AddComponent<SpriteSwapper>();
    swapper->enabledSprite = "ui/music_on";
    swapper->disabledSprite = "ui/music_off";
    EXPECT_TRUE(swapper->IsEnabled());
    // No Run is needed: the swap changes the image within the call.
    swapper->SwapSprite();
    EXPECT_FALSE(swapper->IsEnabled());
    EXPECT_EQ(image->sprite, "ui/music_off");
    swapper->SwapSprite();
    EXPECT_TRUE(swapper->IsEnabled());
    EXPECT_EQ(image->sprite, "ui/music_on");
}

TEST_F(HelpersTest, BackgroundRandomPicksFromItsListAndLeavesAnEmptyListAlone) {
    // A fixed seed makes the 30 picks repeatable. Even for arbitrary seeds, fair picks would miss
    // one of the three pictures only about once in 64,000 runs.
    Random::Seed(7);
    std::set<std::string> seen;
    for (int i = 0; i < 30; ++i) {
        auto* object = GameObject::Create("Background");
        auto* sr = object->AddComponent<SpriteRenderer>();
        // If a pick failed to happen, this name would land in the set and break the exact
        // comparison below.
        sr->sprite = "none";
        object->AddComponent<BackgroundRandom>()->images = {"bg/a", "bg/b", "bg/c"};
        Run(0.02);
        seen.insert(sr->sprite);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"bg/a", "bg/b", "bg/c"}));

    auto* object = GameObject::Create("Empty");
    auto* sr = object->AddComponent<SpriteRenderer>();
    sr->sprite = "kept";
    object->AddComponent<BackgroundRandom>();
    Run(0.02);
    EXPECT_EQ(sr->sprite, "kept");
}

// Each parameter pairs a screen height with the folder prefix expected in front of the replaced
// paths, empty for the full-size files.
class ResourceManagerTest : public testing::ScreensTest,
                            public ::testing::WithParamInterface<std::pair<int, std::string>> {};

TEST_P(ResourceManagerTest, ReplacementsComeFromTheVariantForTheScreenHeight) {
    // A PNG signature followed by filler is enough here, so the loader is not expected to decode
    // the picture.
    const std::string png = "\x89PNG\r\n\x1a\n....";
    WriteAsset("Textures/map.png", png + "full");
    WriteAsset("360p/Textures/map.png", png + "small");
    WriteAsset("Textures/play.png", png + "full");
    WriteAsset("360p/Textures/play.png", png + "small");
    // Keeps the 9:16 shape in whole pixels, for example 270 x 480 or 405 x 720, so that in effect
    // only the height varies.
    headless->SetScreenSize(720 * GetParam().first / 1280, GetParam().first);
    auto* object = GameObject::Create("Resources");
    object->SetActive(false);  // fields first, as a template would give them
    auto* manager = object->AddComponent<ResourceManager>();
    manager->ReplacementTextures = {{"Textures/map.png", "map"}, {"Textures/play.png", "play"}};
    object->SetActive(true);
    Run(0.2);
    ASSERT_TRUE(manager->done);
    EXPECT_TRUE(manager->error.empty());
    // Stops the test on a wrong count, because the lines below index both entries.
    ASSERT_EQ(manager->replaced.size(), 2u);
    EXPECT_EQ(manager->replaced[0].texture, "map");
    EXPECT_EQ(manager->replaced[0].path, GetParam().second + "Textures/map.png");
    EXPECT_EQ(manager->replaced[1].path, GetParam().second + "Textures/play.png");
}

// 699 and 700 sit on either side of the switch: below 700 the small variant is used, from 700 on
// the full one.
INSTANTIATE_TEST_SUITE_P(ScreenHeights, ResourceManagerTest,
                         ::testing::Values(std::pair<int, std::string>{480, "360p/"},
                                           std::pair<int, std::string>{699, "360p/"},
                                           std::pair<int, std::string>{700, ""}, std::pair<int, std::string>{720, ""}));

TEST_F(HelpersTest, ReplacementStopsAtAMissingOrNonPictureAssetKeepingEarlierOnes) {
    WriteAsset("Textures/a.png", "\x89PNG\r\n\x1a\nxx");
    WriteAsset("Textures/b.txt", "not a picture");
    auto* object = GameObject::Create("Resources");
    object->SetActive(false);
    auto* manager = object->AddComponent<ResourceManager>();
    // The third entry is a good picture placed after the bad one. A count of 1 therefore proves
    // that the work stopped at the failure and did not merely skip it.
    manager->ReplacementTextures = {{"Textures/a.png", "a"}, {"Textures/b.txt", "b"}, {"Textures/a.png", "c"}};
    object->SetActive(true);
    Run(0.2);
    // A failed list still ends as done, so waiting code is released; the error text, which names
    // the asset, tells failure from success.
    ASSERT_TRUE(manager->done);
    EXPECT_EQ(manager->replaced.size(), 1u);
    EXPECT_NE(manager->error.find("Textures/b.txt"), std::string::npos);
}

}  // namespace
}  // namespace crumble
