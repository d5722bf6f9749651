// The map screen: button statuses and stars, labels, scroll position, auto popup, rate button,
// the video payout and the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MapFixture.h"
#include "menus/VideoReward.h"
#include "platform/App.h"
#include "platform/Audio.h"
#include "platform/backend/headless/DrawRecord.h"
#include "progress/Life.h"
#include "progress/LifePopup.h"
#include "screens/AnimatedButton.h"
#include "screens/Notice.h"
#include "screens/Popup.h"
#include "tutorial/Help.h"

namespace crumble::testing {
namespace {

// Checks the map screen by filling the progress store and configuration, loading the real Map
// scene on a headless engine, and reading back the widgets, popups and static platform records
// that result. The order matters: store values, the played level and the screen size are mostly
// set before LoadMap, because loading is what builds and places the widgets. Game time passes only
// through the engine's ticks and Run, so a tap, a fade or a closing popup needs a Run before its
// effect can be asserted. Tests that open several popups in turn let each one finish closing
// first, so that a later search by name cannot find a leftover.
struct StarSprites {
    std::string s1, s2, s3;
};
// The names are copied out of the button, so a caller can join the three and compare a whole row
// of stars at once.
StarSprites Stars(UILevel* b) { return {b->star1->sprite, b->star2->sprite, b->star3->sprite}; }
const std::string kGold = "ui/star_gold", kGrey = "ui/star_grey";

TEST_F(MapTest, ButtonsShowStatusAndStarsFromTheStore) {
    // Opened level 5 means that levels 1 to 4 are passed, 5 is current and 6 is the first locked
    // one.
    data->SaveOpendedLevel(5);
    // Indexed by level - 1. Level 3 is recorded with 0 stars on purpose: it was passed but must
    // still show three grey stars.
    const int stars[] = {3, 2, 0, 1};
    for (int level = 1; level <= 4; ++level) data->SaveLevelStatistics(level, 1000, stars[level - 1]);
    MapScene* map = LoadMap();
    ASSERT_NE(map, nullptr);

    EXPECT_EQ(map->levels->transform().GetChild(0)->gameObject().GetComponent<UILevel>(), nullptr)
        << "child 0 is the spacer";
    struct Case {
        int level;
        MAP_LEVEL_STATUS status;
        std::string background, s1, s2, s3;
    } cases[] = {
        {1, MAP_LEVEL_STATUS::OPENED, "ui/level_passed", kGold, kGold, kGold},
        {2, MAP_LEVEL_STATUS::OPENED, "ui/level_passed", kGold, kGold, kGrey},
        {3, MAP_LEVEL_STATUS::OPENED, "ui/level_passed", kGrey, kGrey, kGrey},  // no stars: the scene's own
        {4, MAP_LEVEL_STATUS::OPENED, "ui/level_passed", kGold, kGrey, kGrey},
        {5, MAP_LEVEL_STATUS::CURRENT, "ui/level_current", kGrey, kGrey, kGrey},
    };
    for (const Case& c : cases) {
        UILevel* b = Button(map, c.level);
        ASSERT_NE(b, nullptr) << c.level;
        EXPECT_EQ(b->level, c.level);
        EXPECT_EQ(b->number->text, std::to_string(c.level));
        EXPECT_EQ(b->status, c.status) << c.level;
        EXPECT_EQ(b->background->sprite, c.background) << c.level;
        StarSprites s = Stars(b);
        // The gold and grey names have the same length, so equal joined strings mean that each of
        // the three stars matches.
        EXPECT_EQ(s.s1 + s.s2 + s.s3, c.s1 + c.s2 + c.s3) << c.level;
    }
    UILevel* locked = Button(map, 6);
    EXPECT_EQ(locked->status, MAP_LEVEL_STATUS::LOCKED);
    EXPECT_EQ(locked->background->sprite, "ui/level_locked");
    EXPECT_FALSE(locked->star1->gameObject().activeSelf());
    // A locked button is not just drawn differently: its AnimatedButton is disabled as well.
    EXPECT_FALSE(locked->GetComponent<AnimatedButton>()->enabled);
    EXPECT_EQ(Button(map, 100)->level, 100);
    // The stars earned are 3 + 2 + 0 + 1 = 6. The total is three for each opened level, the
    // current one included: 5 × 3 = 15.
    EXPECT_EQ(map->starText->text, "6/15");
    EXPECT_EQ(map->coinText->text, "0");
    // The player marker stands beside the current button, clear of it and of the next one.
    GameObject* person = GameObject::Find("Person");
    ASSERT_NE(person, nullptr);
    // The marker must hang under the level strip to scroll along with it. The position checks
    // below also compare local positions, which only mean something within the same parent.
    EXPECT_EQ(person->parentObject(), map->levels.get());
    const Vector3 marker = person->transform().localPosition, button = Button(map, 5)->transform().localPosition;
    EXPECT_GT(marker.y, button.y);
    // The absolute value lets the marker stand on either side of the button, as long as the
    // centres are at least 100 units apart horizontally.
    EXPECT_GE(std::abs(marker.x - button.x), 100);
}

// The star total walks what was recorded: an opened level set far past the map (the test
// action, a save edited by hand) neither spins through every number nor overflows the total.
TEST_F(MapTest, StarTotalFollowsTheRecordsWhateverTheOpenedLevel) {
    data->SaveLevelStatistics(1, 1000, 3);
    data->SaveLevelStatistics(2, 1000, 1);
    // This save has a lower score than the one before but more stars. The totals below hold only
    // if level 2 now counts 3 stars, so a lower score must not keep the stars down.
    data->SaveLevelStatistics(2, 900, 3);  // the first entry of a level counts, as lookups read it
    // Appended straight to the list, past the save method, to create a second entry for level 2.
    // Counting both entries would give 3 + 3 + 3 + 2 = 11 instead of 8.
    data->levelStatistics.push_back({{"level_number", 2}, {"level_score", 1}, {"level_star", 3}});
    data->SaveLevelStatistics(7, 1000, 2);
    // Written to the field directly. Three stars for each of 1,000,000,000 levels makes
    // 3,000,000,000, which is more than a 32-bit signed int can hold.
    data->openedLevel = 1000000000;
    // Level 1 gives 3, level 2 gives 3 and level 7 gives 2, which makes 8.
    EXPECT_EQ(MapScene::StarText(), "8/3000000000");
    data->openedLevel = 5;  // level 7 lies beyond it: not counted
    // Without level 7's two stars 3 + 3 = 6 remain, out of 5 × 3 = 15.
    EXPECT_EQ(MapScene::StarText(), "6/15");
}

TEST_F(MapTest, FreshStoreOpensOnlyLevelOneAndCountsNoStarsYet) {
    MapScene* map = LoadMap();
    EXPECT_EQ(Button(map, 1)->status, MAP_LEVEL_STATUS::CURRENT);
    EXPECT_EQ(Button(map, 2)->status, MAP_LEVEL_STATUS::LOCKED);
    EXPECT_EQ(Button(map, 100)->status, MAP_LEVEL_STATUS::LOCKED);
    // Level 1 counts as opened before it is played, so the total starts at 3 and not at 0.
    EXPECT_EQ(map->starText->text, "0/3");
    EXPECT_EQ(map->coinText->text, "0");
    // Level 1 sits low on the strip: the content rests on its bottom end, not past it.
    EXPECT_EQ(map->scrollContent->transform().localPosition.y, 0);
}

// The last level has no successor to become current, so it can be current and have a record at the
// same time. Being current must therefore not grey the stars by itself; in the status test above
// level 5 is grey because nothing was recorded for it.
TEST_F(MapTest, LastLevelAsCurrentShowsItsStars) {
    data->SaveOpendedLevel(config->maxLevel);
    data->SaveLevelStatistics(config->maxLevel, 500, 2);
    MapScene* map = LoadMap();
    UILevel* last = Button(map, config->maxLevel);
    EXPECT_EQ(last->status, MAP_LEVEL_STATUS::CURRENT);
    StarSprites s = Stars(last);
    EXPECT_EQ(s.s1 + s.s2 + s.s3, kGold + kGold + kGrey);
}

TEST_F(MapTest, ContentCentresThePlayedLevelAndClampsTheIndex) {
    data->SaveOpendedLevel(config->maxLevel);
    struct Case {
        // The level set as played, and the child the content should centre on. 9999 is held to the
        // last button, 100, and -3 to child 0, the spacer.
        int played, shown;
    } cases[] = {{40, 40}, {9999, 100}, {-3, 0}};
    for (const Case& c : cases) {
        // Set before each load, because the content is positioned while the scene starts.
        loader->level = c.played;
        MapScene* map = LoadMap();
        ASSERT_NE(map, nullptr);
        const float y = map->LevelChild(c.shown)->transform().localPosition.y;
        // Half the canvas height minus the child's y is the offset that puts the child in the
        // middle of the screen. The clamp then keeps the strip from being pulled past either end,
        // which is what happens for levels near the bottom or top.
        const float expected = UIScrollViewport::ClampOffset(map->canvasHeight() * 0.5f - y,
                                                             map->scrollContent->sizeDelta.y, map->canvasHeight());
        EXPECT_FLOAT_EQ(map->scrollContent->transform().localPosition.y, expected) << c.played;
    }
    // A middle level really is centred on the screen.
    loader->level = 40;
    MapScene* map = LoadMap();
    const float y = map->LevelChild(40)->transform().localPosition.y;
    // The clamp is left out here on purpose: child and content offset must add up to exactly half
    // the canvas height. The loop above would also pass if every case were clamped, this line
    // would not.
    EXPECT_FLOAT_EQ(map->scrollContent->transform().localPosition.y + y, map->canvasHeight() * 0.5f);
}

TEST_F(MapTest, ScrollBackReachesTheCurrentLevelAndShowsTheButtonOnlyWhenAway) {
    data->SaveOpendedLevel(30);
    MapScene* map = LoadMap();
    Transform& content = map->scrollContent->transform();
    // Loading places the content for the current level, so this position is the reference the
    // scroll must return to.
    const float home = content.localPosition.y;
    EXPECT_FALSE(map->foundTarget->activeSelf());
    content.localPosition.y = 0;  // the player dragged to the bottom end
    // The scene needs a few frames to notice that the content has moved away and to show the
    // button.
    Run(0.05);
    EXPECT_TRUE(map->foundTarget->activeSelf());
    map->FoundTargetButtonClick();
    // Long enough for the scroll to end, which the next line confirms; comparing the position
    // earlier would catch it halfway.
    Run(1.3);
    EXPECT_FALSE(map->scrolling());
    EXPECT_FLOAT_EQ(content.localPosition.y, home);
    EXPECT_FALSE(map->foundTarget->activeSelf());
}

TEST_F(MapTest, AutoPopupOffersTheNextLevelOnceAndNeverPastTheLast) {
    config->autoPopup = 3;
    data->SaveOpendedLevel(3);
    LoadMap();
    // The two ticks in LoadMap plus 0.4 s make about 0.43 s, still under the half second of
    // waiting. The 0.3 s that follow take it past that.
    Run(0.4);
    EXPECT_EQ(OpenPopup(), nullptr) << "waits half a second first";
    Run(0.3);
    UILevelPopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->levelText->text, "Level 3");
    EXPECT_EQ(loader->level, 3);
    // The offer is used up once shown, so coming back to the map does not open the popup again.
    EXPECT_EQ(config->autoPopup, 0);

