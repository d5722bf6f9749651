// The tutorial on the first levels' real boards: which step is up when, the one swap a step
// allows, the next and skip buttons, the mask that swallows touches, and the hints it hands over to.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "TutorialFixture.h"

namespace crumble::testing {
namespace {

TEST_F(TutorialTest, LevelOneWalksThroughItsThreeStepsAndThenHandsOverToHints) {
    Start(1);
    EXPECT_TRUE(help->help);
    EXPECT_EQ(Shown(), "Level 1 Step 1");
    EXPECT_EQ(help->step, 1);
    // Step 1 covers the whole board: a drag on the swap's own cell is swallowed by the mask.
    EXPECT_FALSE(Drag(5, 14));

    // Holding next swallows touches; releasing it brings up step 2.
    const Vector2 next = CentreOf("Bubble/NextButton");
    headless->Queue(engine->time() + 0.001, HeadlessBackend::POINTER_EVENT::DOWN, Vector3(next.x, next.y, 0));
    Run(0.05);
    EXPECT_TRUE(config->touchIsSwallowed);
    headless->Queue(engine->time() + 0.001, HeadlessBackend::POINTER_EVENT::UP, Vector3(next.x, next.y, 0));
    Run(0.05);
    EXPECT_FALSE(config->touchIsSwallowed);
    EXPECT_EQ(Shown(), "Level 1 Step 2");
    EXPECT_EQ(help->step, 2);

    // Only the shown swap is played: the same cookie dragged sideways, or a cookie outside the
    // cut-out, does nothing.
    EXPECT_FALSE(Drag(5, 6));
    EXPECT_FALSE(Drag(0, 9));
    EXPECT_FALSE(config->touchIsSwallowed);
    EXPECT_TRUE(board->hintItems.empty());
    EXPECT_TRUE(Drag(5, 14));
    EXPECT_EQ(Shown(), "Level 1 Step 3");
    EXPECT_EQ(help->step, 3);

    // Step 3 only talks; with no further step the idle board starts its hint check.
    help->Show();
    Run(0.2);
    EXPECT_EQ(help->step, 3);
    EXPECT_TRUE(help->help);
    EXPECT_FALSE(board->hintItems.empty());
}

// Every step's swap on levels 1 to 6 is accepted on the level's own board, makes a match and
// brings up the next step; level 6 ends its tutorial with its one swap.
// Turned or resized in the middle of a step, the overlay follows the board: the cut-out is over
// the step's cells again and its swap is accepted there.
TEST_F(TutorialTest, AStepFollowsTheBoardWhenTheScreenTurnsAndStillTakesItsSwap) {
    Start(1);
    Tap(CentreOf("Bubble/NextButton"));
    ASSERT_EQ(Shown(), "Level 1 Step 2");
    auto* overlay = help->current->GetComponent<HelpPopup>();
    const std::pair<int, int> sizes[] = {{844, 390}, {768, 1024}, {390, 844}};
    for (auto [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        headless->SetScreenSize(width, height);
        Run(0.05);
        // The ring and the cut-out are drawn round both cells of the swap where they are drawn now.
        const Rect ring = help->current->transform().Find("Ring")->gameObject().GetComponent<UIRect>()->ScreenRect();
        for (int order : {5, 14}) {
            const Vector3 at = Screen(ItemAtOrder(order)->transform().position());
            EXPECT_TRUE(ring.Contains({at.x, at.y})) << "cell " << order;
        }
        EXPECT_TRUE(overlay->hole().has);
        // The words stay on screen.
        const Rect words = help->current->transform().Find("Bubble")->gameObject().GetComponent<UIRect>()->ScreenRect();
        EXPECT_GE(words.y, -1);
        EXPECT_LE(words.y + words.height, static_cast<float>(height) + 1);
    }
    EXPECT_TRUE(Drag(5, 14)) << "the highlighted swap is accepted after the turn";
    EXPECT_EQ(Shown(), "Level 1 Step 3");
}

TEST_F(TutorialTest, EachTutorialSwapMatchesAndAdvancesTheSteps) {
    struct Case {
        int level;
        std::vector<std::pair<int, int>> swaps;
        const char* last;  // the step up after the last swap ("" when the tutorial has ended)
    };
    const Case cases[] = {
        {2, {{10, 17}, {19, 26}}, "Level 2 Step 3"},
        {3, {{14, 22}, {38, 46}, {18, 26}, {26, 34}}, "Level 3 Step 5"},
        {4, {{36, 37}, {52, 53}}, "Level 4 Step 3"},
        {5, {{42, 43}}, "Level 5 Step 2"},
        {6, {{45, 46}}, ""},
    };
    // Levels 3 and 4 fix the refills their steps depend on; after the last step the refills are
    // random again, and with seed 11 a cascade after level 4's second swap wins the level.
    seed = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        TearDownScene();
        Start(c.level);
        EXPECT_EQ(Shown(), "Level " + std::to_string(c.level) + " Step 1");
        for (std::size_t k = 0; k < c.swaps.size(); ++k) {
            const int score = board->score;
            EXPECT_TRUE(Drag(c.swaps[k].first, c.swaps[k].second)) << "swap " << k + 1;
            EXPECT_GT(board->score, score) << "swap " << k + 1;
        }
        EXPECT_EQ(Shown(), c.last);
        EXPECT_EQ(help->help, *c.last != '\0');
        EXPECT_EQ(helpObject->activeSelf(), *c.last != '\0');
    }
}

TEST_F(TutorialTest, AStepRefusesEverySwapButItsOwn) {
    Start(2);
    ASSERT_EQ(help->step, 1);
    // Inside the cut-out, but the wrong way round or the wrong pair.
    EXPECT_FALSE(Drag(17, 24));
    EXPECT_FALSE(Drag(10, 11));
    EXPECT_EQ(help->step, 1);
    // The allowed swap from its other side.
    EXPECT_TRUE(Drag(17, 10));
    EXPECT_EQ(help->step, 2);
}

TEST_F(TutorialTest, SkipEndsTheTutorialAndStartsHints) {
    Start(2);
    Tap(CentreOf("Bubble/SkipButton"));
    EXPECT_FALSE(help->help);
    EXPECT_EQ(help->step, 0);
    EXPECT_FALSE(helpObject->activeSelf());
    EXPECT_FALSE(config->touchIsSwallowed);
    Run(0.2);
    EXPECT_FALSE(board->hintItems.empty());
    // The step's restriction is gone with it.
    EXPECT_TRUE(Item{}.CheckHelpSwapable(SWAP_DIRECTION::LEFT));
}

TEST_F(TutorialTest, ALevelWithoutTutorialSwitchesTheControllerOffAndHints) {
    Start(8);
    EXPECT_FALSE(help->help);
    EXPECT_FALSE(helpObject->activeSelf());
    EXPECT_EQ(help->current.get(), nullptr);
    Run(0.2);
    EXPECT_FALSE(board->hintItems.empty());
}

TEST_F(TutorialTest, LevelThirteenTurnsItsFirstStepIntoTheSecondAndKeepsItUntilDismissed) {
    Start(13);
    EXPECT_EQ(Shown(), "Level 13 Step 1");
    Tap(CentreOf("Bubble/NextButton"));
    EXPECT_EQ(Shown(), "Level 13 Step 2");
    EXPECT_EQ(help->step, 2);
    help->Hide();  // a swap or a booster does not take level 13's words away
    EXPECT_EQ(Shown(), "Level 13 Step 2");
    EXPECT_TRUE(help->help);
    Tap(CentreOf("Bubble/SkipButton"));
    EXPECT_FALSE(help->help);
}

TEST_F(TutorialTest, PressesOnTheMaskAreSwallowedUntilReleased) {
    Start(1);
    // Step 1 dims the whole board; a press on a cookie lands on the mask.
    const Vector3 cell = Screen(ItemAtOrder(0)->transform().position());
    headless->Queue(engine->time() + 0.001, HeadlessBackend::POINTER_EVENT::DOWN, cell);
    Run(0.05);
    EXPECT_TRUE(config->touchIsSwallowed);
    EXPECT_FALSE(ItemAtOrder(0)->drag);
    headless->Queue(engine->time() + 0.001, HeadlessBackend::POINTER_EVENT::UP, cell);
    Run(0.05);
    EXPECT_FALSE(config->touchIsSwallowed);
}

class MapTutorialTest : public TutorialTest {
protected:
    MapTutorialTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "crumble-tutorial-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        DataFolder::SetPath(folder);
        data = GameObject::Create("GameData")->AddComponent<GameData>();
    }
    ~MapTutorialTest() override {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    Help* MapHelp() {
        GameObject* object = GameObject::Create("Help");
        object->AddComponent<Canvas>();
        Help* mapHelp = object->AddComponent<Help>();
        mapHelp->onMap = true;
        Run(0.05);
        return mapHelp;
    }
    std::filesystem::path folder;
    GameData* data = nullptr;
};

TEST_F(MapTutorialTest, TheBeginBoosterStepShowsOnlyOnTheHighestOpenLevel) {
    Help* mapHelp = MapHelp();
    data->openedLevel = 15;
    loader->level = 10;  // a replay
    mapHelp->help = true;
    mapHelp->ShowOnMap();
    EXPECT_EQ(mapHelp->current.get(), nullptr);
    data->openedLevel = 10;
    mapHelp->ShowOnMap();
    ASSERT_NE(mapHelp->current.get(), nullptr);
    EXPECT_EQ(mapHelp->current->name, "Level 10 Begin Step 1");
    EXPECT_EQ(mapHelp->step, 1);
}

}  // namespace
}  // namespace crumble::testing
