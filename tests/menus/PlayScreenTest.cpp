// The real Play scene on the headless backend: what the player sees of a level's flow.
#include <gtest/gtest.h>

#include <cmath>

#include "MapFixture.h"
#include "board/BoardCamera.h"
#include "core/Board.h"
#include "core/Item.h"
#include "core/Node.h"
#include "goals/Booster.h"
#include "goals/LevelEnd.h"
#include "platform/Camera.h"
#include "platform/backend/headless/DrawRecord.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "screens/Popup.h"

namespace crumble::testing {
namespace {

class PlayScreenTest : public MapTest {
protected:
    Board* StartLevel(int level) {
        loader->level = level;
        loader->LoadLevel(false);
        engine->LoadScene("Play");
        engine->Tick(1.0 / 60);  // the scene before is gone after this frame
        Board* board = nullptr;
        engine->RunUntil(
            [&] {
                GameObject* object = GameObject::Find("Board");
                board = object ? object->GetComponent<Board>() : nullptr;
                return board && board->state == GAME_STATE::WAITING_USER_SWAP;
            },
            20);
        return board;
    }
    // A press and release on the piece in the middle of the board's node list; false when none is there.
    bool TapMiddlePiece(const Board& board) {
        Item* piece = board.nodes[board.nodes.size() / 2]->item.get();
        if (!piece) return false;
        const Vector3 at = Camera::main()->WorldToScreenPoint(piece->transform().position());
        headless->Queue(engine->time() + 0.001, HeadlessBackend::POINTER_EVENT::DOWN, at);
        headless->Queue(engine->time() + 0.03, HeadlessBackend::POINTER_EVENT::UP, at);
        return true;
    }
};

TEST_F(PlayScreenTest, CollectedCopiesFlyOverTheBarAndLandOnTheirCounterAtEveryScreenShape) {
    for (auto [w, h] : {std::pair{390, 844}, std::pair{450, 800}, std::pair{768, 1024}}) {
        SCOPED_TRACE(w);
        headless->SetScreenSize(w, h);
        Board* board = StartLevel(21);
        ASSERT_NE(board, nullptr);
        // A piece that counts for the first target, anywhere on the board.
        Item* piece = nullptr;
        for (const Ref<Node>& node : board->nodes)
            if (Item* item = node ? node->item.get() : nullptr;
                !piece && item && IsCookie(item->type) && item->color == loader->target1Color)
                piece = item;
        ASSERT_NE(piece, nullptr);
        const Vector3 start = piece->transform().position();
        board->CollectItem(piece);
        GameObject* flyer = GameObject::Find("Flying Cookie");
        ASSERT_NE(flyer, nullptr);
        EXPECT_LT(std::hypot(flyer->transform().position().x - start.x, flyer->transform().position().y - start.y),
                  0.01f);
        Ref<GameObject> copy(flyer);
        Vector3 last = flyer->transform().position();
        // Every frame of the flight the copy is drawn after (over) all of the play screen's UI.
        const GameObject* screenUI = GameObject::Find("Canvas");
        ASSERT_NE(screenUI, nullptr);
        int frames = 0, over = 0;
        auto under = [](const GameObject* o, const GameObject* root) {
            for (; o; o = o->parentObject())
                if (o == root) return true;
            return false;
        };
        engine->RunUntil(
            [&] {
                if (!copy) return true;
                last = copy->transform().position();
                const DrawRecord record = DrawRecord::Capture();
                std::ptrdiff_t lastUI = -1, copyAt = -1;
                for (std::size_t i = 0; i < record.items.size(); ++i) {
                    if (under(record.items[i].object, screenUI)) lastUI = static_cast<std::ptrdiff_t>(i);
                    if (under(record.items[i].object, copy.get())) copyAt = static_cast<std::ptrdiff_t>(i);
                }
                ++frames;
                if (copyAt > lastUI) ++over;
                return false;
            },
            5);
        ASSERT_FALSE(copy);
        EXPECT_GT(frames, 10);
        EXPECT_EQ(over, frames) << "drawn under the bar in " << frames - over << " of " << frames << " frames";
        const Vector3 landed = Camera::main()->WorldToScreenPoint(last);
        const Vector2 counter = board->target1->GetComponent<UIRect>()->ScreenRect().center();
        EXPECT_LT(std::hypot(landed.x - counter.x, landed.y - counter.y), 4.0f)
            << "landed at " << landed.x << "," << landed.y << ", counter at " << counter.x << "," << counter.y;
    }
}

// The pause button keeps to the bars' column next to the target panel, also where the layout
// area is wider than the bars (a tablet, a phone turned sideways).
TEST_F(PlayScreenTest, PauseButtonSitsInsideTheBarsColumnBesideTheTargetsAtEveryScreenShape) {
    for (auto [w, h] : {std::pair{390, 844}, std::pair{768, 1024}, std::pair{844, 390}, std::pair{1280, 720}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        headless->SetScreenSize(w, h);
        ASSERT_NE(StartLevel(21), nullptr);
        const Rect pause = GameObject::Find("SettingsButton")->GetComponent<UIRect>()->ScreenRect();
        const Rect bar = GameObject::Find("TopBar")->GetComponent<UIRect>()->ScreenRect();
        const Rect targets = GameObject::Find("TargetPanel")->GetComponent<UIRect>()->ScreenRect();
        EXPECT_GE(pause.x, bar.x);
        EXPECT_LE(pause.x + pause.width, bar.x + bar.width);
        EXPECT_GE(pause.x, targets.x + targets.width);
        EXPECT_LT(pause.y, targets.y + targets.height);  // on the panel's row, under the top bar
        EXPECT_GT(pause.y + pause.height, targets.y);
    }
}

// The bonus play after a win: a tap on the pause button is the button's (and pause waits for the
// win popup), while a tap on the board still skips to the end.
TEST_F(PlayScreenTest, APauseTapDuringTheBonusPlayNeitherSkipsNorPausesButABoardTapSkips) {
    Board* board = StartLevel(21);
    ASSERT_NE(board, nullptr);
    board->StartCoroutine(board->PreWinAutoPlay());
    ASSERT_TRUE(engine->RunUntil([&] { return board->state == GAME_STATE::PRE_WIN_AUTO_PLAYING; }, 5));
    Run(0.2);
    Tap(GameObject::Find("SettingsButton"), 0.3);
    EXPECT_TRUE(goals::PreWinRunning(*board));
    EXPECT_EQ(board->state, GAME_STATE::PRE_WIN_AUTO_PLAYING);
    EXPECT_EQ(GameObject::Find("SettingsPopup(Clone)"), nullptr);

    ASSERT_TRUE(TapMiddlePiece(*board));
    Run(0.1);
    EXPECT_FALSE(goals::PreWinRunning(*board));
    EXPECT_EQ(GameObject::Find("SettingsPopup(Clone)"), nullptr);
}

TEST_F(PlayScreenTest, HammerLessonWithNoCoinsAndNoStockRunsToItsEndWithoutAPurchase) {
    data->SaveOpendedLevel(7);
    data->SavePlayerCoin(0);
    ASSERT_EQ(Booster::Stock(BOOSTER_TYPE::SINGLE_BREAKER), 0);
    Board* board = StartLevel(7);
    ASSERT_NE(board, nullptr);
    Run(1.0);
    ASSERT_NE(GameObject::Find("Level 7 Step 1"), nullptr);
    auto purchase = [] { return GameObject::Find("SingleBoosterPopup(Clone)") != nullptr; };

    Booster::instance->SingleBoosterClick();  // "Tap the hammer"
    Run(0.3);
    EXPECT_FALSE(purchase());
    ASSERT_NE(GameObject::Find("Level 7 Step 2"), nullptr);
    EXPECT_EQ(board->booster, BOOSTER_TYPE::SINGLE_BREAKER);

    // The hammer on a piece: the lesson ends, the free hammer is spent, no money was asked for.
    ASSERT_TRUE(TapMiddlePiece(*board));
    Run(0.1);
    ASSERT_TRUE(
        engine->RunUntil([&] { return board->state == GAME_STATE::WAITING_USER_SWAP && !board->lockSwap; }, 10));
    EXPECT_FALSE(purchase());
    EXPECT_EQ(board->booster, BOOSTER_TYPE::NONE);
    EXPECT_EQ(Booster::Stock(BOOSTER_TYPE::SINGLE_BREAKER), 0);
    EXPECT_EQ(data->playerCoin, 0);
    EXPECT_FALSE(Help::instance && Help::instance->help);

    // Given once: the same lesson later asks for the purchase as any press with no stock does.
    EXPECT_FALSE(Booster::GrantTutorialBooster(BOOSTER_TYPE::SINGLE_BREAKER));
}

// Out of moves with too few coins: "+5 moves" sends the player to the play screen's shop, and a
// video watched there pays on the spot, so the lose popup can go on with the coins it earned.
TEST_F(PlayScreenTest, VideoWatchedForMovesPaysInThePlayScreenAndTheLosePopupGoesOn) {
    const int cost = config->keepPlayingCost;
    ASSERT_GT(cost, 10);
    for (int start : {0, cost - 10}) {
        SCOPED_TRACE(start);
        data->SavePlayerCoin(start);
        Board* board = StartLevel(21);  // no lesson on top of the board
        ASSERT_NE(board, nullptr);
        board->moveLeft = 0;
        // Out of moves for the rules core too: its "keep playing" follows a loss only.
        ASSERT_NE(board->rulesState, nullptr);
        board->rulesState->moveLeft = 0;
        board->rulesState->phase = rules::PHASE::LOST;
        board->LoseLevel();
        ASSERT_TRUE(
            engine->RunUntil([] { return Popup::Top() && Popup::Top()->gameObject().name == "LosePopup(Clone)"; }, 5));
        Run(0.5);
        Tap(InPopup("LosePopup(Clone)", "Keep"));
        ASSERT_NE(GameObject::Find("ShopPopupPlay(Clone)"), nullptr) << "+5 moves did not offer the shop";
        EXPECT_EQ(board->moveLeft, 0);
        Tap(InPopup("ShopPopupPlay(Clone)", "WatchVideo"), 0.3);
        WatchHouseVideo();

        // At once, still in the level: the balance, the shop's and the lose popup's labels.
        EXPECT_EQ(engine->sceneName(), "Play");
        EXPECT_EQ(data->playerCoin, start + 10);
        EXPECT_EQ(InPopup("ShopPopupPlay(Clone)", "Balance/Amount")->GetComponent<Text>()->text,
                  std::to_string(start + 10));
        EXPECT_EQ(InPopup("LosePopup(Clone)", "Coins")->GetComponent<Text>()->text, std::to_string(start + 10));

        // The shop makes way, the notice says what came, and the lose popup is in front again.
        Run(1.2);
        EXPECT_EQ(GameObject::Find("ShopPopupPlay(Clone)"), nullptr);
        ASSERT_NE(InPopup("RewardCoinsVideoPopup(Clone)", "Amount"), nullptr);
        EXPECT_EQ(InPopup("RewardCoinsVideoPopup(Clone)", "Amount")->GetComponent<Text>()->text, "+10");
        Tap(InPopup("RewardCoinsVideoPopup(Clone)", "Ok"), 1.0);
        ASSERT_NE(Popup::Top(), nullptr);
        EXPECT_EQ(Popup::Top()->gameObject().name, "LosePopup(Clone)");

        Tap(InPopup("LosePopup(Clone)", "Keep"));
        if (start + 10 >= cost) {
            EXPECT_EQ(board->moveLeft, 5) << "the video's coins paid for the moves";
            EXPECT_EQ(data->playerCoin, start + 10 - cost);
            Run(1.0);
            EXPECT_EQ(Popup::Top(), nullptr);
        } else {
            EXPECT_NE(GameObject::Find("ShopPopupPlay(Clone)"), nullptr) << "the lose popup no longer responds";
            EXPECT_EQ(data->playerCoin, start + 10);
        }
        engine->LoadScene("Map");
        Run(0.5);
        EXPECT_EQ(data->playerCoin, start + 10 - (start + 10 >= cost ? cost : 0)) << "the map pays nothing more";
    }
}

// The bonus play's "Tap to skip" sits between the board and the booster strip, covering neither,
// at every screen shape (a tablet's board leaves the least room below it).
TEST_F(PlayScreenTest, TapToSkipFitsBetweenTheBoardAndTheBoosterStripAtEveryScreenShape) {
    for (auto [w, h] : {std::pair{390, 844}, std::pair{450, 800}, std::pair{768, 1024}, std::pair{844, 390}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        headless->SetScreenSize(w, h);
        Board* board = StartLevel(21);
        ASSERT_NE(board, nullptr);
        goals::ShowSkipHint(*board);
        Run(0.1);
        const GameObject* hint = board->skipHint.get();
        ASSERT_NE(hint, nullptr);
        const Rect shown = hint->GetComponent<UIRect>()->ScreenRect();
        ASSERT_NE(hint->GetComponent<UIRect>(), nullptr);
        const auto* framing = Camera::main()->GetComponent<BoardCamera>();
        ASSERT_NE(framing, nullptr);
        ASSERT_TRUE(framing->bottom);
        const float boardBottom =
            Camera::main()->WorldToScreenPoint({0, framing->BoardWorldRect().y + framing->frame, 0}).y;
        const Rect strip = framing->bottom->GetComponent<UIRect>()->ScreenRect();
        EXPECT_LE(shown.y + shown.height, boardBottom) << "over the board";
        EXPECT_GE(shown.y, strip.y + strip.height) << "over the booster strip";
        EXPECT_GT(shown.height, 0.5f * 72 * GameObject::Find("Canvas")->GetComponent<Canvas>()->scaleFactor())
            << "too small to read";
        goals::HideSkipHint(*board);
    }
}

// The lose popup's "+5 moves" pays only for moves the rules core adds: where the core refuses (it
// has not lost this level), the coins stay with the player and the board keeps its moves.
TEST_F(PlayScreenTest, KeepPlayingTheRulesCoreRefusesTakesNoCoins) {
    ASSERT_TRUE(Board::playsRulesEvents);
    const int cost = config->keepPlayingCost;
    data->SavePlayerCoin(cost + 3);
    Board* board = StartLevel(21);
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->rulesState, nullptr);
    ASSERT_EQ(board->rulesState->phase, rules::PHASE::PLAYING);
    const int moves = board->rulesState->moveLeft;
    board->LoseLevel();  // the screen shows a loss the core has not reached
    ASSERT_TRUE(
        engine->RunUntil([] { return Popup::Top() && Popup::Top()->gameObject().name == "LosePopup(Clone)"; }, 5));
    Run(0.5);
    Tap(InPopup("LosePopup(Clone)", "Keep"));
    EXPECT_EQ(data->playerCoin, cost + 3);
    EXPECT_EQ(board->rulesState->moveLeft, moves);
    EXPECT_EQ(GameObject::Find("ShopPopupPlay(Clone)"), nullptr);
}

}  // namespace
}  // namespace crumble::testing
