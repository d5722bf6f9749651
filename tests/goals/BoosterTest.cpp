// Boosters: the panel's unlock levels, arming and disarming, each effect on the board, the
// oven's two touches, a booster used at once after an earlier step, the purchase popup with its
// price check and its 1 s guard.
#include <gtest/gtest.h>

#include "core/BoardCheck.h"
#include "goals/Booster.h"
#include "goals/GoalsFixture.h"
#include "platform/Camera.h"
#include "platform/Random.h"
#include "screens/AnimatedButton.h"
#include "screens/Popup.h"

namespace crumble::testing {
namespace {

class BoosterTest : public GoalsTest {
protected:
    BoosterTest() {
        engine->idleSkip = true;
        config->showHint = false;  // these small boards often have no move; no reshuffle here
    }

    // The board at rest with a panel of five buttons (each with its armed marker and stock text).
    void Play() {
        Build();
        board->state = GAME_STATE::WAITING_USER_SWAP;
        board->moveLeft = 10;
        board->target1Left = 99;
        Panel();
    }
    // The board as the play screen starts it, taking touches through its own input, with the panel.
    void PlayWithTouches() {
        StartBoardWithCamera();
        if (::testing::Test::HasFatalFailure()) return;
        Panel();
    }
    Vector3 Screen(int i, int j) const { return camera->WorldToScreenPoint(ItemAt(i, j)->transform().position()); }
    // A press and release on the piece at (i, j), `at` seconds from now.
    void Touch(int i, int j, double at) {
        const Vector3 where = Screen(i, j);
        headless->Queue(engine->time() + at, HeadlessBackend::POINTER_EVENT::DOWN, where);
        headless->Queue(engine->time() + at + 0.02, HeadlessBackend::POINTER_EVENT::UP, where);
    }
    // Drags the piece at (i, j) one cell down, as a player's swap.
    void DragDown(int i, int j) {
        const Vector3 from = Screen(i, j), to = Screen(i + 1, j);
        const double now = engine->time(), frame = 1.0 / 60;
        headless->Queue(now + 0.5 * frame, HeadlessBackend::POINTER_EVENT::DOWN, from);
        headless->Queue(now + 1.5 * frame, HeadlessBackend::POINTER_EVENT::MOVE, to);
        headless->Queue(now + 2.5 * frame, HeadlessBackend::POINTER_EVENT::UP, to);
    }
    bool AtRest() const { return board->state == GAME_STATE::WAITING_USER_SWAP && board->IsIdle(); }
    // A 6 x 4 level with one gingerbread man: swapping (2,5) down lines up three blues, and the
    // move's end walks the man up so that the red he passes makes a line, a cascade that outlives
    // the move's own.
    void GingerbreadCascadeLevel() {
        Level({"LLLLLL", "LLLLLL", "LLLLLL", "LLLLLL"},
              "red orange green purple orange purple "
              "yellow_gingerbread red red green purple orange "
              "green blue orange orange green blue "
              "orange green purple blue blue green");
        Target(1, TARGET_TYPE::GINGERBREAD, 5);
        loader->level = 30;
        loader->moves = 10;
    }
    void Panel() {
        GameObject* root = GameObject::Create("Booster");
        panel = root->AddComponent<Booster>();
        panel->board = board;
        Ref<GameObject>* buttons[] = {&panel->singleBooster, &panel->rowBooster, &panel->columnBooster,
                                      &panel->rainbowBooster, &panel->ovenBooster};
        Ref<GameObject>* markers[] = {&panel->singleActive, &panel->rowActive, &panel->columnActive,
                                      &panel->rainbowActive, &panel->ovenActive};
        Ref<Text>* amounts[] = {&panel->singleAmount, &panel->rowAmount, &panel->columnAmount, &panel->rainbowAmount,
                                &panel->ovenAmount};
        for (int k = 0; k < 5; ++k) {
            GameObject* button = GameObject::Create("Button " + std::to_string(k), &root->transform());
            button->AddComponent<AnimatedButton>();
            *buttons[k] = button;
            *markers[k] = GameObject::Create("Active", &button->transform());
            *amounts[k] = Widget<Text>("Amount", button);
        }
        Run(0.05);
    }
    bool Interactable(const Ref<GameObject>& button) { return button->GetComponent<AnimatedButton>()->interactable; }