    // After winning the last level the offer is maxLevel + 1: no popup.
    config->autoPopup = config->maxLevel + 1;
    // The first popup left 3 here; it is cleared so the second load does not start from that
    // level.
    loader->level = 0;
    LoadMap();
    Run(1.5);
    EXPECT_EQ(OpenPopup(), nullptr);
    // An offer that opens nothing is left as it was, unlike the one above that was reset to 0.
    EXPECT_EQ(config->autoPopup, config->maxLevel + 1);
}

TEST_F(MapTest, RateButtonOpensTheStoreOfThisBuild) {
    MapScene* map = LoadMap();
    // Short labels stand in for the store pages, so the recorded address tells which of the three
    // fields was chosen. The unknown build name in the last case falls back to the first store.
    config->playstore_url = "play";
    config->mistore_url = "mi";
    config->amzstore_url = "amz";
    struct Case {
        const char* compileFor;
        const char* url;
    } cases[] = {{"PLAYSTORE", "play"}, {"MISTORE", "mi"}, {"AMZSTORE", "amz"}, {"SOMETHING", "play"}};
    for (const Case& c : cases) {
        // Starts each case with an empty record of opened addresses; otherwise the size check
        // below would fail from the second case on.
        App::Reset();
        config->compile_for = c.compileFor;
        map->RateButtonClick();
        ASSERT_EQ(App::OpenedAddresses().size(), 1u) << c.compileFor;
        EXPECT_EQ(App::OpenedAddresses().front(), c.url) << c.compileFor;
        EXPECT_FALSE(GameObject::Find("NoticePopup(Clone)")) << "opened: nothing to tell";
    }
    // Nothing could open the page (no store app, no browser; or no address in this build): the
    // player is told rather than left wondering.
    for (bool noAddress : {false, true}) {
        SCOPED_TRACE(noAddress ? "no address" : "no handler could open it");
        App::Reset();
        config->compile_for = "PLAYSTORE";
        config->playstore_url = noAddress ? "" : "play";
        // Makes every attempt to open an address report failure. The same notice must appear
        // whether the address is refused or empty.
        App::SetOpenHandler([](const std::string&) { return false; });
        map->RateButtonClick();
        Run(0.5);
        GameObject* notice = GameObject::Find("NoticePopup(Clone)");
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->GetComponent<UINotice>()->message->text, MapScene::kNoStorePage);
        notice->GetComponent<Popup>()->Close();
        // Lets the notice disappear, so the second round cannot pass by finding the one from the
        // first.
        Run(0.6);
    }
    App::Reset();
}

