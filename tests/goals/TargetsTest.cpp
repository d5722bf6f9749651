// Targets, score and stars: which piece counts for which slot, the flying copies and their
// flight time, collectibles at their exits, the progress bar and the star rule.
#include <gtest/gtest.h>

#include "goals/GoalsCommon.h"
#include "goals/GoalsFixture.h"

namespace crumble::testing {
namespace {

// Checks how collected pieces become target progress, flying copies, score and stars. A collect
// call lowers the matching slot on the board at once and sends a copy flying, while the panel's
// label changes only when that copy lands. The tests therefore read the board directly after the
// call and the displays after running the engine. The remaining tests cover the star thresholds,
// the progress bar, the score label and the panel's set-up.
class TargetsTest : public GoalsTest {
protected:
    TargetsTest() { engine->idleSkip = true; }
};

TEST_F(TargetsTest, SlotsOfOneKindFillInOrderAndOtherColoursAndScoreTargetsCountNothing) {
    Level({"LLLLLLLLL", "LLLLLLLLL"},
          "orange orange orange orange orange orange orange orange orange "
          "blue blue blue blue blue blue blue blue blue");
    // Colour 3 is the one the orange cookies match. Both slots want it, so the first must be full
    // before the second gets anything.
    Target(1, TARGET_TYPE::COOKIE, 2, 3);
    Target(2, TARGET_TYPE::COOKIE, 5, 3);
    Target(3, TARGET_TYPE::SCORE, 1000);
    BuildWithDisplays();

    board->CollectItem(ItemAt(1, 0));  // blue: no slot wants it
    EXPECT_EQ(CountNamed("Flying Cookie"), 0);
    // Slot 1 goes 2, 1, 0 with the first two cookies; slot 2 then drops from 5 to 0 with cookies 2
    // to 6. The last two cookies find no open slot, which gives 2 + 5 = 7 flying copies.
    const int expected1[] = {1, 0, 0, 0, 0, 0, 0, 0, 0};
    const int expected2[] = {5, 5, 4, 3, 2, 1, 0, 0, 0};
    for (int j = 0; j < 9; ++j) {
        board->CollectItem(ItemAt(0, j));
        EXPECT_EQ(board->target1Left, expected1[j]) << "cookie " << j;
        EXPECT_EQ(board->target2Left, expected2[j]) << "cookie " << j;
    }
    EXPECT_EQ(board->target3Left, 1000);
    EXPECT_EQ(CountNamed("Flying Cookie"), 7);
    // Three seconds is enough for all seven flights to land and their copies to be removed.
    Run(3);
    EXPECT_EQ(CountNamed("Flying Cookie"), 0);
    EXPECT_EQ(board->flyingItems, 0);
    EXPECT_TRUE(board->IsLevelCompleted() == false);  // the score target's amount is not 0
}

TEST_F(TargetsTest, EachKindCountsForItsOwnTargetType) {
    struct Case {
        const char* item;
        TARGET_TYPE target;
        const char* flyer;
    };
    const Case cases[] = {
        {"green_gingerbread", TARGET_TYPE::GINGERBREAD, "Flying Gingerbread"},
        {"marshmallow", TARGET_TYPE::MARSHMALLOW, "Flying Marshmallow"},
        {"chocolate_3", TARGET_TYPE::CHOCOLATE, "Flying Chocolate"},
        {"red_row_breaker", TARGET_TYPE::COLUMN_ROW_BREAKER, "Flying Column Row Breaker"},
        {"blue_column_breaker", TARGET_TYPE::COLUMN_ROW_BREAKER, "Flying Column Row Breaker"},
        {"yellow_bomb_breaker", TARGET_TYPE::BOMB_BREAKER, "Flying Bomb Breaker"},
        {"purple_x_breaker", TARGET_TYPE::X_BREAKER, "Flying X Breaker"},
        {"rainbow", TARGET_TYPE::RAINBOW, "Flying Rainbow"},
        {"orange_rock_candy", TARGET_TYPE::ROCK_CANDY, "Flying Rock Candy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Level({"LL"}, std::string(c.item) + " collectible_1");
        // Slot 1 wants something else, so the piece must find slot 2.
        Target(1, c.target == TARGET_TYPE::RAINBOW ? TARGET_TYPE::CAGE : TARGET_TYPE::RAINBOW, 3);
        Target(2, c.target, 3);
        BuildWithDisplays();
        // Counted before and after, because the row and column breakers share one flyer name and
        // an absolute count would depend on the previous case.
        const int flying = CountNamed(c.flyer);
        board->CollectItem(ItemAt(0, 0));
        board->CollectItem(ItemAt(0, 1));  // a collectible counts only at its exit
        EXPECT_EQ(board->target1Left, 3);
        // One of the three wanted is gone; the collectible beside it changed neither slot.
        EXPECT_EQ(board->target2Left, 2);
        EXPECT_EQ(CountNamed(c.flyer), flying + 1);
        // The next case builds a new board, so this one is removed and its flight is given time to
        // end.
        GameObject::Destroy(&board->gameObject());
        Run(3);
    }
}

TEST_F(TargetsTest, WafflesAndCagesSendSmallCopies) {
    Level({"LL"});
    Target(1, TARGET_TYPE::WAFFLE, 1);
    Target(2, TARGET_TYPE::CAGE, 1);
    BuildWithDisplays();
    Waffle* waffle = GameObject::Create("Waffle", &At(0, 0)->transform())->AddComponent<Waffle>();
    Cage* cage = GameObject::Create("Cage", &At(0, 1)->transform())->AddComponent<Cage>();
    board->CollectWaffle(waffle);
    board->CollectCage(cage);
    // The amount was 1, so the second call must not take the slot below zero or send another copy.
    board->CollectWaffle(waffle);  // slot done: nothing more
    EXPECT_EQ(board->target1Left, 0);
    EXPECT_EQ(board->target2Left, 0);
    GameObject* flyer = GameObject::Find("Flying Waffle");
    ASSERT_NE(flyer, nullptr);
    // The copy of a waffle flies at three quarters of full size.
    EXPECT_FLOAT_EQ(flyer->transform().localScale.x, 0.75f);
    EXPECT_EQ(CountNamed("Flying Waffle"), 1);
    EXPECT_EQ(CountNamed("Flying Cage"), 1);
}

TEST_F(TargetsTest, FlightsSlowDownWithMoreInTheAirAndThePanelCountsOnArrival) {
    // One alone lands after 0.4 × 2.25 = 0.9 s.
    Level({"LLLL"}, "red red red red");
    Target(1, TARGET_TYPE::COOKIE, 4, 5);
    BuildWithDisplays();
    Run(0.05);  // the panel's set-up
    ASSERT_EQ(target->target1Amount->text, "4");
    board->CollectItem(ItemAt(0, 0));
    EXPECT_EQ(board->target1Left, 3);  // at once
    engine->idleSkip = false;
    Run(0.85);
    EXPECT_EQ(target->target1Amount->text, "4");
    // After 0.85 s the 0.9 s flight is still in the air: the board already says 3 while the label
    // still says 4.
    EXPECT_EQ(board->flyingItems, 1);
    Run(0.1);
    EXPECT_EQ(target->target1Amount->text, "3");
    EXPECT_EQ(board->flyingItems, 0);

    // Three started together: the third flies with time scale 2.75, for 1.1 s.
    for (int j = 1; j < 4; ++j) board->CollectItem(ItemAt(0, j));
    // The three flights take 0.9, 1.0 and 1.1 s, as the time scale grows by 0.25 with each one in
    // the air. At 1.05 s two have landed, so the label has gone from 3 to 1.
    Run(1.05);
    EXPECT_EQ(board->flyingItems, 1);
    EXPECT_EQ(target->target1Amount->text, "1");
    Run(0.1);
    EXPECT_EQ(board->flyingItems, 0);
    EXPECT_EQ(target->target1Amount->text, "0");
    // At zero the number gives way to the tick.
    EXPECT_FALSE(target->target1Amount->gameObject().activeSelf());
    EXPECT_TRUE(target->target1Tick->gameObject().activeSelf());
}

TEST_F(TargetsTest, FourthOfFourStartedTogetherTakesOnePointTwoSeconds) {
    Level({"LLLL"}, "red red red red");
    Target(1, TARGET_TYPE::COOKIE, 4, 5);
    BuildWithDisplays();
    engine->idleSkip = false;
    Run(0.05);
    for (int j = 0; j < 4; ++j) board->CollectItem(ItemAt(0, j));
    // The fourth flight has time scale 3, and 0.4 × 3 = 1.2 s, so it alone is still flying at 1.15
    // s and has landed by 1.25 s.
    Run(1.15);
    EXPECT_EQ(board->flyingItems, 1);
    Run(0.1);
    EXPECT_EQ(board->flyingItems, 0);
}

TEST_F(TargetsTest, CollectiblesLeaveOnlyAtTheirExitsOnePerCall) {
    // Bottom row: column 0 is an exit, column 1 is not; node 1 (top row) is an exit by order;
    // a caged collectible on an exit stays.
    Level({"LLL", "LLL"}, "blue collectible_2 green collectible_2 collectible_2 collectible_2");
    // Column markers apply to the bottom row, while node markers count row by row from the top
    // left: with three columns, node 1 is row 0, column 1.
    loader->collectibleCollectColumnMarkers = {0, 2};
    loader->collectibleCollectNodeMarkers = {1};
    Target(1, TARGET_TYPE::COLLECTIBLE, 5, 2);
    BuildWithDisplays();
    GameObject* cage = GameObject::Create("Cage", &At(1, 2)->transform());
    // The cage must be set on the node as well as placed in the scene, because the node is where
    // the board looks for it.
    At(1, 2)->cage = cage->AddComponent<Cage>();
    At(1, 2)->cage->type = CAGE_TYPE::CAGE_1;

    // Colour 0 counts collectibles of every colour; another number counts only its own.
    EXPECT_EQ(board->CollectibleOnBoard(0), 4);
    EXPECT_EQ(board->CollectibleOnBoard(2), 4);
    EXPECT_EQ(board->CollectibleOnBoard(3), 0);
    EXPECT_TRUE(board->CollectCollectible());  // node 1
    // The collected piece stays on its node, marked as destroying, so the next call has to pass
    // over it to reach the other exit.
    EXPECT_TRUE(ItemAt(0, 1)->destroying);
    EXPECT_TRUE(board->CollectCollectible());   // (1, 0): the first one is already leaving
    EXPECT_FALSE(board->CollectCollectible());  // (1, 1) is no exit, (1, 2) is caged
    // Two of the five have left through the two free exits.
    EXPECT_EQ(board->target1Left, 3);
    EXPECT_EQ(CountNamed("Flying Collectible"), 2);

    // Without a collectible target nothing is collected.
    Target(1, TARGET_TYPE::COOKIE, 5, 2);
    // The board reads the target types from the loader at each call, so the change takes effect
    // without a rebuild.
    EXPECT_FALSE(board->CollectCollectible());
}

TEST_F(TargetsTest, CountingHelpers) {
    Level({"LLL"}, "marshmallow collectible_20 marshmallow");
    Build();
    EXPECT_EQ(board->MarshmallowOnBoard(), 2);
    EXPECT_EQ(board->CollectibleOnBoard(20), 1);
    EXPECT_EQ(board->ColorToCollectible(1), ITEM_TYPE::COLLECTIBLE_1);
    EXPECT_EQ(board->ColorToCollectible(20), ITEM_TYPE::COLLECTIBLE_20);
    // Only 1 to 20 name a collectible; the numbers just outside that range give NONE.
    EXPECT_EQ(board->ColorToCollectible(0), ITEM_TYPE::NONE);
    EXPECT_EQ(board->ColorToCollectible(21), ITEM_TYPE::NONE);
}

TEST_F(TargetsTest, StarRuleAtTheThresholds) {
    const struct {
        int score, stars;
    } cases[] = {{0, 0}, {99, 0}, {100, 1}, {199, 1}, {200, 2}, {299, 2}, {300, 3}, {5000, 3}};
    // A threshold belongs to the star it grants: 99 gives none, 100 gives the first.
    for (const auto& c : cases) EXPECT_EQ(goals::StarsForScore(c.score, 100, 200, 300), c.stars) << c.score;
}

TEST_F(TargetsTest, ProgressBarLandsInOneBandAndGreetsOnlyThatStar) {
    Level({"L"});
    Stars(100, 200, 300);
    loader->cake = 2;
    BuildWithDisplays();
    Run(0.05);  // the top bar's set-up
    // The first number is the level's cake and the second its stage, which starts at 1 and reaches
    // 4 with the third star.
    EXPECT_EQ(top->cake->sprite, "Cakes/cake_2_1");
    // Kept from before any score, as the look of a star not yet reached.
    const std::string grey = top->progressStar1->sprite;

    top->UpdateProgressBar(90);
    // The value is set at once, while the drawn bar follows later: 90 of the 100 points to the
    // first star, times 0.33, is 0.297.
    EXPECT_NEAR(top->progress, 0.297f, 1e-4);
    top->UpdateProgressBar(250);
    // 250 is halfway between the second and third thresholds: 0.66 + 0.5 × 0.34 = 0.83.
    EXPECT_NEAR(top->progress, 0.83f, 1e-4);
    EXPECT_EQ(top->cake->sprite, "Cakes/cake_2_3");
    Run(0.6);
    EXPECT_NEAR(top->progess->fillAmount, 0.83f, 1e-4);
    EXPECT_EQ(top->progressStar1->sprite, grey);  // its band was jumped over
    // An empty sprite would also differ from the grey one, so it is ruled out first.
    EXPECT_FALSE(top->progressStar2->sprite.empty());
    EXPECT_NE(top->progressStar2->sprite, grey);
    EXPECT_EQ(top->progressStar3->sprite, grey);
    EXPECT_FALSE(top->greeting1);
    EXPECT_TRUE(top->greeting2);

    top->UpdateProgressBar(300);
    EXPECT_FLOAT_EQ(top->progress, 1.0f);
    EXPECT_EQ(top->cake->sprite, "Cakes/cake_2_4");
    Run(0.6);
    EXPECT_FLOAT_EQ(top->progess->fillAmount, 1.0f);
    EXPECT_NE(top->progressStar3->sprite, grey);
}

TEST_F(TargetsTest, ScoreLabelCountsUpOverHalfASecond) {
    Level({"L"});
    BuildWithDisplays();
    engine->idleSkip = false;
    Run(0.05);
    top->UpdateScoreAmount(100);
    Run(0.25);
    const int midway = std::atoi(top->scoreText->text.c_str());
    // Halfway through the count the label should be near 50; the wide limits leave room for frame
    // steps.
    EXPECT_GT(midway, 30);
    EXPECT_LT(midway, 70);
    Run(0.3);
    EXPECT_EQ(top->scoreText->text, "100");
    // The next count begins from the number shown now.
    EXPECT_EQ(top->start, 100);
}

TEST_F(TargetsTest, PanelShowsUsedTargetsAndHidesTheRest) {
    Level({"L"});
    Target(1, TARGET_TYPE::COOKIE, 12, 1);
    Target(2, TARGET_TYPE::SCORE, 500);
    Target(3, TARGET_TYPE::WAFFLE, 7);
    BuildWithDisplays();
    Run(0.05);
    EXPECT_TRUE(target->target1->transform().parent()->gameObject().activeSelf());
    EXPECT_EQ(target->target1Amount->text, "12");
    EXPECT_FALSE(target->target1Tick->gameObject().activeSelf());
    // The score target is in use but has no cell in the panel, so it is hidden just like the
    // unused slot 4.
    EXPECT_FALSE(target->target2->transform().parent()->gameObject().activeSelf());
    EXPECT_FALSE(target->target4->transform().parent()->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(target->target3->transform().localScale.x, 0.75f);
    EXPECT_EQ(target->target3Amount->text, "7");
}

}  // namespace
}  // namespace crumble::testing