    Booster* panel = nullptr;
};

TEST_F(BoosterTest, PanelShowsTheButtonsUnlockedAtThisLevel) {
    const struct {
        int level;
        bool shown[5];
    } cases[] = {{6, {false, false, false, false, false}},
                 {11, {true, false, false, false, false}},
                 {15, {true, true, true, false, false}},
                 {25, {true, true, true, true, true}}};
    Level({"LLL"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        loader->level = c.level;
        data->SaveRowBreaker(4);
        Play();
        const Ref<GameObject>* buttons[] = {&panel->singleBooster, &panel->rowBooster, &panel->columnBooster,
                                            &panel->rainbowBooster, &panel->ovenBooster};
        for (int k = 0; k < 5; ++k) EXPECT_EQ((*buttons[k])->activeSelf(), c.shown[k]) << "button " << k;
        EXPECT_EQ(panel->rowAmount->text, "4");
        GameObject::Destroy(&panel->gameObject());
        GameObject::Destroy(&board->gameObject());
        Run(0.1);
    }
}

TEST_F(BoosterTest, ArmingLocksTheOtherButtonsAndASecondPressDisarmsWithoutUsingStock) {
    Level({"LLL"});
    loader->level = 25;
    data->SaveSingleBreaker(2);
    Play();
    panel->SingleBoosterClick();
    EXPECT_EQ(board->booster, BOOSTER_TYPE::SINGLE_BREAKER);
    EXPECT_TRUE(panel->singleActive->activeSelf());
    EXPECT_FALSE(Interactable(panel->rowBooster));
    panel->SingleBoosterClick();
    EXPECT_EQ(board->booster, BOOSTER_TYPE::NONE);
    EXPECT_FALSE(panel->singleActive->activeSelf());
    EXPECT_TRUE(Interactable(panel->rowBooster));
    EXPECT_EQ(data->singleBreaker, 2);

    // No stock: its purchase popup instead.
    panel->OvenBoosterClick();
    EXPECT_EQ(board->booster, BOOSTER_TYPE::NONE);
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP) << "no popup sets the board's state";
    // An open purchase popup holds the board by itself: the other boosters ignore presses.
    GameObject::Create("Canvas")->AddComponent<Canvas>();
    GameObject* purchase = PopupOpener::Open("Popups/OvenBoosterPopup");
    ASSERT_NE(purchase, nullptr);
    EXPECT_TRUE(board->PlayIsBlocked());
    panel->SingleBoosterClick();
    EXPECT_EQ(board->booster, BOOSTER_TYPE::NONE);
    purchase->GetComponent<Popup>()->Close();
    EXPECT_FALSE(board->PlayIsBlocked()) << "a closing popup lets play go on";
    // Not at rest: presses are ignored.
    board->state = GAME_STATE::WAITING_USER_SWAP;
    board->lockSwap = true;
    panel->SingleBoosterClick();
    EXPECT_EQ(board->booster, BOOSTER_TYPE::NONE);
}

TEST_F(BoosterTest, SingleBreakerTakesOnePieceAndStockButNoMove) {
    Level({"LLL", "LLL"}, "blue green orange purple red yellow");
    loader->level = 25;
    data->SaveSingleBreaker(1);
    Play();
    panel->SingleBoosterClick();
    Ref<Item> hit(ItemAt(1, 1));
    board->DestroyBoosterItems(hit.get());
    EXPECT_TRUE(board->lockSwap);
    EXPECT_EQ(board->booster, BOOSTER_TYPE::NONE);
    EXPECT_EQ(data->singleBreaker, 0);
    EXPECT_EQ(panel->singleAmount->text, "0");
    Run(2);
    EXPECT_EQ(hit, nullptr);
    EXPECT_EQ(board->moveLeft, 10);
    EXPECT_FALSE(board->lockSwap);
}

TEST_F(BoosterTest, BoostersLeaveUntouchablePiecesAlone) {
    Level({"LL"}, "collectible_1 marshmallow");
    loader->level = 25;
    data->SaveSingleBreaker(1);
    data->SaveRainbowBreaker(1);
    Play();
    panel->SingleBoosterClick();
    board->DestroyBoosterItems(ItemAt(0, 0));  // collectibles cannot be destroyed
    EXPECT_EQ(board->booster, BOOSTER_TYPE::SINGLE_BREAKER);
    panel->SingleBoosterClick();
    panel->RainbowBoosterClick();
    board->DestroyBoosterItems(ItemAt(0, 1));  // the rainbow breaker wants a cookie
    EXPECT_EQ(board->booster, BOOSTER_TYPE::RAINBOW_BREAKER);
    EXPECT_FALSE(board->lockSwap);
    EXPECT_EQ(data->rainbowBreaker, 1);
}

TEST_F(BoosterTest, RowBreakerOverARainbowAlsoClearsOneColour) {
    Level({"LLL", "LLL"}, "blue rainbow green orange purple orange");
    loader->level = 25;
    data->SaveRowBreaker(1);
    Play();
    Colors({3});  // the rainbow's colour draw gives orange
    Ref<Item> orange1(ItemAt(1, 0)), purple(ItemAt(1, 1)), orange2(ItemAt(1, 2));
    panel->RowBoosterClick();
    board->DestroyBoosterItems(ItemAt(0, 0));
    Run(0.6);
    EXPECT_EQ(orange1, nullptr);
    EXPECT_EQ(orange2, nullptr);
    EXPECT_NE(purple, nullptr);
}

TEST_F(BoosterTest, OvenFirstChoiceTouchedTwiceIsDroppedAndTwoChoicesSwapFreely) {
    Level({"LLL", "LLL"}, "blue green orange purple red yellow");
    loader->level = 25;
    data->SaveOvenBreaker(1);
    Play();
    panel->OvenBoosterClick();
    EXPECT_EQ(board->dropTime, 0);
    Item* a = ItemAt(0, 0);
    Item* b = ItemAt(1, 2);
    board->DestroyBoosterItems(a);
    EXPECT_EQ(board->ovenTouchItem, a);
    EXPECT_NE(At(0, 0)->ovenActive, nullptr);
    board->DestroyBoosterItems(a);
    Run(0.1);
    EXPECT_EQ(board->ovenTouchItem, nullptr);
    EXPECT_EQ(At(0, 0)->ovenActive, nullptr);
    EXPECT_EQ(board->booster, BOOSTER_TYPE::OVEN_BREAKER);

    // Two pieces that make no line: they stay swapped; stock drops, no move is used.
    board->DestroyBoosterItems(a);
    board->DestroyBoosterItems(b);
    EXPECT_TRUE(board->lockSwap);
    Run(2);
    EXPECT_EQ(ItemAt(0, 0), b);
    EXPECT_EQ(ItemAt(1, 2), a);
    EXPECT_EQ(a->node, At(1, 2));
    EXPECT_EQ(At(1, 2)->ovenActive, nullptr);
    EXPECT_EQ(board->booster, BOOSTER_TYPE::NONE);
    EXPECT_EQ(data->ovenBreaker, 0);
    EXPECT_EQ(board->moveLeft, 10);
    EXPECT_FALSE(board->lockSwap);
}

TEST_F(BoosterTest, OvenUsedTheMomentTheBoardRestsAfterAGingerbreadMoveSwapsBeforeTheBoardIsFree) {
    // Swapping (2,5) down lines up three blues at the bottom right; the move's end walks the man
    // up under the red at (0,0), which lines up three reds in row 1, a cascade that outlives the
    // move's own. The board rests once that cascade is done, 0.2 s before its last step.
    GingerbreadCascadeLevel();
    data->SaveOvenBreaker(1);
    PlayWithTouches();
    Ref<Item> red(ItemAt(0, 0));
    DragDown(2, 5);
    ASSERT_TRUE(engine->RunUntil([&] { return board->moveLeft == 9 && AtRest(); }, 10));
    ASSERT_EQ(red, nullptr);  // the man climbed, and the red he passed made a line

    // At once, as a quick player (or the runner) does: the oven, then two pieces of the bottom row.
    Ref<Item> a(ItemAt(3, 0)), b(ItemAt(3, 2));
    panel->OvenBoosterClick();
    Touch(3, 0, 0.001);
    Touch(3, 2, 0.05);
    engine->RunFor(0.07);
    ASSERT_TRUE(board->lockSwap);  // the free swap has begun
    // The board is not free again before the two pieces have changed places.
    ASSERT_TRUE(engine->RunUntil([&] { return AtRest(); }, 10));
    EXPECT_EQ(ItemAt(3, 0), b.get());
    EXPECT_EQ(ItemAt(3, 2), a.get());
    EXPECT_EQ(data->ovenBreaker, 0);
    EXPECT_EQ(board->moveLeft, 9);
    EXPECT_TRUE(CheckBoardConsistency(*board).empty());
}

TEST_F(BoosterTest, EachBoosterUsedTheMomentTheBoardRestsKeepsTheBoardLockedUntilItsWorkIsDone) {
    // The level of the test above. Earlier steps: the swap whose end walks the man (its cascade
    // rests 0.2 s before its last step), or that swap and then a single breaker.
    const struct {
        const char* name;
        BOOSTER_TYPE kind;
        void (Booster::*press)();
    } boosters[] = {{"single", BOOSTER_TYPE::SINGLE_BREAKER, &Booster::SingleBoosterClick},
                    {"row", BOOSTER_TYPE::ROW_BREAKER, &Booster::RowBoosterClick},
                    {"column", BOOSTER_TYPE::COLUMN_BREAKER, &Booster::ColumnBoosterClick},
                    {"rainbow", BOOSTER_TYPE::RAINBOW_BREAKER, &Booster::RainbowBoosterClick},
                    {"oven", BOOSTER_TYPE::OVEN_BREAKER, &Booster::OvenBoosterClick}};
    for (const bool afterBooster : {false, true})
        for (const auto& use : boosters) {
            SCOPED_TRACE(std::string(use.name) + (afterBooster ? " after a swap and a booster" : " after a swap"));
            GingerbreadCascadeLevel();
            Random::Seed(7);
            for (const auto& other : boosters) Booster::SetStock(other.kind, 2);
            PlayWithTouches();
            DragDown(2, 5);
            ASSERT_TRUE(engine->RunUntil([&] { return board->moveLeft == 9 && AtRest(); }, 10));
            if (afterBooster) {
                panel->SingleBoosterClick();
                Touch(3, 4, 0.001);
                engine->RunFor(0.05);
                ASSERT_TRUE(engine->RunUntil([&] { return AtRest(); }, 10));
            }

            (panel->*use.press)();
            ASSERT_EQ(board->booster, use.kind);
            Ref<Item> touched(ItemAt(3, 0));
            Touch(3, 0, 0.001);
            if (use.kind == BOOSTER_TYPE::OVEN_BREAKER) Touch(3, 2, 0.05);
            engine->RunFor(0.07);
            ASSERT_TRUE(board->lockSwap) << "the booster has begun";
            // Every frame until rest: an unlocked board is a free board, nothing of the booster's
            // work still in flight (else a touch or a panel press could start over it).
            bool freeTooEarly = false;
            ASSERT_TRUE(engine->RunUntil(
                [&] {
                    freeTooEarly |= !board->lockSwap && !board->IsIdle();
                    return AtRest() && (use.kind != BOOSTER_TYPE::OVEN_BREAKER || !board->ovenTouchItem);
                },
                10));
            EXPECT_FALSE(freeTooEarly);
            EXPECT_EQ(Booster::Stock(use.kind), afterBooster && use.kind == BOOSTER_TYPE::SINGLE_BREAKER ? 0 : 1);
            if (use.kind != BOOSTER_TYPE::OVEN_BREAKER) {
                EXPECT_EQ(touched, nullptr);
            }
            EXPECT_EQ(board->moveLeft, 9);
            EXPECT_TRUE(CheckBoardConsistency(*board).empty());
            GameObject::Destroy(&panel->gameObject());
            GameObject::Destroy(&board->gameObject());
            GameObject::Destroy(&camera->gameObject());
            Run(0.1);
        }
}

TEST_F(BoosterTest, BuyingAPackWithExactlyItsPriceArmsTheBoosterAtOnce) {
    Level({"LLL"});
    loader->level = 25;
    Play();
    auto* popup = GameObject::Create("ColumnBoosterPopup(Clone)")->AddComponent<UIBoosterPopup>();
    popup->booster = BOOSTER_TYPE::COLUMN_BREAKER;
    const int price = UIBoosterPopup::Price(BOOSTER_TYPE::COLUMN_BREAKER, 2);
    ASSERT_GT(price, 0);
    data->SavePlayerCoin(price - 1);
    popup->BuyButtonClick(2);  // too few coins: nothing bought
    EXPECT_EQ(data->columnBreaker, 0);
    Run(1.1);

    data->SavePlayerCoin(price);
    popup->BuyButtonClick(2);
    popup->BuyButtonClick(2);  // within a second of the first: ignored
    EXPECT_EQ(data->playerCoin, 0);
    EXPECT_EQ(data->columnBreaker, config->package2Amount);
    EXPECT_EQ(panel->columnAmount->text, std::to_string(config->package2Amount));
    EXPECT_EQ(board->booster, BOOSTER_TYPE::COLUMN_BREAKER);
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
}

}  // namespace
}  // namespace crumble::testing