TEST_F(MapTest, EveryMapButtonTakesATapClicksAndOpensItsPopup) {
    LoadMap();
    // Tapped where the player sees them; the lives bar and the coin group are clear hit areas.
    const std::pair<const char*, const char*> cases[] = {{"DailyButton", "DailyRewardsPopup(Clone)"},
                                                         {"SpinButton", "LuckySpinPopup(Clone)"},
                                                         {"ShopButton", "ShopPopupMap(Clone)"},
                                                         {"LifeBar", "LifePopup(Clone)"},
                                                         {"Coins", "ShopPopupMap(Clone)"},
                                                         {"PackageButton", "PackagePopup(Clone)"},
                                                         {"SettingsButton", "SettingsPopupMap(Clone)"}};
    for (auto [button, popup] : cases) {
        SCOPED_TRACE(button);
        GameObject* object = GameObject::Find(button);
        ASSERT_NE(object, nullptr);
        // The tap goes to the widget's place on the screen instead of calling its handler, so
        // something lying over the button would make the case fail.
        const Vector2 at = object->GetComponent<UIRect>()->ScreenRect().center();
        // Plays add up across the cases, so each one compares with the count taken just before its
        // own tap.
        const std::size_t clicks = Audio::CountPlays("Sounds/buttonClick");
        // Press and release are queued slightly ahead of the current time, 1 ms and 30 ms, and are
        // delivered while the Run below advances the clock.
        headless->Queue(engine->time() + 0.001, HeadlessBackend::POINTER_EVENT::DOWN, Vector3(at.x, at.y, 0));
        headless->Queue(engine->time() + 0.03, HeadlessBackend::POINTER_EVENT::UP, Vector3(at.x, at.y, 0));
        Run(0.3);
        EXPECT_GT(Audio::CountPlays("Sounds/buttonClick"), clicks) << "no click";
        GameObject* opened = GameObject::Find(popup);
        ASSERT_NE(opened, nullptr) << "opened nothing";
        opened->GetComponent<Popup>()->Close();
        // The popup has to be gone before the next tap, or it could cover the button. It matters
        // twice for the shop, which two of the cases open under the same name.
        Run(1.0);
    }
}

