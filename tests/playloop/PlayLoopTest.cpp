// The play loop on the headless backend: starting a level, touches, cascades and a long random
// game that must leave the board consistent after every move.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "board/BoardFixture.h"
#include "core/BoardCheck.h"
#include "goals/LevelEnd.h"
#include "level/PlayDriver.h"
#include "platform/Camera.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/TextFile.h"
#include "progress/GameData.h"

namespace crumble::testing {
namespace {

class PlayLoopTest : public BoardTest {
protected:
    PlayLoopTest() {
        engine->idleSkip = true;
        // These small boards often have no possible move; keep the reshuffle from recolouring them.
        config->showHint = false;
    }

    void PressOn(Item* item) {
        const Vector3 screen = camera->WorldToScreenPoint(item->transform().position());
        headless->Queue(engine->time() + 0.001, HeadlessBackend::POINTER_EVENT::DOWN, screen);
        engine->RunFor(0.05);
    }
};

TEST_F(PlayLoopTest, StartingWithoutAChosenLevelPlaysTheDevelopmentLevel) {
    loader->level = 0;
    StartBoardWithCamera();
    EXPECT_EQ(loader->level, 9999);
    EXPECT_EQ(board->nodes.size(), static_cast<std::size_t>(loader->row * loader->column));
    EXPECT_EQ(board->moveLeft, loader->moves);
    EXPECT_EQ(board->target1Left, loader->target1Amount);
    EXPECT_FALSE(board->lockSwap);
}

TEST_F(PlayLoopTest, PressesOnImmovableItemsStartNoDrag) {
    Level({"LLLL", "LLLL"}, "chocolate_3 red_rock_candy blue green blue green blue green");
    loader->cageLayerData.assign(8, CAGE_TYPE::NONE);
    loader->cageLayerData[2] = CAGE_TYPE::CAGE_1;
    loader->moves = 5;
    StartBoardWithCamera();
    for (auto [i, j] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{0, 2}}) {
        SCOPED_TRACE(j);
        PressOn(ItemAt(i, j));
        EXPECT_FALSE(ItemAt(i, j)->drag);
    }
    PressOn(ItemAt(0, 3));
    EXPECT_TRUE(ItemAt(0, 3)->drag);
}

TEST_F(PlayLoopTest, TutorialOverlaySwallowsTouches) {
    Level({"LLLL", "LLLL"}, "blue green blue green green blue green blue");
    loader->moves = 5;
    StartBoardWithCamera();
    GameObject* help = GameObject::Create("Help");
    config->touchIsSwallowed = true;
    PressOn(ItemAt(0, 0));
    EXPECT_FALSE(ItemAt(0, 0)->drag);
    help->SetActive(false);  // an inactive overlay owns nothing
    PressOn(ItemAt(0, 0));
    EXPECT_TRUE(ItemAt(0, 0)->drag);
}

TEST_F(PlayLoopTest, TapsChooseAPieceAndATapOnANeighbourSwapsThroughTheSwapRules) {
    // Swapping (0,2) and (0,3) lines up three blues; (0,0) with (0,1) makes nothing.
    Level({"LLLL", "LLLL"}, "blue blue red blue green red green red");
    loader->moves = 5;
    StartBoardWithCamera();
    auto tap = [&](Item* item) {
        const Vector3 screen = camera->WorldToScreenPoint(item->transform().position());
        headless->Queue(engine->time() + 0.001, HeadlessBackend::POINTER_EVENT::DOWN, screen);
        headless->Queue(engine->time() + 0.03, HeadlessBackend::POINTER_EVENT::UP, screen);
        engine->RunFor(0.06);
    };
    auto ring = [&](Item* item) { return item->transform().Find("Selection") != nullptr; };

    Item* first = ItemAt(0, 0);
    tap(first);
    EXPECT_EQ(board->selectedItem.get(), first);
    EXPECT_TRUE(ring(first));
    tap(first);  // the same piece again lets it go
    EXPECT_FALSE(board->selectedItem);
    EXPECT_FALSE(ring(first));

    tap(first);
    Item* far = ItemAt(1, 3);
    tap(far);  // not a neighbour: the choice moves
    EXPECT_EQ(board->selectedItem.get(), far);
    EXPECT_FALSE(ring(first));
    EXPECT_TRUE(ring(far));

    // A neighbour that makes nothing: the pair swaps back and no move is spent, as with a drag.
    tap(first);
    tap(ItemAt(0, 1));
    EXPECT_FALSE(board->selectedItem);
    ASSERT_TRUE(engine->RunUntil([&] { return board->state == GAME_STATE::WAITING_USER_SWAP && !board->lockSwap; }, 5));
    EXPECT_EQ(board->moveLeft, 5);
    EXPECT_EQ(ItemAt(0, 0), first);

    Item* red = ItemAt(0, 2);
    tap(ItemAt(0, 3));
    tap(red);
    EXPECT_FALSE(ring(red));
    ASSERT_TRUE(engine->RunUntil([&] { return board->moveLeft == 4; }, 2));
}

TEST_F(PlayLoopTest, ThreeWavesInOneMoveCountDropTimeToThree) {
    // One column under a hole, so nothing new comes in. Removing the blue three lets the
    // greens meet (second wave), then the reds (third wave).
    Level({"N", "L", "L", "L", "L", "L", "L", "L", "L", "L", "L", "L"},
          "- purple orange red green blue blue blue green green red red");
    loader->moves = 5;
    // An open target, so the end of the move does not start the pre-win play.
    loader->target1Type = TARGET_TYPE::COOKIE;
    loader->target1Amount = 99;
    loader->target1Color = 6;
    StartBoardWithCamera();
    board->lockSwap = true;  // as the swap that starts a move does
    board->dropTime = 1;
    board->FindMatches();
    ASSERT_TRUE(engine->RunUntil([&] { return board->IsIdle(); }, 20));
    EXPECT_EQ(board->dropTime, 3);
    // Each wave scores its items times the wave number.
    EXPECT_EQ(board->score, 3 * config->scoreItem * (1 + 2 + 3));
    EXPECT_EQ(ItemAt(10, 0)->type, ITEM_TYPE::COOKIE_4);
    EXPECT_EQ(ItemAt(11, 0)->type, ITEM_TYPE::COOKIE_3);
    EXPECT_EQ(ItemAt(9, 0), nullptr);
    EXPECT_TRUE(CheckBoardConsistency(*board).empty());
}

TEST(RandomPlayTest, TwoHundredRandomSwapsOnTheDevelopmentLevelStayConsistent) {
    Log::SetEcho(false);
    Resources::SetRoots({CRUMBLE_BUILD_ASSETS_DIR, CRUMBLE_ASSETS_DIR});
    const std::string level = ReadWholeFile(std::string(CRUMBLE_ASSETS_DIR) + "/levels/9999.json");
    ASSERT_FALSE(level.empty());
    std::mt19937 pick(20240601);
    std::unique_ptr<play::PlaySession> session;
    int games = 0, accepted = 0;
    for (int swap = 1; swap <= 200; ++swap) {
        if (!session || !session->Ready()) {
            session.reset();
            session = std::make_unique<play::PlaySession>(level, 1000 + games++);
            ASSERT_TRUE(session->loaded);
            ASSERT_TRUE(session->WaitReady());
        }
        const auto candidates = session->CandidateSwaps();
        ASSERT_FALSE(candidates.empty());
        const auto& s = candidates[std::uniform_int_distribution<std::size_t>(0, candidates.size() - 1)(pick)];
        const play::MoveResult move = session->Swap(s[0], s[1], s[2], s[3]);
        ASSERT_FALSE(move.timedOut) << "swap " << swap;
        accepted += move.accepted ? 1 : 0;
        const auto faults = CheckBoardConsistency(*session->board);
        ASSERT_TRUE(faults.empty()) << "swap " << swap << ": " << faults.front();
    }
    EXPECT_GT(accepted, 20);  // the random swaps really played moves
}

}  // namespace
}  // namespace crumble::testing

