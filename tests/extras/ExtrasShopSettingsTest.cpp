// Shop and settings: the buy guard and store credits, product tables, coin labels, the settings gate.
#include "ExtrasFixture.h"
#include "core/Board.h"
#include "menus/SettingsPopup.h"
#include "menus/ShopManager.h"
#include "menus/ShopPopups.h"
#include "screens/Popup.h"
#include "screens/Transition.h"

namespace crumble::testing {
namespace {

class ShopTest : public ExtrasTest {
protected:
    ~ShopTest() override { ShopManager::purchaseHandler = nullptr; }
};

TEST_F(ShopTest, EveryPopupTemplateIsWiredWhole) {
    for (const char* path : {"Popups/ShopPopupMap", "Popups/ShopPopupPlay", "Popups/PackagePopup",
                             "Popups/SettingsPopup", "Popups/DailyRewardsPopup", "Popups/LuckySpinPopup"}) {
        Log::Clear();
        GameObject* popup = Open(path);
        ASSERT_TRUE(popup) << path;
        Run(0.05);
        EXPECT_TRUE(Log::Lines().empty()) << path << ": " << Log::Lines().front();
        GameObject::Destroy(popup);
        Run(0.05);
    }
}

TEST_F(ShopTest, TablesShowProductsPricesAndStock) {
    Configure::instance->product2Price = 4.99f;
    Configure::instance->product3Price = 5.0f;
    data->SavePlayerCoin(321);
    data->SaveRowBreaker(3);
    GameObject* shop = Open("Popups/ShopPopupPlay");
    GameObject* package = Open("Popups/PackagePopup");
    Run(0.05);
    EXPECT_EQ(TextOf(shop, "Product1/Coins"), "100");
    EXPECT_EQ(TextOf(shop, "Product1/Buy/Cost"), "$0.99");
    EXPECT_EQ(TextOf(shop, "Product2/Buy/Cost"), "$4.99");
    EXPECT_EQ(TextOf(shop, "Product3/Buy/Cost"), "$5");
    EXPECT_EQ(TextOf(shop, "Product5/Coins"), "6500");
    EXPECT_EQ(TextOf(shop, "Balance/Amount"), "321");
    EXPECT_EQ(TextOf(package, "RowBreaker/Count"), "x3");
    EXPECT_EQ(TextOf(package, "OvenBreaker/Count"), "x0");
}

TEST_F(ShopTest, OneCreditPerTapAndOneGuardPerSecond) {
    std::vector<ShopManager::Paid> confirmations;
    ShopManager::purchaseHandler = [&](int, ShopManager::Paid paid) { confirmations.push_back(paid); };
    GameObject* shopObject = Open("Popups/ShopPopupPlay");
    Run(0.05);
    auto* shop = shopObject->GetComponent<ShopManager>();

    shop->BuyButtonClick(2);
    Run(0.5);
    shop->BuyButtonClick(2);  // inside the guard: ignored
    EXPECT_EQ(confirmations.size(), 1u);
    confirmations[0]();
    confirmations[0]();  // the store reporting the same purchase twice
    EXPECT_EQ(data->playerCoin, 550);
    EXPECT_EQ(TextOf(shopObject, "Balance/Amount"), "550");

    Run(0.6);  // 1.1 s after the first press
    EXPECT_FALSE(shop->clicking);
    shop->BuyButtonClick(1);
    ASSERT_EQ(confirmations.size(), 2u);
    confirmations[1]();
    EXPECT_EQ(data->playerCoin, 650);

    // Without a store the buttons only guard.
    ShopManager::purchaseHandler = nullptr;
    Run(1.1);
    shop->BuyButtonClick(3);
    EXPECT_TRUE(shop->clicking);
    EXPECT_EQ(data->playerCoin, 650);
}

TEST_F(ShopTest, SocialBonusRefreshesThePlayShopAndTheLosePopup) {
    data->SavePlayerCoin(5);
    GameObject* lose = Open("Popups/LosePopup");
    GameObject* shopObject = Open("Popups/ShopPopupPlay");
    Run(0.05);
    shopObject->GetComponent<ShopManager>()->FbLoginPlusCoin();
    EXPECT_EQ(data->playerCoin, 105);
    EXPECT_EQ(TextOf(shopObject, "Balance/Amount"), "105");
    EXPECT_EQ(TextOf(lose, "Coins"), "105");
    Restart();
    EXPECT_EQ(GameData::instance->playerCoin, 105);
}

class SettingsTest : public ExtrasTest {
protected:
    void SetUp() override {
        GameObject* boardObject = GameObject::Create("Board");
        boardObject->SetActive(false);  // the board's own start is not under test
        board = boardObject->AddComponent<Board>();
        GameObject* button = GameObject::Create("SettingsButton", &Canvas()->transform());
        opener = button->AddComponent<PopupOpener>();
        opener->popupPrefab = "Popups/SettingsPopup";
        settings = button->AddComponent<UISettings>();
        settings->board = Ref<Board>(board);
        settings->settingsPopup = Ref<PopupOpener>(opener);
        Run(0.05);
        boardObject->SetActive(true);
    }
    Board* board = nullptr;
    PopupOpener* opener = nullptr;
    UISettings* settings = nullptr;
};

TEST_F(SettingsTest, OpensOnlyWhileTheBoardWaitsForASwap) {
    for (GAME_STATE busy : {GAME_STATE::PREPARING_LEVEL, GAME_STATE::DESTROYING_ITEMS, GAME_STATE::OPENING_POPUP,
                            GAME_STATE::PRE_WIN_AUTO_PLAYING}) {
        board->state = busy;
        settings->SettingsClick();
        EXPECT_FALSE(GameObject::Find("SettingsPopup(Clone)")) << static_cast<int>(busy);
        EXPECT_EQ(board->state, busy);
    }
    board->state = GAME_STATE::WAITING_USER_SWAP;
    settings->SettingsClick();
    GameObject* popup = GameObject::Find("SettingsPopup(Clone)");
    ASSERT_TRUE(popup);
    EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
    settings->SettingsClick();  // the board is held: no second popup
    Run(0.5);
    popup->GetComponent<UISettingsPopup>()->CloseButtonClick();
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
}

TEST_F(SettingsTest, ReplayOffersTheLevelAgainOnTheMap) {
    LevelLoader::instance->level = 12;
    board->state = GAME_STATE::WAITING_USER_SWAP;
    settings->SettingsClick();
    Run(0.5);
    auto* popup = GameObject::Find("SettingsPopup(Clone)")->GetComponent<UISettingsPopup>();
    popup->Replay();
    EXPECT_FALSE(Transition::IsRunning());  // asked first
    popup->ConfirmLeave();
    EXPECT_EQ(Configure::instance->autoPopup, 12);
    EXPECT_TRUE(Transition::IsRunning());
    Run(1.2);
    EXPECT_EQ(engine->sceneName(), "Map");
}

TEST_F(SettingsTest, LeavingAsksFirstAndNoKeepsTheLevelAndTheLife) {
    Configure::instance->life = 3;
    const std::string scene = engine->sceneName();
    board->state = GAME_STATE::WAITING_USER_SWAP;
    settings->SettingsClick();
    Run(0.5);
    GameObject* popupObject = GameObject::Find("SettingsPopup(Clone)");
    auto* popup = popupObject->GetComponent<UISettingsPopup>();
    for (void (UISettingsPopup::*leave)() : {&UISettingsPopup::GoToMap, &UISettingsPopup::Replay}) {
        (popup->*leave)();
        ASSERT_TRUE(popup->leavePanel);
        EXPECT_TRUE(popup->leavePanel->activeSelf());
        EXPECT_EQ(TextOf(popupObject, "Leave/Question"), "Leave the level? You will lose a life.");
        popup->CancelLeave();
        EXPECT_FALSE(popup->leavePanel->activeSelf());
        popup->ConfirmLeave();  // a late tap on the hidden answer leaves nothing
        Run(1.2);
        EXPECT_FALSE(Transition::IsRunning());
        EXPECT_EQ(engine->sceneName(), scene);
        EXPECT_EQ(Configure::instance->life, 3);
    }
    popup->GoToMap();
    popup->ConfirmLeave();
    Run(1.2);
    EXPECT_EQ(engine->sceneName(), "Map");
}

}  // namespace
}  // namespace crumble::testing