// Every popup the map opens dims the whole map behind it, as the play screen's do: once open, a
// dark backdrop at the popup's alpha covers the screen and is drawn over every map widget (the
// top bar, the side buttons, the level buttons), under the popup's own.
TEST_F(MapTest, EveryMapPopupDimsTheWholeMapBehindIt) {
    for (auto [w, h] : {std::pair{390, 844}, std::pair{768, 1024}, std::pair{844, 390}}) {
        headless->SetHandheld(false);  // a desktop window: sideways too the map is shown
        // Set before the scene is loaded, so that the map and its popups are laid out for this
        // size.
        headless->SetScreenSize(w, h);
        MapScene* map = LoadMap();
        ASSERT_NE(map, nullptr);
        const std::pair<const char*, Ref<PopupOpener>*> cases[] = {
            {"level", &map->levelPopup},        {"shop", &map->shopPopup},      {"lives", &map->lifePopup},
            {"daily", &map->dailyRewardsPopup}, {"spin", &map->luckySpinPopup}, {"settings", &map->settingsPopup}};
        for (auto [name, opener] : cases) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(w) + "x" + std::to_string(h));
            ASSERT_TRUE(opener->get());
            GameObject* popup = opener->get()->OpenPopup();
            ASSERT_NE(popup, nullptr);
            // Waits out the fade, since the backdrop's alpha is checked against its final value.
            Run(Popup::kFadeInTime + 0.2);
            const DrawRecord record = DrawRecord::Capture();
            const GameObject* backdrop = popup->GetComponent<Popup>()->m_background.get();
            // Walks up the parents and counts the root itself as inside. The backdrop and
            // everything belonging to the popup are told apart from the map this way, not by name.
            auto inside = [](const GameObject* o, const GameObject* root) {
                for (; o; o = o->parentObject())
                    if (o == root) return true;
                return false;
            };
            // The item count serves as "not found": it is no valid index, so the assertion after
            // the loop fails if the backdrop was not drawn.
            std::size_t at = record.items.size();
            for (std::size_t i = 0; i < record.items.size(); ++i)
                if (record.items[i].object == backdrop) at = i;
            ASSERT_LT(at, record.items.size()) << "no backdrop drawn";
            const DrawItem& dim = record.items[at];
            EXPECT_NEAR(dim.color.a, 0.6f, 0.01f);
            // The three channels together stay below 0.3, so the backdrop is close to black
            // whatever its tint.
            EXPECT_LT(dim.color.r + dim.color.g + dim.color.b, 0.3f);
            // Half a pixel of slack is allowed on each of the four edges for rounding in the
            // layout.
            EXPECT_LE(dim.screenRect.x, 0.5f);
            EXPECT_LE(dim.screenRect.y, 0.5f);
            EXPECT_GE(dim.screenRect.x + dim.screenRect.width, w - 0.5f);
            EXPECT_GE(dim.screenRect.y + dim.screenRect.height, h - 0.5f);
            std::size_t under = 0, over = 0;
            for (std::size_t i = 0; i < record.items.size(); ++i) {
                const DrawItem& d = record.items[i];
                if (i == at || !d.onScreen) continue;
                // The record is in drawing order: a lower index is painted earlier and ends up
                // beneath. What comes before the backdrop must belong to the map, what comes after
                // it to the popup.
                if (i < at) {
                    EXPECT_FALSE(inside(d.object, popup)) << "the popup's \"" << d.name << "\" is dimmed too";
                    ++under;
                } else {
                    EXPECT_TRUE(inside(d.object, popup)) << "\"" << d.name << "\" is drawn over the backdrop";
                    ++over;
                }
            }
            // Guards against an empty pass: with no map widgets drawn, the loop above would have
            // nothing to object to.
            EXPECT_GT(under, 10u) << "the map is not under the backdrop";
            EXPECT_GT(over, 0u) << "the popup is not over it";
            popup->GetComponent<Popup>()->Close();
            Run(1.0);
        }
    }
}

