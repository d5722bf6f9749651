// The development level played to its end with a fixed seed: lost by running out of moves
// (then kept going for coins), and won with swaps and column boosters, bonus play included,
// with the result in the save file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "goals/Booster.h"
#include "goals/GoalsCommon.h"
#include "goals/LevelEnd.h"
#include "goals/LevelEndPopups.h"
#include "level/PlayDriver.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/TextFile.h"
#include "progress/GameData.h"

namespace crumble::testing {
namespace {

// The session brings its own engine, so this fixture has none.
class DevelopmentLevelTest : public ::testing::Test {
protected:
    DevelopmentLevelTest() {
        Log::SetEcho(false);
        Resources::SetRoots({CRUMBLE_BUILD_ASSETS_DIR, CRUMBLE_ASSETS_DIR});
        std::string pattern = (std::filesystem::temp_directory_path() / "crumble-level-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        DataFolder::SetPath(folder);
        level = ReadWholeFile(std::string(CRUMBLE_ASSETS_DIR) + "/levels/9999.json");
    }

    // A session of its own engine, with the progress store (level 9999 open) and the panel.
    void StartSession(std::uint64_t seed) {
        session = std::make_unique<play::PlaySession>(level, seed);
        ASSERT_TRUE(session->loaded);
        session->loader->level = 9999;
        store = GameObject::Create("GameData")->AddComponent<GameData>();
        store->SaveOpendedLevel(9999);
        panel = GameObject::Create("Booster")->AddComponent<Booster>();
        panel->board = session->board;
        ASSERT_TRUE(session->WaitReady());
    }
    ~DevelopmentLevelTest() override {
        session.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    Board& B() { return *session->board; }
    bool Ended() { return B().state == GAME_STATE::OPENING_POPUP && !goals::PreWinRunning(B()); }
    bool Settle() {
        return session->engine->RunUntil([&] { return !goals::PreWinRunning(B()) && session->AtRest(); }, 120);
    }
    // Plays the first candidate swap the board accepts. With CRUMBLE_TRACE_STEPS set, each step
    // is printed as a runner argument (RunnerGoalsCheck.cmake replays the winning game).
    bool OneMove() {
        for (const auto& s : session->CandidateSwaps()) {
            if (std::getenv("CRUMBLE_TRACE_STEPS"))
                std::printf("--swap %d,%d,%s\n", s[0], s[1], s[2] == 1 ? "down" : "right");
            if (session->Swap(s[0], s[1], s[2], s[3]).accepted) return Settle();
            if (!session->Ready()) return Settle();
        }
        return false;
    }
    void Column(int j) {
        panel->ColumnBoosterClick();
        if (B().booster != BOOSTER_TYPE::COLUMN_BREAKER) return;
        Node* n = nullptr;
        for (int i = 0; i < session->loader->row && !n; ++i)
            if (Node* c = B().GetNode(i, j); c && c->item) n = c;
        if (n) {
            if (std::getenv("CRUMBLE_TRACE_STEPS")) std::printf("--booster column,%d,%d\n", n->i, j);
            B().DestroyBoosterItems(n->item.get());
        } else {
            panel->ColumnBoosterClick();  // nothing to touch: disarm
        }
        session->engine->RunFor(0.05);  // as the runner does after a touch
        session->engine->RunUntil([&] { return session->AtRest(); }, 60);
        Settle();
    }

    std::filesystem::path folder;
    std::string level;
    std::unique_ptr<play::PlaySession> session;
    GameData* store = nullptr;
    Booster* panel = nullptr;
};

TEST_F(DevelopmentLevelTest, RunningOutOfMovesLosesAndCoinsBuyFiveMore) {
    StartSession(11);
    for (int k = 0; k < 200 && !Ended(); ++k) ASSERT_TRUE(OneMove()) << "move " << k;
    ASSERT_TRUE(Ended());
    EXPECT_EQ(B().moveLeft, 0);
    EXPECT_FALSE(B().IsLevelCompleted());
    EXPECT_EQ(store->GetLevelStar(9999), 0);

    store->SavePlayerCoin(session->config->keepPlayingCost);
    GameObject::Create("LosePopup(Clone)")->AddComponent<UILosePopup>()->KeepButtonClick();
    EXPECT_EQ(store->playerCoin, 0);
    EXPECT_EQ(B().moveLeft, 5);
    EXPECT_EQ(B().state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_TRUE(OneMove());
    EXPECT_EQ(B().moveLeft, 4);
}

TEST_F(DevelopmentLevelTest, SwapsAndColumnBoostersWinItAndTheSaveHoldsTheResult) {
    StartSession(5);
    store->SaveColumnBreaker(500);
    for (int round = 0; round < 40 && !Ended(); ++round) {
        ASSERT_TRUE(OneMove());
        for (int j = 0; j < 9 && !Ended(); ++j) Column(j);
    }
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(B().IsLevelCompleted());
    EXPECT_TRUE(B().GetAllSpecialItems().empty());  // the bonus play fired them all
    const int stars = goals::StarsForScore(B().score, session->loader->score1Star, session->loader->score2Star,
                                           session->loader->score3Star);
    EXPECT_EQ(B().star, stars);
    GameData reread;
    ASSERT_TRUE(reread.LoadGameData().has_value());
    EXPECT_EQ(reread.GetLevelScore(9999), B().score);
    EXPECT_EQ(reread.GetLevelStar(9999), stars);
}

}  // namespace
}  // namespace crumble::testing
