// Shop and settings: the buy guard and store credits, product tables, coin labels, the settings gate.
#include "ExtrasFixture.h"
#include "core/Board.h"
#include "menus/SandboxStore.h"
#include "menus/SettingsPopup.h"
#include "menus/ShopManager.h"
#include "menus/ShopPopups.h"
#include "platform/Store.h"
#include "progress/CoinBalance.h"
#include "screens/AnimatedButton.h"
#include "screens/Popup.h"
#include "screens/Transition.h"

namespace crumble::testing {
namespace {

// A store that keeps each purchase's report for the test to give.
class FakeStore final : public PurchaseProvider {
public:
    // Holds a reference, so the callbacks land in the test's own list, which must outlive every
    // purchase made through this store.
    explicit FakeStore(std::vector<std::function<void(PURCHASE_RESULT)>>& reports) : reports_(reports) {}
    // The callback is kept and not called, so a purchase stays pending until the test reports a
    // result, as often and in whatever order it likes.
    void Purchase(const StoreProduct&, std::function<void(PURCHASE_RESULT)> done) override {
        reports_.push_back(std::move(done));
    }

private:
    std::vector<std::function<void(PURCHASE_RESULT)>>& reports_;
};

class ShopTest : public ExtrasTest {
protected:
    // Goes through the button itself, unlike the tests that call the shop's click method directly.
    // A failed ASSERT leaves only this helper, not the test that called it.
    static void Press(GameObject* root, const char* path) {
        Transform* t = root->transform().Find(path);
        auto* button = t ? t->gameObject().GetComponent<AnimatedButton>() : nullptr;
        ASSERT_TRUE(button) << path;
        button->Press();
    }
    // Gives null when either the path or the button component is missing, so callers assert on it
    // before use.
    static AnimatedButton* Button(GameObject* root, const char* path) {
        Transform* t = root->transform().Find(path);
        return t ? t->gameObject().GetComponent<AnimatedButton>() : nullptr;
    }
    // Shared by every FakeStore a test installs, so indexes keep counting across stores.
    std::vector<std::function<void(PURCHASE_RESULT)>> reports;
};

TEST_F(ShopTest, EveryPopupTemplateIsWiredWhole) {
    for (const char* path : {"Popups/ShopPopupMap", "Popups/ShopPopupPlay", "Popups/PackagePopup",
                             "Popups/SettingsPopup", "Popups/DailyRewardsPopup", "Popups/LuckySpinPopup"}) {
        // Emptied for each template, so a logged line can be blamed on the popup being opened.
        Log::Clear();
        GameObject* popup = Open(path);
        ASSERT_TRUE(popup) << path;
        Run(0.05);
        // The message is built only when the check fails, so front() is never asked of an empty
        // log.
        EXPECT_TRUE(Log::Lines().empty()) << path << ": " << Log::Lines().front();
        GameObject::Destroy(popup);
        Run(0.05);
    }
}

TEST_F(ShopTest, TablesShowProductsPricesAndStock) {
    Configure::instance->product2Price = 4.99f;
    // A whole price must show without decimals, \"$5\", while 4.99 keeps both digits.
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

// The first press starts the guard, a press half a second later is dropped, and once the guard has
// run out another purchase goes through. Each purchase may be credited once, however often the
// store reports it.
TEST_F(ShopTest, OneCreditPerTapAndOneGuardPerSecond) {
    Store::SetProvider(std::make_unique<FakeStore>(reports));
    GameObject* shopObject = Open("Popups/ShopPopupPlay");
    Run(0.05);
    auto* shop = shopObject->GetComponent<ShopManager>();

    shop->BuyButtonClick(2);
    Run(0.5);
    shop->BuyButtonClick(2);  // inside the guard: ignored
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(Store::History().back(), "purchase 2 550 $4.99");
    reports[0](PURCHASE_RESULT::PAID);
    // A second credit would make the balance 1100 instead of 550.
    reports[0](PURCHASE_RESULT::PAID);  // the store reporting the same purchase twice
    EXPECT_EQ(data->playerCoin, 550);
    Run(0.05);
    EXPECT_EQ(TextOf(shopObject, "Balance/Amount"), "550");

    Run(0.6);  // 1.1 s after the first press
    EXPECT_FALSE(shop->clicking);
    shop->BuyButtonClick(1);
    ASSERT_EQ(reports.size(), 2u);
    reports[1](PURCHASE_RESULT::CANCELLED);
    // Neither result pays, and a second report after the first changes nothing either.
    reports[1](PURCHASE_RESULT::FAILED);
    EXPECT_EQ(data->playerCoin, 550);
}

// Without a store no pack looks buyable: each buy button is off and grey, and the shop says why;
// with one the same buttons work and the note is gone.
TEST_F(ShopTest, WithoutAStoreThePacksSayNotAvailableHere) {
    for (const char* path : {"Popups/ShopPopupMap", "Popups/ShopPopupPlay"}) {
        SCOPED_TRACE(path);
        for (bool store : {false, true}) {
            // Also empties the purchase history: the second shop expects one entry with a store
            // although the first shop already recorded one.
            Store::Reset();
            if (store) Store::SetProvider(std::make_unique<FakeStore>(reports));
            GameObject* shop = Open(path);
            Run(0.05);
            EXPECT_EQ(Shown(shop, "StoreNote"), !store);
            if (!store) {
                EXPECT_EQ(TextOf(shop, "StoreNote"), "Not available here");
            }
            for (const char* buy : {"Product1/Buy", "Product3/Buy", "Product5/Buy"}) {
                ASSERT_TRUE(Button(shop, buy)) << buy;
                EXPECT_EQ(Button(shop, buy)->interactable, store) << buy;
            }
            auto* price = shop->transform().Find("Product1/Buy/Cost")->gameObject().GetComponent<Text>();
            // Color{} is the text's default colour, so equality means the price was not greyed.
            EXPECT_EQ(price->color == Color{}, store) << "the price is greyed only without a store";
            EXPECT_EQ(TextOf(shop, "Product1/Buy/Cost"), "$0.99");
            // Calls the manager directly, past the disabled button, so the manager itself has to
            // refuse when there is no store.
            shop->GetComponent<ShopManager>()->BuyButtonClick(1);  // a tap that still arrives
            EXPECT_EQ(Store::History().size(), store ? 1u : 0u);
            GameObject::Destroy(shop);
            // Longer than the one-second buy guard, so the tap on this shop cannot affect the next
            // one.
            Run(1.1);
        }
    }
    // FakeStore never reported a result here, so even the purchases that were accepted must not
    // have paid.
    EXPECT_EQ(data->playerCoin, 0);
}

// The sandbox asks first and pays only on yes; no, or the question going away, pays nothing.
TEST_F(ShopTest, SandboxStoreAsksAndCreditsOnYes) {
    Store::SetProvider(std::make_unique<SandboxStore>());
    data->SavePlayerCoin(40);
    GameObject* shop = Open("Popups/ShopPopupMap");
    Run(0.05);
    EXPECT_EQ(TextOf(shop, "StoreNote"), "Test store: no money is taken");

    Press(shop, "Product2/Buy");
    Run(0.5);
    GameObject* ask = GameObject::Find("TestPurchasePopup(Clone)");
    ASSERT_TRUE(ask);
    EXPECT_EQ(TextOf(ask, "Question"), "Test purchase: add 550 coins?");
    // Asking alone must not pay; the coins come only after Yes, 40 + 550 = 590.
    EXPECT_EQ(data->playerCoin, 40);
    Press(ask, "Yes");
    Run(0.7);
    EXPECT_EQ(data->playerCoin, 590);
    EXPECT_EQ(TextOf(shop, "Balance/Amount"), "590");
    EXPECT_FALSE(GameObject::Find("TestPurchasePopup(Clone)"));

    Press(shop, "Product1/Buy");
    Run(0.5);
    ask = GameObject::Find("TestPurchasePopup(Clone)");
    ASSERT_TRUE(ask);
    Press(ask, "No");
    Run(0.7);
    EXPECT_FALSE(GameObject::Find("TestPurchasePopup(Clone)"));
    Run(0.5);
    Press(shop, "Product1/Buy");
    Run(0.5);
    ask = GameObject::Find("TestPurchasePopup(Clone)");
    ASSERT_TRUE(ask);
    // Destroyed without Yes or No being pressed, which must count as no purchase.
    GameObject::Destroy(ask);  // the scene changed under the question
    Run(0.1);
    EXPECT_EQ(data->playerCoin, 590);
}

// Every popup that spends coins shows the balance beside a coin, and keeps it current whoever
// changes it (a purchase elsewhere, a video's reward).
TEST_F(ShopTest, EveryPopupThatSpendsCoinsShowsTheBalance) {
    data->SavePlayerCoin(123);
    for (const char* path : {"Popups/ShopPopupMap", "Popups/ShopPopupPlay", "Popups/SingleBoosterPopup",
                             "Popups/RowBoosterPopup", "Popups/ColumnBoosterPopup", "Popups/RainbowBoosterPopup",
                             "Popups/OvenBoosterPopup", "Popups/BeginBooster1Popup", "Popups/BeginBooster2Popup",
                             "Popups/BeginBooster3Popup", "Popups/LosePopup", "Prefabs/MapScene/LifePopup"}) {
        SCOPED_TRACE(path);
        GameObject* popup = Open(path);
        ASSERT_TRUE(popup);
        Run(0.05);
        // Searches the whole popup, since each template may place its balance at a different
        // depth.
        auto* balance = popup->GetComponentInChildren<UICoinBalance>();
        ASSERT_TRUE(balance) << "no balance";
        ASSERT_TRUE(balance->amount);
        EXPECT_EQ(balance->amount->text, "123");
        bool coin = false;
        // The coin has to be a sibling of the amount label; a coin picture elsewhere in the popup,
        // such as one beside a price, does not count.
        if (Transform* holder = balance->amount->transform().parent())
            for (int i = 0; i < holder->childCount(); ++i)
                if (auto* image = holder->GetChild(i)->gameObject().GetComponent<Image>())
                    coin = coin || image->sprite == "ui/coin";
        EXPECT_TRUE(coin) << "no coin beside the balance";
        // Changes the stored coins without telling the popup, so the label has to follow by
        // itself.
        data->SavePlayerCoin(456);
        Run(0.05);
        EXPECT_EQ(balance->amount->text, "456");
        // Restores the amount that the next popup in the loop is expected to open with.
        data->SavePlayerCoin(123);
        GameObject::Destroy(popup);
        Run(0.05);
    }
}

TEST_F(ShopTest, SocialBonusRefreshesThePlayShopAndTheLosePopup) {
    data->SavePlayerCoin(5);
    GameObject* lose = Open("Popups/LosePopup");
    GameObject* shopObject = Open("Popups/ShopPopupPlay");
    Run(0.05);
    // The bonus is 100 coins, 5 + 100 = 105. No frame runs before the checks, so both open popups
    // must be refreshed within this call.
    shopObject->GetComponent<ShopManager>()->FbLoginPlusCoin();
    EXPECT_EQ(data->playerCoin, 105);
    EXPECT_EQ(TextOf(shopObject, "Balance/Amount"), "105");
    EXPECT_EQ(TextOf(lose, "Coins"), "105");
    // Starting again from stored data shows that the bonus was saved and not only held in memory.
    Restart();
    EXPECT_EQ(GameData::instance->playerCoin, 105);
}

// Wires the settings button by hand to a board and a popup opener, so each test can set the
// board's state itself and see whether the button opens the pause.
class SettingsTest : public ExtrasTest {
protected:
    void SetUp() override {
        GameObject* boardObject = GameObject::Create("Board");
        // Must come before the Board is added and the frames below run, or the board would begin
        // its level.
        boardObject->SetActive(false);  // the board's own start is not under test
        board = boardObject->AddComponent<Board>();
        GameObject* button = GameObject::Create("SettingsButton", &Canvas()->transform());
        opener = button->AddComponent<PopupOpener>();
        opener->popupPrefab = "Popups/SettingsPopup";
        settings = button->AddComponent<UISettings>();
        settings->board = Ref<Board>(board);
        settings->settingsPopup = Ref<PopupOpener>(opener);
        Run(0.05);
        // Switched on after the last frame of the set-up, so the board counts as active but has
        // not yet run a frame when the test body begins.
        boardObject->SetActive(true);
    }
    Board* board = nullptr;
    PopupOpener* opener = nullptr;
    UISettings* settings = nullptr;
};

TEST_F(SettingsTest, OpensOnlyWhileTheBoardWaitsForASwap) {
    for (GAME_STATE busy : {GAME_STATE::PREPARING_LEVEL, GAME_STATE::DESTROYING_ITEMS, GAME_STATE::OPENING_POPUP,
                            GAME_STATE::PRE_WIN_AUTO_PLAYING}) {
        // Set directly, with no frames run in between, so the board cannot move on to another
        // state before the click is judged.
        board->state = busy;
        settings->SettingsClick();
        EXPECT_FALSE(GameObject::Find("SettingsPopup(Clone)")) << static_cast<int>(busy);
        EXPECT_EQ(board->state, busy);
    }
    board->state = GAME_STATE::WAITING_USER_SWAP;
    settings->SettingsClick();
    GameObject* popup = GameObject::Find("SettingsPopup(Clone)");
    ASSERT_TRUE(popup);
    // The open pause blocks play by itself; the board's state is not the popup's to set.
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
    // The block comes from the open popup while the state still says waiting, so code that asks
    // whether a move is allowed needs both answers.
    EXPECT_TRUE(board->PlayIsBlocked());
    settings->SettingsClick();  // play is blocked: no second popup
    EXPECT_EQ(Popup::OpenPopups().size(), 1u);
    Run(0.5);
    // Both closing actions hit the same popup. The second must do no harm, and play is free again
    // at once, before the popup has had a frame to disappear.
    popup->GetComponent<UISettingsPopup>()->CloseButtonClick();
    popup->GetComponent<Popup>()->Close();  // the close button's second action
    EXPECT_FALSE(board->PlayIsBlocked());
}

// The back key on the play screen: the pause, or first the popup on top that it may close; never
// the level's own end.
TEST_F(SettingsTest, BackClosesTheTopPopupFirstAndOtherwisePauses) {
    board->gameObject().SetActive(false);  // held at rest: its own start is not under test
    // Puts the board back to waiting before every key, because the pause opens only from that
    // state. The key is queued for the current engine time, so the short run that follows delivers
    // it.
    auto back = [&] {
        board->state = GAME_STATE::WAITING_USER_SWAP;
        headless->Queue(engine->time(), HeadlessBackend::POINTER_EVENT::BACK_KEY);
        Run(0.05);
    };
    // A destroyed object can still be found by name until it is really removed, so one that is
    // pending destruction counts as closed.
    auto open = [](const char* name) { return GameObject::Find(name) && !GameObject::Find(name)->destroyPending(); };
    back();
    ASSERT_TRUE(open("SettingsPopup(Clone)")) << "back pauses";
    back();
    EXPECT_FALSE(board->PlayIsBlocked()) << "and back again resumes";
    // Lets the closing popup go completely, so the next key meets only what the next step opens.
    Run(0.6);

    GameObject* purchase = PopupOpener::Open("Popups/RowBoosterPopup");
    ASSERT_NE(purchase, nullptr);
    back();
    // Checked through closing(), since the popup is still on its way out this soon after the key.
    EXPECT_TRUE(purchase->GetComponent<Popup>()->closing()) << "the top popup closes first";
    EXPECT_FALSE(open("SettingsPopup(Clone)"));
    Run(0.6);

    // A passing word lets the back key through to the pause.
    PopupOpener::Open("Popups/AmazingPopup");
    back();
    EXPECT_TRUE(open("SettingsPopup(Clone)"));
    // Clears the pause and the passing word together, so the lose popup is then tested on its own.
    for (Popup* p : Popup::OpenPopups()) p->Close();
    Run(0.6);

    GameObject* lose = PopupOpener::Open("Popups/LosePopup");
    back();
    // The key is swallowed: the lose popup stays, and no pause opens over it.
    EXPECT_FALSE(lose->GetComponent<Popup>()->closing()) << "the lose popup is the level's end";
    EXPECT_FALSE(open("SettingsPopup(Clone)"));
}

TEST_F(SettingsTest, ReplayOffersTheLevelAgainOnTheMap) {
    LevelLoader::instance->level = 12;
    board->state = GAME_STATE::WAITING_USER_SWAP;
    settings->SettingsClick();
    Run(0.5);
    auto* popup = GameObject::Find("SettingsPopup(Clone)")->GetComponent<UISettingsPopup>();
    // Replay only brings up the question. The transition starts with ConfirmLeave, which also
    // stores level 12 for the map to offer.
    popup->Replay();
    EXPECT_FALSE(Transition::IsRunning());  // asked first
    popup->ConfirmLeave();
    EXPECT_EQ(Configure::instance->autoPopup, 12);
    EXPECT_TRUE(Transition::IsRunning());
    Run(1.2);
    EXPECT_EQ(engine->sceneName(), "Map");
}

// Takes both ways out through ask, refuse and late confirm, then leaves for real to show that
// earlier refusals do not block a later yes.
TEST_F(SettingsTest, LeavingAsksFirstAndNoKeepsTheLevelAndTheLife) {
    Configure::instance->life = 3;
    const std::string scene = engine->sceneName();
    board->state = GAME_STATE::WAITING_USER_SWAP;
    settings->SettingsClick();
    Run(0.5);
    GameObject* popupObject = GameObject::Find("SettingsPopup(Clone)");
    auto* popup = popupObject->GetComponent<UISettingsPopup>();
    // Pointers to the two methods let one body cover both, on the same popup, so the second round
    // also shows that a cancelled question can be asked again.
    for (void (UISettingsPopup::*leave)() : {&UISettingsPopup::GoToMap, &UISettingsPopup::Replay}) {
        (popup->*leave)();
        ASSERT_TRUE(popup->leavePanel);
        EXPECT_TRUE(popup->leavePanel->activeSelf());
        EXPECT_EQ(TextOf(popupObject, "Leave/Question"), "Leave the level? You will lose a life.");
        popup->CancelLeave();
        EXPECT_FALSE(popup->leavePanel->activeSelf());
        // Cancelling must drop the pending choice as well as hide the panel, or this call would
        // still leave the level.
        popup->ConfirmLeave();  // a late tap on the hidden answer leaves nothing
        // As long as the real departure below is given, so a transition started by mistake would
        // have changed the scene by now.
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