// Each begin-booster step points at its own booster's slot of the level popup (five moves,
// rainbow, bomb), and its words leave the popup's title and close button in sight, at every size.
TEST_F(MapTest, EachBeginBoosterStepPointsAtItsOwnSlotAndKeepsTheTitleAndCloseInSight) {
    const struct {
        int level;
        const char* slot;
    } cases[] = {{10, "Slot1"}, {20, "Slot2"}, {23, "Slot3"}};
    const std::pair<int, int> sizes[] = {{720, 1280}, {390, 844}, {768, 1024}, {844, 390}};
    for (auto [width, height] : sizes)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " level " + std::to_string(c.level));
            headless->SetScreenSize(width, height);
            // The opened level must equal the one tapped, because a level that is only being
            // replayed shows no step.
            data->SaveOpendedLevel(c.level);
            MapScene* map = LoadMap();
            ASSERT_NE(TapLevel(map, c.level), nullptr);
            Run(0.6);  // the popup has grown into place
            GameObject* popup = OpenPopup() ? &OpenPopup()->gameObject() : nullptr;
            // The step is taken from the shared Help object, and the null check turns a missing
            // one into a failed assertion instead of a crash.
            auto* step = Help::instance ? Help::instance->current.get() : nullptr;
            ASSERT_TRUE(popup && step);
            auto* overlay = step->GetComponent<HelpPopup>();
            // Looks up parts of the level popup, while shownRect below looks up parts of the step.
            // Both return screen rectangles, so the two separate trees can be compared directly.
            auto rectOf = [&](const char* path) {
                return popup->transform().Find(path)->gameObject().GetComponent<UIRect>()->ScreenRect();
            };
            auto shownRect = [&](const char* path) {
                return step->transform().Find(path)->gameObject().GetComponent<UIRect>()->ScreenRect();
            };
            const Rect slot = rectOf(c.slot);
            const Rect hand = shownRect("Arrow");
            EXPECT_NEAR(hand.center().x, slot.center().x, 2.0f) << "the hand is over its own slot";
            // Screen y grows upwards and a rectangle's y is its lower edge, so the bottom of the
            // hand may not go below the middle of the slot.
            EXPECT_GE(hand.y, slot.center().y) << "above it, pointing down (its bob dips onto the slot)";
            const Rect words = shownRect("Bubble");
            EXPECT_FALSE(words.Overlaps(rectOf("Ribbon"))) << "the title shows";
            EXPECT_FALSE(words.Overlaps(rectOf("Close"))) << "the close button shows";
            EXPECT_FALSE(words.Overlaps(slot));
            EXPECT_TRUE(overlay->hole().has);
            popup->GetComponent<Popup>()->Close();
            Run(1.0);
        }
}

