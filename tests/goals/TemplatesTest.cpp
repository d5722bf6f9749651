// The goals' templates: each builds with every reference it names, and their buttons reach
// the goals' handlers.
#include <gtest/gtest.h>

#include "goals/Booster.h"
#include "goals/GoalsFixture.h"
#include "goals/LevelEndPopups.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Templates.h"
#include "progress/CoinBalance.h"
#include "screens/AnimatedButton.h"
#include "screens/ButtonActions.h"
#include "screens/ScreenComponents.h"

namespace crumble::testing {
namespace {

// Builds the goals' UI templates under one canvas and follows two popups from creation to the
// click that leaves them. The constructor sets up the component names and the canvas, so each test
// can go straight to instantiating by path and then read the made objects back by name. The two
// popup tests also need a level and its displays built first, since their handlers work on the
// board, the player's coins and the loader's level number. Time moves only through Run, so labels,
// buttons and notices are checked after a stretch of simulated seconds.
class GoalsTemplatesTest : public GoalsTest {
protected:
    GoalsTemplatesTest() {
        // Component names are registered before a test body runs, because instantiating a template
        // turns those names into components.
        RegisterScreenComponents();
        // The balance label of the popups that spend coins is the progress subsystem's.
        Templates::RegisterComponent<UICoinBalance>("UICoinBalance");
        // The tests look this object up by the name "Canvas" to parent what they make.
        GameObject::Create("Canvas")->AddComponent<Canvas>();
    }
};

// A non-null result is not enough here: the log must stay empty too, so a template that builds but
// reports something still fails, with its path and first log line shown.
TEST_F(GoalsTemplatesTest, EveryTemplateBuildsWithAllItsReferences) {
    const char* paths[] = {"Prefabs/PlayScene/UI/TopBar",
                           "Prefabs/PlayScene/UI/TargetPanel",
                           "Prefabs/PlayScene/UI/BoosterPanel",
                           "Prefabs/PlayScene/UI/StarGold",
                           "Popups/TargetPopup",
                           "Popups/WinPopup",
                           "Popups/LosePopup",
                           "Popups/CompletedPopup",
                           "Popups/NoMatchesdPopup",
                           "Popups/Plus5MovesPopup",
                           "Popups/AmazingPopup",
                           "Popups/FantasticPopup",
                           "Popups/PerfectPopup",
                           "Popups/SingleBoosterPopup",
                           "Popups/ColumnBoosterPopup",
                           "Popups/RowBoosterPopup",
                           "Popups/RainbowBoosterPopup",
                           "Popups/OvenBoosterPopup",
                           "Popups/BeginBooster1Popup",
                           "Popups/BeginBooster2Popup",
                           "Popups/BeginBooster3Popup"};
    for (const char* path : paths) {
        // Cleared per path, so a logged line is blamed on the template that caused it.
        Log::Clear();
        GameObject* made = Templates::Instantiate(path, &GameObject::Find("Canvas")->transform());
        EXPECT_NE(made, nullptr) << path;
        EXPECT_TRUE(Log::Lines().empty()) << path << ": " << (Log::Lines().empty() ? "" : Log::Lines().front());
    }
    // The clones stay under the canvas after the loop, so they can be found by name with the
    // "(Clone)" suffix that instantiating adds.
    auto* bar = GameObject::Find("TopBar(Clone)")->GetComponent<UITop>();
    EXPECT_NE(bar->progressStar3, nullptr);
    auto* targets = GameObject::Find("TargetPanel(Clone)")->GetComponent<UITarget>();
    EXPECT_NE(targets->target4Tick, nullptr);
    auto* boosters = GameObject::Find("BoosterPanel(Clone)")->GetComponent<Booster>();
    EXPECT_NE(boosters->ovenBoosterPopup, nullptr);
    // The booster popups have separate templates but the type is a field, so this checks that the
    // row template carries the row value.
    auto* buy = GameObject::Find("RowBoosterPopup(Clone)")->GetComponent<UIBoosterPopup>();
    EXPECT_EQ(buy->booster, BOOSTER_TYPE::ROW_BREAKER);
}

TEST_F(GoalsTemplatesTest, LosePopupButtonKeepsThePlayGoing) {
    Level({"LLLL"}, "blue blue red blue");
    BuildWithDisplays();
    board->state = GAME_STATE::OPENING_POPUP;
    // The balance is exactly the price, so one purchase must bring it to 0.
    data->SavePlayerCoin(config->keepPlayingCost);
    GameObject* popup = Templates::Instantiate("Popups/LosePopup", &GameObject::Find("Canvas")->transform());
    ASSERT_NE(popup, nullptr);
    // Gives the popup a few frames to write its price before the label is read.
    Run(0.05);
    EXPECT_EQ(popup->transform().Find("KeepCost")->gameObject().GetComponent<Text>()->text,
              std::to_string(config->keepPlayingCost));
    // Runs the action by its text name with the button as sender, which tests the name's
    // registration as well as the handler.
    ButtonActions::Run("UILosePopup.KeepButtonClick", popup->transform().Find("Keep")->gameObject(), "");
    EXPECT_EQ(data->playerCoin, 0);
    EXPECT_EQ(board->moveLeft, 5);
}

// The win popup's share button says which level and how many stars, through the platform; the
// clipboard's silence is filled with a short notice.
TEST_F(GoalsTemplatesTest, WinPopupSharesTheLevelAndItsStars) {
    Level({"LLLL"}, "blue blue red blue");
    BuildWithDisplays();
    // Set after the board is built; these two values are what the shared text must repeat.
    loader->level = 4;
    board->star = 2;
    GameObject* popup = Templates::Instantiate("Popups/WinPopup", &GameObject::Find("Canvas")->transform());
    ASSERT_NE(popup, nullptr);
    GameObject* share = &popup->transform().Find("Share")->gameObject();
    GameObject* notice = &popup->transform().Find("ShareNotice")->gameObject();
    Run(0.05);
    EXPECT_FALSE(share->activeSelf()) << "shows with the popup's button, after the stars";
    Run(4.0);
    ASSERT_TRUE(share->activeSelf());

    // The field settled is read only when result is PENDING; the other rows just repeat their
    // result.
    struct Case {
        App::SHARE_RESULT result;
        App::SHARE_RESULT settled;  // how the platform settles a PENDING share later
        const char* notice;         // none: nothing to say
    } cases[] = {{App::SHARE_RESULT::RECORDED, App::SHARE_RESULT::RECORDED, nullptr},
                 {App::SHARE_RESULT::SHEET, App::SHARE_RESULT::SHEET, nullptr},
                 {App::SHARE_RESULT::COPIED, App::SHARE_RESULT::COPIED, "Copied"},
                 {App::SHARE_RESULT::FAILED, App::SHARE_RESULT::FAILED, "Could not share"},
                 {App::SHARE_RESULT::PENDING, App::SHARE_RESULT::COPIED, "Copied"},
                 {App::SHARE_RESULT::PENDING, App::SHARE_RESULT::FAILED, "Could not share"}};
    // The cases share one popup, so each must end with the notice hidden again or the next would
    // start from a stale one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice ? c.notice : "no notice");
        // The handler holds a reference to the current case, so it has to be replaced before the
        // array goes away; the reset after the loop does that.
        App::SetShareHandler([&c](const std::string&) { return c.result; });
        // The list of shared texts keeps growing, so the count before the press shows that one
        // press shares once.
        const size_t before = App::SharedTexts().size();
        share->GetComponent<AnimatedButton>()->Press();
        Run(0.2);
        ASSERT_EQ(App::SharedTexts().size(), before + 1);
        EXPECT_EQ(App::SharedTexts().back(), "I finished level 4 of Crumble with 2 stars!");
        if (c.result == App::SHARE_RESULT::PENDING) {
            // Nothing is said before the clipboard write has finished.
            Run(0.5);
            EXPECT_FALSE(notice->activeSelf());
            App::SettleShare(c.settled);
            Run(0.05);
        }
        EXPECT_EQ(notice->activeSelf(), c.notice != nullptr);
        if (c.notice) {
            EXPECT_EQ(notice->GetComponent<Text>()->text, c.notice);
        }
        // Two more seconds are enough for a shown notice to disappear.
        Run(2.0);
        EXPECT_FALSE(notice->activeSelf()) << "the notice is short";
    }
    App::SetShareHandler(nullptr);
    // One star takes the singular, three the plural.
    EXPECT_EQ(UIWinPopup::ShareText(12, 1), "I finished level 12 of Crumble with 1 star!");
    EXPECT_EQ(UIWinPopup::ShareText(3, 3), "I finished level 3 of Crumble with 3 stars!");
}

}  // namespace
}  // namespace crumble::testing
