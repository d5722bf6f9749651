// Gingerbread men: no target no men, the limit on the board, the climb (stacked, past
// pass-through cells, blocked), the escape at the top and the making at the marked columns.
#include <gtest/gtest.h>

#include "goals/GoalsFixture.h"

namespace crumble::testing {
namespace {

class GingerbreadTest : public GoalsTest {
protected:
    GingerbreadTest() {
        engine->idleSkip = true;
        Target(1, TARGET_TYPE::GINGERBREAD, 5);
    }
    Board* Start() {
        Build();
        board->target1Left = loader->target1Amount;
        return board;
    }
    // Tries to make one, as successive moves do (the per-move flag cleared each time); how
    // many attempts it took, 0 if none of `tries` made one.
    int AttemptsToMake(int tries) {
        for (int k = 1; k <= tries; ++k) {
            board->generatingGingerbread = false;
            if (board->GenerateGingerbread()) return k;
        }
        return 0;
    }
};

TEST_F(GingerbreadTest, NoGingerbreadTargetMeansNoneMoveAndNoneAreMade) {
    Target(1, TARGET_TYPE::COOKIE, 5, 1);
    Level({"L", "L"}, "blue green_gingerbread");
    loader->gingerbreadMarkers = {0};
    loader->maxGingerbread = 3;
    Start();
    EXPECT_FALSE(board->MoveGingerbread());
    EXPECT_EQ(AttemptsToMake(5), 0);
    EXPECT_EQ(ItemAt(1, 0)->type, ITEM_TYPE::GINGERBREAD_2);
}

TEST_F(GingerbreadTest, StackedMenBothClimbOnePlace) {
    Level({"L", "L", "L", "L"}, "blue red_gingerbread yellow_gingerbread green");
    Start();
    Item* upper = ItemAt(1, 0);
    Item* lower = ItemAt(2, 0);
    Item* cookie = ItemAt(0, 0);
    EXPECT_TRUE(board->MoveGingerbread());
    EXPECT_EQ(ItemAt(0, 0), upper);
    EXPECT_EQ(ItemAt(1, 0), lower);
    EXPECT_EQ(ItemAt(2, 0), cookie);
    EXPECT_EQ(cookie->node, At(2, 0));
    EXPECT_FALSE(board->MoveGingerbread());  // once per move
    Run(0.5);
    EXPECT_NEAR(upper->transform().localPosition.y, board->NodeLocalPosition(0, 0).y, 1e-4);
    EXPECT_NEAR(cookie->transform().localPosition.y, board->NodeLocalPosition(2, 0).y, 1e-4);
}

TEST_F(GingerbreadTest, ClimbJumpsPassThroughCellsOrEscapesBelowAnImmovablePiece) {
    // A movable piece above the pass-through cell: the man jumps to it.
    Level({"L", "P", "L"}, "blue - red_gingerbread");
    Start();
    Item* man = ItemAt(2, 0);
    Item* cookie = ItemAt(0, 0);
    board->MoveGingerbread();
    EXPECT_EQ(ItemAt(0, 0), man);
    EXPECT_EQ(ItemAt(2, 0), cookie);
    GameObject::Destroy(&board->gameObject());
    Run(0.1);

    // Rock candy above the empty pass-through cell: the man escapes as a plain cookie.
    Level({"L", "P", "L"}, "blue_rock_candy - red_gingerbread");
    Start();
    man = ItemAt(2, 0);
    board->MoveGingerbread();
    EXPECT_EQ(ItemAt(2, 0), man);
    EXPECT_TRUE(man->IsCookie());
    EXPECT_TRUE(board->skipGenerateGingerbread);
    GameObject::Destroy(&board->gameObject());
    Run(0.1);

    // Rock candy right above: it stays.
    Level({"L", "L"}, "blue_rock_candy red_gingerbread");
    Start();
    board->MoveGingerbread();
    EXPECT_EQ(ItemAt(1, 0)->type, ITEM_TYPE::GINGERBREAD_5);
    EXPECT_FALSE(board->skipGenerateGingerbread);
}

TEST_F(GingerbreadTest, TopRowEscapeMakesACookieAndNoNewManThatMove) {
    Level({"LL", "LL"}, "red_gingerbread blue green yellow");
    loader->gingerbreadMarkers = {0, 1};
    loader->maxGingerbread = 3;
    Start();
    EXPECT_TRUE(board->MoveGingerbread());
    EXPECT_TRUE(ItemAt(0, 0)->IsCookie());
    EXPECT_EQ(board->target1Left, 5);  // an escape counts for nothing
    EXPECT_EQ(AttemptsToMake(5), 0);
}

TEST_F(GingerbreadTest, MakingHonoursTheLimitAndTheTargetsAndSkipsAtMostTwiceInARow) {
    Level({"LL", "LL"}, "blue green orange yellow");
    loader->gingerbreadMarkers = {1};
    loader->usingGingerbreads = {ITEM_TYPE::GINGERBREAD_3};
    loader->gingerbreadWeight = {1};
    loader->maxGingerbread = 1;
    Start();
    const int attempts = AttemptsToMake(3);
    EXPECT_GE(attempts, 1);
    EXPECT_LE(attempts, 3);
    EXPECT_EQ(board->skipGingerbreadCount, 0);
    EXPECT_EQ(ItemAt(1, 1)->type, ITEM_TYPE::GINGERBREAD_3);
    EXPECT_EQ(ItemAt(1, 1)->color, 3);
    // One on the board is the limit.
    EXPECT_EQ(AttemptsToMake(5), 0);

    // With the gingerbread targets done no new ones are made, though those there still climb.
    loader->maxGingerbread = 3;
    board->target1Left = 0;
    EXPECT_EQ(AttemptsToMake(5), 0);
    EXPECT_TRUE(board->MoveGingerbread());
    EXPECT_EQ(ItemAt(0, 1)->type, ITEM_TYPE::GINGERBREAD_3);
}

TEST_F(GingerbreadTest, OnlyPlainCookiesBecomeGingerbreadMen) {
    Level({"LLL", "LLL"}, "blue blue blue red_row_breaker marshmallow green");
    Start();
    const struct {
        int j;
        ITEM_TYPE after;
    } cases[] = {{0, ITEM_TYPE::COOKIE_5_ROW_BREAKER}, {1, ITEM_TYPE::MARSHMALLOW}, {2, ITEM_TYPE::GINGERBREAD_1}};
    for (const auto& c : cases) {
        ItemAt(1, c.j)->ChangeToGingerbread(ITEM_TYPE::GINGERBREAD_1);
        EXPECT_EQ(ItemAt(1, c.j)->type, c.after) << "column " << c.j;
    }
    // Never right below another man.
    GameObject::Destroy(&board->gameObject());
    Run(0.1);
    Level({"L", "L"}, "blue_gingerbread green");
    Start();
    ItemAt(1, 0)->ChangeToGingerbread(ITEM_TYPE::GINGERBREAD_4);
    EXPECT_EQ(ItemAt(1, 0)->type, ITEM_TYPE::COOKIE_2);
}

}  // namespace
}  // namespace crumble::testing