TEST_F(MapTest, ChoosingLevelTenOnTheRealMapShowsItsBoosterStepAndClosingThePopupEndsIt) {
    data->SaveOpendedLevel(10);
    MapScene* map = LoadMap();
    ASSERT_NE(TapLevel(map, 10), nullptr);
    Run(0.6);
    GameObject* step = GameObject::Find("Level 10 Begin Step 1");
    ASSERT_NE(step, nullptr);
    EXPECT_TRUE(step->activeInHierarchy());
    // The step hangs under Help and not under the popup, so it does not vanish with the popup by
    // itself; it has to be switched off when the popup closes.
    EXPECT_EQ(step->parentObject(), GameObject::Find("Help"));
    OpenPopup()->GetComponent<Popup>()->Close();
    Run(1.0);
    EXPECT_EQ(OpenPopup(), nullptr);
    // The step is deactivated, not destroyed. This check and the one at the end rely on that by
    // keeping the same pointer.
    EXPECT_FALSE(step->activeInHierarchy());

    // A replayed level shows no step.
    data->SaveOpendedLevel(12);
    // The map is not loaded again after the opened level rises to 12, so whether level 10 is a
    // replay has to be decided at the moment of the tap.
    ASSERT_NE(TapLevel(map, 10), nullptr);
    Run(0.6);
    EXPECT_FALSE(step->activeInHierarchy());
}

