// The level popup: what it shows, the begin-booster slots, and Play (one life per tap, never
// for a level that failed to load or with no life left).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "MapFixture.h"
#include "goals/Booster.h"
#include "platform/Resources.h"
#include "screens/AnimatedButton.h"
#include "screens/Popup.h"
#include "screens/Transition.h"

namespace crumble::testing {
namespace {

AnimatedButton* PlayButton(UILevelPopup* popup) { return popup->playButton->GetComponent<AnimatedButton>(); }

TEST_F(MapTest, PopupShowsTheLevelItsStarsCakeAndTargets) {
    data->SaveOpendedLevel(3);
    data->SaveLevelStatistics(2, 900, 2);
    MapScene* map = LoadMap();
    UILevelPopup* popup = TapLevel(map, 2);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(loader->level, 2);
    EXPECT_EQ(popup->levelText->text, "Level 2");
    EXPECT_TRUE(popup->star1->gameObject().activeSelf());
    EXPECT_TRUE(popup->star2->gameObject().activeSelf());
    EXPECT_FALSE(popup->star3->gameObject().activeSelf());
    EXPECT_EQ(popup->cake->sprite, UILevelPopup::CakePicture(loader->cake));
    EXPECT_EQ(popup->targetText->text, loader->targetText);
    EXPECT_FALSE(popup->targetText->text.empty());
    EXPECT_TRUE(popup->playable());
    EXPECT_EQ(UILevelPopup::CakePicture(0), "Cakes/cake_1_4");
    EXPECT_EQ(UILevelPopup::CakePicture(4), "Cakes/cake_4_4");
}

TEST_F(MapTest, PlaySpendsOneLifeHoweverOftenItIsTapped) {
    MapScene* map = LoadMap();
    UILevelPopup* popup = TapLevel(map, 1);
    ASSERT_NE(popup, nullptr);
    AnimatedButton* play = PlayButton(popup);
    play->Press();
    Run(0.15);
    play->Press();  // a second tap once the first click has fired
    Run(0.15);
    popup->PlayButtonClick();
    EXPECT_EQ(config->life, 4);
    EXPECT_TRUE(Transition::IsRunning());
}

TEST_F(MapTest, PlayIsRefusedForALevelThatFailedToLoadAndWithNoLives) {
    data->SaveOpendedLevel(config->maxLevel);
    MapScene* map = LoadMap();

    // A level file the game cannot read (it shadows the shipped one): the popup says so and
    // offers no Play.
    const auto broken = std::filesystem::temp_directory_path() / ("crumble-broken-level-" + std::to_string(::getpid()));
    std::filesystem::create_directories(broken / "Levels");
    std::ofstream(broken / "Levels" / "77") << "not a level file";
    const auto roots = Resources::Roots();
    auto shadowed = roots;
    shadowed.insert(shadowed.begin(), broken);
    Resources::SetRoots(shadowed);
    UILevelPopup* popup = TapLevel(map, 77);
    Resources::SetRoots(roots);
    std::filesystem::remove_all(broken);
    ASSERT_NE(popup, nullptr);
    ASSERT_FALSE(loader->lastError.empty());
    EXPECT_FALSE(popup->playable());
    EXPECT_FALSE(popup->playButton->activeSelf());
    EXPECT_TRUE(popup->errorText->gameObject().activeSelf());
    popup->PlayButtonClick();
    EXPECT_EQ(config->life, 5);
    EXPECT_FALSE(Transition::IsRunning());
    popup->GetComponent<Popup>()->Close();
    Run(1.0);

    // No life left: the lives popup opens instead.
    config->life = 0;
    popup = TapLevel(map, 1);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->playable());
    popup->PlayButtonClick();
    Run(0.1);
    EXPECT_EQ(config->life, 0);
    EXPECT_FALSE(Transition::IsRunning());
    EXPECT_NE(GameObject::Find("LifePopup(Clone)"), nullptr);
}

TEST_F(MapTest, BeginBoosterSlotsByLevelAndStock) {
    config->beginFiveMovesLevel = 1;
    config->beginRainbowLevel = 20;
    config->beginBombBreakerLevel = 1;
    data->SaveBeginFiveMoves(2);
    data->SaveBeginBombBreaker(0);
    config->beginRainbow = true;  // left over from an earlier popup: cleared on open
    MapScene* map = LoadMap();
    UILevelPopup* popup = TapLevel(map, 1);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(config->beginRainbow);

    // Unlocked with stock: the number, no add mark, no tick.
    EXPECT_TRUE(popup->avaialbe1);
    EXPECT_EQ(popup->number1->text, "2");
    EXPECT_FALSE(popup->add1->gameObject().activeSelf());
    EXPECT_FALSE(popup->tick1->gameObject().activeSelf());
    // Locked below its level.
    EXPECT_FALSE(popup->avaialbe2);
    EXPECT_TRUE(popup->locked2->activeSelf());
    EXPECT_EQ(popup->lockedText2->text, "Require\nLevel 20");
    EXPECT_FALSE(popup->booster2->gameObject().activeSelf());
    EXPECT_FALSE(popup->number2->gameObject().parentObject()->activeSelf());
    // Unlocked without stock: the add mark.
    EXPECT_EQ(popup->number3->text, "0");
    EXPECT_TRUE(popup->add3->gameObject().activeSelf());

    popup->BeginBoosterClick(1);
    EXPECT_TRUE(config->beginFiveMoves);
    EXPECT_TRUE(popup->tick1->gameObject().activeSelf());
    EXPECT_FALSE(popup->number1->gameObject().activeInHierarchy());
    popup->BeginBoosterClick(1);
    EXPECT_FALSE(config->beginFiveMoves);
    EXPECT_FALSE(popup->tick1->gameObject().activeSelf());

    popup->BeginBoosterClick(2);  // locked: nothing
    EXPECT_FALSE(config->beginRainbow);
    popup->BeginBoosterClick(3);  // no stock: the purchase popup
    EXPECT_FALSE(config->beginBombBreaker);
    GameObject* purchase = GameObject::Find("BeginBooster3Popup(Clone)");
    ASSERT_NE(purchase, nullptr);
    // Short of coins on the map: the map's own shop, which the map keeps up to date.
    data->SavePlayerCoin(0);
    auto* offer = purchase->GetComponent<UIBoosterPopup>();
    offer->BuyButtonClick(1);
    // First it says why, with the numbers; then the shop opens.
    Run(0.1);
    ASSERT_TRUE(offer->notice);
    EXPECT_TRUE(offer->notice->gameObject().activeSelf());
    EXPECT_EQ(
        offer->notice->text,
        "Not enough coins (0 of " + std::to_string(UIBoosterPopup::Price(BOOSTER_TYPE::BEGIN_BOMB_BREAKER, 1)) + ")");
    EXPECT_EQ(GameObject::Find("ShopPopupMap(Clone)"), nullptr);
    Run(UIBoosterPopup::kShortNoticeSeconds);
    EXPECT_NE(GameObject::Find("ShopPopupMap(Clone)"), nullptr);
    EXPECT_EQ(GameObject::Find("ShopPopupPlay(Clone)"), nullptr);
}

}  // namespace
}  // namespace crumble::testing
