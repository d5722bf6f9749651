// Level end: saving the result in every case, the pre-win bonus play, the lose popup's
// keep-playing button, the advert hook and the win popup's set-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "audio/AudioManager.h"
#include "goals/Celebration.h"
#include "goals/GoalsFixture.h"
#include "goals/LevelEnd.h"
#include "goals/LevelEndPopups.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "screens/Popup.h"
#include "screens/ScreenComponents.h"

namespace crumble::testing {
namespace {

// Checks what happens once a level is won or lost: stars, coins and opened levels are stored,
// spare moves are played out, and the popups charge coins and change the board's state. Most tests
// put the board, loader and GameData into a chosen state, call one step directly and read the same
// objects back. Popups, sounds and the advert hook take effect over time, so those tests run the
// engine between the call and the check.
class LevelEndTest : public GoalsTest {
protected:
    LevelEndTest() { engine->idleSkip = true; }
};

TEST_F(LevelEndTest, SaveLevelInfoPaysForNewStarsAndOpensTheNextLevel) {
    struct Case {
        const char* name;
        int level, opened, oldStars, score;
        int wantStar, wantCoins, wantOpened, wantStored;
        bool noCoinsLine;
    };
    // Thresholds 100/200/300; bonuses 10/20/30 coins; 100 levels; 1000 coins to start.
    const Case cases[] = {
        {"newest, 1 star", 5, 5, 0, 150, 1, 1010, 6, 1, false},
        {"newest, 2 stars", 5, 5, 0, 250, 2, 1020, 6, 2, false},
        {"newest, 3 stars", 5, 5, 0, 300, 3, 1030, 6, 3, false},
        {"newest is the last level", 100, 100, 0, 300, 3, 1030, 100, 3, false},
        {"replay, same stars", 3, 5, 2, 250, 2, 1000, 5, 2, true},
        {"replay, two more stars", 3, 5, 1, 300, 3, 1020, 5, 3, false},
        {"replay, fewer stars", 3, 5, 3, 150, 1, 1000, 5, 3, false},
        {"beyond the opened level", 7, 5, 0, 300, 3, 1000, 5, 0, false},
    };
    Level({"L"});
    Stars(100, 200, 300);
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Clear();
        data->levelStatistics.clear();
        if (c.oldStars > 0) data->SaveLevelStatistics(c.level, 1, c.oldStars);
        data->SaveOpendedLevel(c.opened);
        data->SavePlayerCoin(1000);
        loader->level = c.level;
        board->score = c.score;
        board->SaveLevelInfo();
        // The stars are this game's; the coins pay only for stars beyond the stored best.
        EXPECT_EQ(board->star, c.wantStar);
        EXPECT_EQ(board->starCoins, c.wantCoins - 1000);
        EXPECT_EQ(data->playerCoin, c.wantCoins);
        EXPECT_EQ(data->openedLevel, c.wantOpened);
        EXPECT_EQ(data->GetLevelStar(c.level), c.wantStored);
        EXPECT_EQ(Log::Contains("No remaining coins awarded."), c.noCoinsLine);
    }
    // And it is in the save file, not only in memory.
    GameData reread;
    ASSERT_TRUE(reread.LoadGameData().has_value());
    EXPECT_EQ(reread.openedLevel, 5);
    EXPECT_EQ(reread.playerCoin, 1000);
}

TEST_F(LevelEndTest, BonusPlaySpendsOnlyTheCookiesThereAreAndEndsInTheWinPopup) {
    // Two cookies and three moves left: two become breakers, one move stays.
    Level({"LLLL"}, "blue green marshmallow marshmallow");
    Stars(10, 20, 30);
    loader->level = 1;
    // Level 1 is the newest opened level here, so winning it must open level 2.
    data->SaveOpendedLevel(1);
    loader->moves = 3;
    BuildWithDisplays();
    board->moveLeft = 3;
    board->state = GAME_STATE::WAITING_USER_SWAP;
    board->StartCoroutine(board->PreWinAutoPlay());
    // StartCoroutine runs up to the first wait at once, so the state has changed before any frame
    // passes.
    EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
    Run(2.5);
    // This check also guards the wait below: the state was OPENING_POPUP at the start, and
    // RunUntil would stop at once if the bonus play had not yet begun.
    EXPECT_EQ(board->state, GAME_STATE::PRE_WIN_AUTO_PLAYING);
    ASSERT_TRUE(engine->RunUntil([&] { return board->state == GAME_STATE::OPENING_POPUP; }, 30));
    // Three moves less the two cookies turned into breakers leaves one.
    EXPECT_EQ(board->moveLeft, 1);
    EXPECT_EQ(top->moves, 1);
    // Every breaker made by the bonus play has gone off before the win popup opens.
    EXPECT_TRUE(board->GetAllSpecialItems().empty());
    EXPECT_GT(board->score, 0);
    // The result was saved: the next level is open.
    EXPECT_EQ(data->openedLevel, 2);
    // The score depends on how the bonus play goes, so the stored stars are compared with the
    // board's own count instead of a fixed number.
    EXPECT_EQ(data->GetLevelStar(1), board->star);
}

TEST_F(LevelEndTest, KeepPlayingWithExactlyItsCostLeavesNoCoinsAndFiveMoves) {
    Level({"LLLL"}, "blue blue green blue");  // one move, so the hint check finds it
    BuildWithDisplays();
    board->state = GAME_STATE::OPENING_POPUP;
    board->moveLeft = 0;
    // Exactly the cost is the edge case: the purchase must go through and leave zero.
    data->SavePlayerCoin(config->keepPlayingCost);
    auto* popup = GameObject::Create("LosePopup(Clone)")->AddComponent<UILosePopup>();
    // Gives the popup a few frames for its set-up before its button is used.
    Run(0.05);
    popup->KeepButtonClick();
    popup->KeepButtonClick();  // a second tap on the way out is not charged
    EXPECT_EQ(data->playerCoin, 0);
    EXPECT_EQ(board->moveLeft, 5);
    EXPECT_EQ(top->moves, 5);
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);