TEST_F(MapTest, VideoFromTheMapShopPaysOnceAtItsEndAndThePlayerIsBackInTheShop) {
    data->SavePlayerCoin(5);
    MapScene* map = LoadMap();
    EXPECT_EQ(map->coinText->text, "5");
    Tap(GameObject::Find("Coins"));
    Tap(InPopup("ShopPopupMap(Clone)", "WatchVideo"), 0.1);
    Tap(InPopup("ShopPopupMap(Clone)", "WatchVideo"), 0.1);  // a second tap at once starts no second video
    WatchHouseVideo();
    // The starting 5 coins plus one reward of 10. A second video or a double payment would give
    // 25.
    EXPECT_EQ(data->playerCoin, 15);
    EXPECT_EQ(map->coinText->text, "15");
    Run(1.2);
    // The shop was opened from the map, for itself: it stays, under the notice.
    GameObject* shop = GameObject::Find("ShopPopupMap(Clone)");
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->GetComponent<Popup>()->closing());
    GameObject* notice = GameObject::Find("RewardCoinsVideoPopup(Clone)");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->transform().Find("Amount")->gameObject().GetComponent<Text>()->text, "+10");
    // Another reward landing while the notice is open joins it rather than stacking a second one.
    VideoReward::Land(*GoogleAdsController::instance, 10);
    Run(0.7);
    // Exactly the shop and one notice. A second notice stacked on top would make three.
    EXPECT_EQ(Popup::OpenPopups().size(), 2u);
    EXPECT_EQ(notice->transform().Find("Amount")->gameObject().GetComponent<Text>()->text, "+20");
    Tap(&notice->transform().Find("Ok")->gameObject(), 1.0);
    EXPECT_EQ(Popup::Top(), shop->GetComponent<Popup>()) << "back in the shop";
    // Land only announced its 10 on the notice: the amount shown rose to 20, but the purse still
    // holds the 15 that the video paid.
    EXPECT_EQ(data->playerCoin, 15);
    // The history proves that the quick second tap never started a show, which the coin balance
    // alone could not tell from a show that paid nothing.
    EXPECT_EQ(std::count(Ads::History().begin(), Ads::History().end(), "rewarded show"), 1);
}

TEST_F(MapTest, VideoButtonWithNoVideoLoadedSaysSoAndTheShopStaysOpen) {
    // Set before the request, so that the new load is the one that fails.
    Ads::SetHouseLoadFailure("offline");
    GoogleAdsController::instance->RequestAdVideo();  // the loaded one is dropped; the new one fails
    data->SavePlayerCoin(5);
    LoadMap();
    Tap(GameObject::Find("Coins"));
    Tap(InPopup("ShopPopupMap(Clone)", "WatchVideo"));
    EXPECT_EQ(GameObject::Find("HouseVideo"), nullptr);
    ASSERT_NE(InPopup("RewardCoinsVideoPopup(Clone)", "Info"), nullptr) << "the tap said nothing";
    EXPECT_EQ(InPopup("RewardCoinsVideoPopup(Clone)", "Info")->GetComponent<Text>()->text, VideoRewardNotice::kNoVideo);
    // With nothing paid the amount is hidden rather than removed; it is still found in the popup
    // and is used again after the second video.
    EXPECT_FALSE(InPopup("RewardCoinsVideoPopup(Clone)", "Amount")->activeSelf());
    Tap(InPopup("RewardCoinsVideoPopup(Clone)", "Ok"), 1.0);
    EXPECT_EQ(Popup::Top()->gameObject().name, "ShopPopupMap(Clone)");

    // Back online, a video has loaded: the next tap plays it, and its coins come with the coin notice.
    Ads::SetHouseLoadFailure("");
    // Taking away the failure loads nothing by itself. A new request is needed, and the Run after
    // it gives the load time to finish.
    GoogleAdsController::instance->RequestAdVideo();
    Run(1.0);
    Tap(InPopup("ShopPopupMap(Clone)", "WatchVideo"));
    WatchHouseVideo();
    Run(1.2);
    // Still 5 + 10: the first tap, which had no video to show, paid nothing.
    EXPECT_EQ(data->playerCoin, 15);
    EXPECT_EQ(InPopup("RewardCoinsVideoPopup(Clone)", "Amount")->GetComponent<Text>()->text, "+10");
    EXPECT_EQ(InPopup("RewardCoinsVideoPopup(Clone)", "Info")->GetComponent<Text>()->text, "Coins received!");
}

TEST_F(MapTest, BackKeyClosesTheLevelPopupAndOtherwiseQuits) {
    MapScene* map = LoadMap();
    ASSERT_NE(TapLevel(map, 1), nullptr);
    headless->Queue(engine->time(), HeadlessBackend::POINTER_EVENT::BACK_KEY);
    Run(0.1);
    Popup* popup = GameObject::Find("LevelPopup(Clone)")->GetComponent<Popup>();
    // After 0.1 s the popup is on its way out but still exists, so it can be inspected here; a
    // second later it is gone.
    EXPECT_TRUE(popup->closing());
    EXPECT_FALSE(App::quitRequested());
    Run(1.0);
    EXPECT_EQ(OpenPopup(), nullptr);
    // With no popup left open, the same key now asks the app to quit.
    headless->Queue(engine->time(), HeadlessBackend::POINTER_EVENT::BACK_KEY);
    Run(0.1);
    EXPECT_TRUE(App::quitRequested());
}