namespace crumble::testing {
namespace {

// Level 6, seed 2: the last of these swaps wins with moves to spare, and the bonus play that
// follows runs for over 20 s of game time.
struct BonusGame {
    int score = 0, stars = 0, coins = 0;
    double bonusSeconds = 0;  // simulated time from the tap (or the win) to the end
};

BonusGame PlayLevelSixAndWin(bool tapToSkip, const std::filesystem::path& folder) {
    Log::SetEcho(false);
    Resources::SetRoots({CRUMBLE_BUILD_ASSETS_DIR, CRUMBLE_ASSETS_DIR});
    DataFolder::SetPath(folder);
    play::PlaySession session(ReadWholeFile(std::string(CRUMBLE_ASSETS_DIR) + "/levels/6.json"), 2, "6.json");
    session.loader->level = 6;
    GameData* data = GameObject::Create("GameData")->AddComponent<GameData>();
    data->SaveOpendedLevel(6);
    EXPECT_TRUE(session.WaitReady());
    // One swap, then the winning one (0,2 to the right); the bonus play starts once its cascade ends.
    session.Swap(4, 3, 1, 0);
    Board& board = *session.board;
    const Vector3 from = board.GetNode(0, 2)->item->transform().position();
    const double now = session.engine->time();
    auto& camera = *session.camera;
    session.headless->Queue(now + 0.008, HeadlessBackend::POINTER_EVENT::DOWN, camera.WorldToScreenPoint(from));
    session.headless->Queue(now + 0.025, HeadlessBackend::POINTER_EVENT::MOVE,
                            camera.WorldToScreenPoint(from + Vector3(0.88f, 0, 0)));
    session.headless->Queue(now + 0.041, HeadlessBackend::POINTER_EVENT::UP,
                            camera.WorldToScreenPoint(from + Vector3(0.88f, 0, 0)));
    EXPECT_TRUE(session.engine->RunUntil([&] { return board.state == GAME_STATE::PRE_WIN_AUTO_PLAYING; }, 60));
    const double won = session.engine->time();
    if (tapToSkip) {
        // The frame of the tap resolves the rest: the next frame already has the result.
        session.headless->Queue(won + 0.5, HeadlessBackend::POINTER_EVENT::DOWN, Vector3(100, 100, 0));
        session.engine->RunFor(0.5 + 2.0 / 60);
        EXPECT_FALSE(goals::PreWinRunning(board));
    }
    EXPECT_TRUE(session.engine->RunUntil(
        [&] { return board.state == GAME_STATE::OPENING_POPUP && !goals::PreWinRunning(board); }, 900));
    BonusGame game{board.score, board.star, data->playerCoin, session.engine->time() - won};
    return game;
}

TEST(BonusPlayTest, ATapAfterTheWinSkipsTheBonusPlayWithTheSameScoreStarsAndCoins) {
    std::string pattern = (std::filesystem::temp_directory_path() / "crumble-bonus-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    const BonusGame watched = PlayLevelSixAndWin(false, folder / "watched");
    const BonusGame skipped = PlayLevelSixAndWin(true, folder / "skipped");
    std::filesystem::remove_all(folder);
    EXPECT_GT(watched.bonusSeconds, 15);  // a play worth skipping
    EXPECT_GT(watched.score, 30000);
    EXPECT_EQ(skipped.score, watched.score);
    EXPECT_EQ(skipped.stars, watched.stars);
    EXPECT_EQ(skipped.coins, watched.coins);
    EXPECT_GT(skipped.coins, 0);
}

}  // namespace
}  // namespace crumble::testing