    // Too few coins: nothing is charged and nothing changes.
    auto* poor = GameObject::Create("LosePopup(Clone)")->AddComponent<UILosePopup>();
    board->moveLeft = 0;
    poor->KeepButtonClick();
    // Both paid buttons are tried, as neither may charge a player with no coins.
    poor->SkipButtonClick();
    EXPECT_EQ(data->playerCoin, 0);
    EXPECT_EQ(board->moveLeft, 0);
}

TEST_F(LevelEndTest, TheLevelStartsWithLetsGoASkipWithItsJingleAndLeavingALossWithGameOver) {
    // Sound is switched on in the settings before the AudioManager is created, so the plays
    // counted below do not depend on a stored choice.
    SettingsStore::SetInt("sound_on", 1);
    GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    Level({"LLLL"}, "blue green blue green");
    BuildWithDisplays();
    board->TargetPopup();  // as the level starts
    Run(1.4);
    EXPECT_EQ(Audio::CountPlays("Sounds/kid_lets_go"), 0u);  // not over the targets
    Run(0.2);                                                // the target popup leaves
    EXPECT_EQ(Audio::CountPlays("Sounds/UIPopupTarget"), 1u);
    EXPECT_EQ(Audio::CountPlays("Sounds/kid_lets_go"), 1u);

    data->SavePlayerCoin(config->skipLevelCost);
    auto* skipped = GameObject::Create("LosePopup(Clone)")->AddComponent<UILosePopup>();
    Run(0.05);
    skipped->SkipButtonClick();
    EXPECT_EQ(Audio::CountPlays("Sounds/UIPopupLevelSkipped"), 1u);
    EXPECT_EQ(Audio::CountPlays("Sounds/kid_game_over"), 0u);  // a skip goes on to the next level

    auto* left = GameObject::Create("LosePopup(Clone)")->AddComponent<UILosePopup>();
    Run(0.05);
    left->ExitButtonClick();
    // The total is still one, so only leaving the loss has played this sound, not the skip before
    // it.
    EXPECT_EQ(Audio::CountPlays("Sounds/kid_game_over"), 1u);
}

// The lose (and win) sound is picked where the player hears it; a silent replay of the same
// seed has no sound player, so the pick must not move the game's draws (or keep playing after a
// loss would refill differently in the window).
TEST_F(LevelEndTest, ALossWithSoundLeavesTheGamesRandomDrawsWhereTheyWere) {
    SettingsStore::SetInt("sound_on", 1);
    GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    Level({"LLLL"}, "blue green blue green");
    BuildWithDisplays();
    Run(0.05);
    const auto before = Random::GetState();
    const auto drawsBefore = Random::Draws();
    board->moveLeft = 0;
    board->LoseLevel();
    EXPECT_EQ(Random::Draws(), drawsBefore);
    EXPECT_EQ(Random::GetState(), before);
    EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
}