TEST_F(MapTest, BackKeyClosesThePopupOnTopFirst) {
    MapScene* map = LoadMap();
    map->ShopButtonClick();
    Run(0.5);
    map->DailyRewardsButtonClick();  // opens over the shop
    Run(0.5);
    // The list runs from the first opened to the last, so the popup on top is at its end.
    auto open = Popup::OpenPopups();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0]->gameObject().name, "ShopPopupMap(Clone)");
    EXPECT_EQ(open[1]->gameObject().name, "DailyRewardsPopup(Clone)");

    headless->Queue(engine->time(), HeadlessBackend::POINTER_EVENT::BACK_KEY);
    Run(0.1);
    EXPECT_TRUE(open[1]->closing());
    EXPECT_FALSE(open[0]->closing());
    // The daily popup is still closing at this point, yet Top already passes over it. That is why
    // the second key press reaches the shop although it follows only 0.1 s later.
    EXPECT_EQ(Popup::Top(), open[0]);
    headless->Queue(engine->time(), HeadlessBackend::POINTER_EVENT::BACK_KEY);
    Run(1.0);
    EXPECT_EQ(Popup::Top(), nullptr);
    EXPECT_FALSE(App::quitRequested()) << "the game keeps running while popups close";
}

TEST_F(MapTest, RefillShortOfCoinsSaysSoAndOffersTheShop) {
    data->SavePlayerCoin(5);
    LoadMap();
    // Takes one life from the full five, so that there is something to refill.
    GameObject::Find("LifeBar")->GetComponent<Life>()->ReduceLife(1);
    // The assertions inside leave only this lambda when they fail, not the whole test, so the
    // steps after a failed tap still run.
    auto tap = [&](GameObject* object) {
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->activeInHierarchy()) << object->name;
        const Vector2 at = object->GetComponent<UIRect>()->ScreenRect().center();
        headless->Queue(engine->time() + 0.001, HeadlessBackend::POINTER_EVENT::DOWN, Vector3(at.x, at.y, 0));
        headless->Queue(engine->time() + 0.03, HeadlessBackend::POINTER_EVENT::UP, Vector3(at.x, at.y, 0));
        Run(0.6);
    };
    tap(GameObject::Find("LifeBar"));
    GameObject* popup = GameObject::Find("LifePopup(Clone)");
    ASSERT_NE(popup, nullptr);
    tap(&popup->transform().Find("Refill")->gameObject());
    // The price is read from the popup instead of being written here, so the test survives a
    // change of price. The assertion below keeps its premise: the 5 coins must be too few.
    const int cost = popup->GetComponent<LifePopup>()->offeredCost();
    ASSERT_GT(cost, 5);
    EXPECT_EQ(data->playerCoin, 5);
    EXPECT_EQ(config->life, 4);
    EXPECT_EQ(popup->transform().Find("Info")->gameObject().GetComponent<Text>()->text,
              "Not enough coins (5 of " + std::to_string(cost) + ")");
    // The refill button gives way to the one that leads to the shop, so the refused purchase
    // cannot simply be tapped again.
    EXPECT_FALSE(popup->transform().Find("Refill")->gameObject().activeSelf());
    tap(&popup->transform().Find("GetCoins")->gameObject());
    ASSERT_NE(GameObject::Find("ShopPopupMap(Clone)"), nullptr);
    // Going to the shop closes the lives popup instead of leaving it open underneath.
    EXPECT_TRUE(popup->GetComponent<Popup>()->closing());
}

TEST_F(MapTest, LockedLevelOpensNothing) {
    MapScene* map = LoadMap();
    const int before = loader->level;
    // TapLevel calls the button's click handler directly, so the handler itself has to refuse a
    // locked level; the disabled AnimatedButton plays no part here.
    EXPECT_EQ(TapLevel(map, 2), nullptr);
    // The refusal must also come before the level is loaded, or the loader would be left on a
    // level the player cannot enter.
    EXPECT_EQ(loader->level, before);
}

}  // namespace
}  // namespace crumble::testing