TEST_F(LevelEndTest, AdvertHookRunsEveryThirdLossFromLevelTenOn) {
    Level({"L"});
    Build();
    int calls = 0;
    // The hook is a global that outlives the test, and this lambda refers to a local counter, so
    // it is cleared at the end.
    goals::onAdvertHook = [&] { ++calls; };
    for (int level : {9, 10}) {
        SCOPED_TRACE(level);
        loader->level = level;
        // Each level starts its own count. At level 9 three losses leave the counter at 3 with no
        // call; at level 10 the third loss calls the hook and the counter is back at 0.
        config->number_of_failed_game = 0;
        calls = 0;
        for (int loss = 0; loss < 3; ++loss) goals::LoseLevel(*board);
        EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
        // The hook may run a little after the loss itself, so calls are counted only after half a
        // second.
        Run(0.5);
        EXPECT_EQ(calls, level >= 10 ? 1 : 0);
        EXPECT_EQ(config->number_of_failed_game, level >= 10 ? 0 : 3);
    }
    goals::onAdvertHook = nullptr;
}

TEST_F(LevelEndTest, WinPopupOfAReplayShowsThisGamesStarsAndSaysNoBonusWasPaid) {
    Level({"L"});
    Build();
    loader->level = config->maxLevel;
    board->star = 2;       // earned this game
    board->starCoins = 0;  // but the stored best already had them
    board->score = 420;
    data->SavePlayerCoin(75);
    GameObject* root = GameObject::Create("WinPopup(Clone)");
    auto* popup = root->AddComponent<UIWinPopup>();
    popup->levelText = Widget<Text>("Level", root);
    popup->scoreText = Widget<Text>("Score", root);
    popup->bonusText = Widget<Text>("Bonus", root);
    popup->star1 = Widget<Image>("Star1", root);
    popup->star2 = Widget<Image>("Star2", root);
    popup->star3 = Widget<Image>("Star3", root);
    popup->noBonus = Ref<GameObject>(GameObject::Create("NoBonus", &root->transform()));
    popup->balanceText = Widget<Text>("Balance", root);
    GameObject* button = GameObject::Create("Button", &root->transform());
    popup->buttonText = Widget<Text>("Label", button);
    config->life = config->maxLife;
    Run(0.05);
    EXPECT_FALSE(popup->bonusText->gameObject().activeSelf());
    EXPECT_TRUE(popup->noBonus->activeSelf());
    EXPECT_EQ(popup->balanceText->text, "75");
    EXPECT_EQ(popup->buttonText->text, "Close");
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(config->life, config->maxLife);  // capped
    EXPECT_FALSE(popup->star1->gameObject().activeSelf()) << "the slots fill one by one";
    Run(1.5);
    EXPECT_EQ(popup->scoreText->text, "Score: 420") << "the score has counted up";
    EXPECT_TRUE(popup->star1->gameObject().activeSelf());
    Run(2.0);
    EXPECT_TRUE(popup->star2->gameObject().activeSelf());
    EXPECT_FALSE(popup->star3->gameObject().activeSelf());
    EXPECT_TRUE(button->activeSelf());
}

// The bonus coins fly into the balance: it starts without them and ends with all of them, a
// little more with each coin that lands.
TEST_F(LevelEndTest, WinPopupCountsTheBonusIntoTheBalanceAsTheCoinsLand) {
    Level({"L"});
    BuildWithDisplays();
    board->star = 3;
    board->starCoins = 30;
    data->SavePlayerCoin(130);  // the save has paid already
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* popup = Templates::Instantiate("Popups/WinPopup", &canvas->transform());
    ASSERT_NE(popup, nullptr);
    auto* win = popup->GetComponent<UIWinPopup>();
    Run(0.05);
    EXPECT_EQ(win->shownBalance(), 100);
    EXPECT_EQ(win->bonusText->text, "+30");
    std::vector<int> seen;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        Run(1.0 / 60);
        if (seen.empty() || seen.back() != win->shownBalance()) seen.push_back(win->shownBalance());
    }
    EXPECT_EQ(win->shownBalance(), 130);
    EXPECT_GE(seen.size(), 4u) << "the coins land one after another";
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

// Two specials swapped together get their word over the board: one at a time, never in the way
// of play, gone by itself; and nothing at all where there is no screen (a simulation).
TEST_F(LevelEndTest, AComboShowsItsWordForAMomentWithoutHoldingPlay) {
    RegisterScreenComponents();
    celebration::ComboWord();
    EXPECT_FALSE(GameObject::Find("ComboPopup(Clone)")) << "no canvas, no word";
    GameObject::Create("Canvas")->AddComponent<Canvas>();
    celebration::ComboWord();
    celebration::ComboWord();
    Run(0.05);
    ASSERT_EQ(Popup::OpenPopups().size(), 1u);
    EXPECT_EQ(Popup::Top()->gameObject().name, "ComboPopup(Clone)");
    EXPECT_FALSE(Popup::PlayBlocked());
    Run(1.0);
    EXPECT_TRUE(Popup::OpenPopups().empty()) << "it closes by itself";
}

}  // namespace
}  // namespace crumble::testing
