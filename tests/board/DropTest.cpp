// Drop and refill: straight falls, diagonal slides past obstacles, new items from the top,
// fall durations, and the marshmallow and collectible generation rules.
#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "platform/Tween.h"

namespace crumble::testing {
namespace {

class DropTest : public BoardTest {
protected:
    DropTest() { engine->idleSkip = true; }

    float RowY(int i) { return board->NodeLocalPosition(i, 0).y; }
    void ExpectSettled() {
        for (const Ref<Node>& n : board->nodes) {
            if (!n->item) continue;
            EXPECT_EQ(n->item->node, n.get());
            EXPECT_FALSE(n->item->dropping);
            const Vector3 want = board->NodeLocalPosition(n->i, n->j);
            EXPECT_NEAR(n->item->transform().localPosition.x, want.x, 1e-3);
            EXPECT_NEAR(n->item->transform().localPosition.y, want.y, 1e-3);
        }
        EXPECT_EQ(board->droppingItems, 0);
    }
};

TEST_F(DropTest, HoleUnderChocolateIsFilledFromTheUpperLeftElseUpperRight) {
    for (bool leftBlocked : {false, true}) {
        SCOPED_TRACE(leftBlocked ? "upper left immovable" : "upper left movable");
        Level({"LLL", "LLL", "LLL"}, std::string("blue green orange ") + (leftBlocked ? "chocolate_2 " : "purple ") +
                                         "chocolate_1 yellow "
                                         "green blue orange");
        Build();
        Item* slider = leftBlocked ? ItemAt(1, 2) : ItemAt(1, 0);
        Item* above = leftBlocked ? ItemAt(0, 2) : ItemAt(0, 0);
        const int column = leftBlocked ? 2 : 0;
        Remove(2, 1);
        board->Drop();
        // Logical state is final at once: the slider is in the hole, its column fell by one and
        // got one new item at the top.
        EXPECT_EQ(ItemAt(2, 1), slider);
        EXPECT_EQ(ItemAt(1, column), above);
        ASSERT_NE(ItemAt(0, column), nullptr);
        EXPECT_NE(ItemAt(0, column), above);
        EXPECT_EQ(ItemAt(1, 1)->type, ITEM_TYPE::CHOCOLATE_1_LAYER);
        // One diagonal step takes one dropTime.
        const double took = RunUntilDropped();
        EXPECT_NEAR(took, config->dropTime, 0.02);
        ExpectSettled();
    }
}

TEST_F(DropTest, NewItemsStackAboveTheBoardAndLandTogether) {
    Level({"L", "L", "L", "L", "L"});
    Build();
    Item* bottom = ItemAt(4, 0);
    for (int i = 0; i < 3; ++i) Remove(i, 0);
    board->Drop();
    EXPECT_EQ(ItemAt(4, 0), bottom);  // nothing above the hole to fall
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(ItemAt(i, 0), nullptr);
        // Rows 2, 1, 0 start at rows -1, -2, -3.
        EXPECT_NEAR(ItemAt(i, 0)->transform().localPosition.y, RowY(i - 3), 1e-4);
    }
    EXPECT_EQ(board->droppingItems, 3);
    engine->RunFor(2.5 * config->dropTime);
    EXPECT_EQ(board->droppingItems, 3);  // three rows take three dropTimes, for all of them
    const double took = RunUntilDropped();
    EXPECT_NEAR(2.5 * config->dropTime + took, 3 * config->dropTime, 0.02);
    ExpectSettled();
}

TEST_F(DropTest, PassThroughTopCellsLetNewItemsInWithoutHoldingThem) {
    Level({"P", "P", "L", "L", "L"});
    Build();
    EXPECT_EQ(ItemAt(0, 0), nullptr);
    for (int i = 2; i < 5; ++i) Remove(i, 0);
    board->Drop();
    EXPECT_EQ(ItemAt(0, 0), nullptr);
    EXPECT_EQ(ItemAt(1, 0), nullptr);
    // The lowest new item starts at the height of row 1, the others above it.
    EXPECT_NEAR(ItemAt(4, 0)->transform().localPosition.y, RowY(1), 1e-4);
    EXPECT_NEAR(ItemAt(3, 0)->transform().localPosition.y, RowY(0), 1e-4);
    EXPECT_NEAR(ItemAt(2, 0)->transform().localPosition.y, RowY(-1), 1e-4);
    RunUntilDropped();
    ExpectSettled();
}

TEST_F(DropTest, StraightFallsPassPassThroughCellsButNotHoles) {
    Level({"L", "P", "L", "L"}, "blue - orange purple");
    Build();
    Item* blue = ItemAt(0, 0);
    Item* orange = ItemAt(2, 0);
    Remove(3, 0);
    board->Drop();
    EXPECT_EQ(ItemAt(3, 0), orange);
    EXPECT_EQ(ItemAt(2, 0), blue);  // fell through the pass-through cell
    EXPECT_EQ(ItemAt(1, 0), nullptr);
    ASSERT_NE(ItemAt(0, 0), nullptr);
    RunUntilDropped();
    ExpectSettled();

    // Below a hole nothing falls in and nothing new is made: the cell stays empty.
    Level({"L", "N", "L"}, "blue - orange");
    Build();
    blue = ItemAt(0, 0);
    Remove(2, 0);
    board->Drop();
    EXPECT_EQ(ItemAt(0, 0), blue);
    EXPECT_EQ(ItemAt(2, 0), nullptr);
    EXPECT_EQ(board->droppingItems, 0);
}

TEST_F(DropTest, ItemAlreadyInPlaceStartsNoTween) {
    Level({"LL", "LL"});
    Build();
    board->DropItems();
    EXPECT_EQ(board->droppingItems, 0);
    for (Item* item : board->GetListItems()) {
        EXPECT_FALSE(item->dropping);
        EXPECT_FALSE(Tween::IsTweening(&item->gameObject()));
    }
}

TEST_F(DropTest, AtMostOneMarshmallowPerRefillWhileBelowTheWantedNumber) {
    // Six marshmallows stand in rows 1 and 2; the target wants 5 more and 2 above target.
    struct Case {
        int onBoard;
        bool canCome;
    } cases[] = {{6, true}, {7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onBoard);
        std::string items = "- - - - ";
        for (int k = 0; k < 8; ++k) items += k < c.onBoard ? "marshmallow " : "blue ";
        Level({"LLLL", "LLLL", "LLLL"}, items);
        loader->target1Type = TARGET_TYPE::MARSHMALLOW;
        loader->marshmallowMoreThanTarget = 2;
        Build();
        board->target1Left = 5;
        int refillsWithOne = 0;
        for (int round = 0; round < 12; ++round) {
            for (int j = 0; j < 4; ++j)
                if (ItemAt(0, j)) Remove(0, j);
            board->Drop();
            int made = 0;
            for (int j = 0; j < 4; ++j) made += ItemAt(0, j)->IsMarshmallow() ? 1 : 0;
            EXPECT_LE(made, 1);
            refillsWithOne += made;
            RunUntilDropped();
        }
        if (c.canCome) {
            EXPECT_GT(refillsWithOne, 2);
            EXPECT_LT(refillsWithOne, 12);
        } else {
            EXPECT_EQ(refillsWithOne, 0);
        }
    }
}

TEST_F(DropTest, CollectiblesEnterOnlyThroughMarkedTopCells) {
    Level({"LLLLLL", "LLLLLL"}, "- - - - - - collectible_3 blue blue blue blue blue");
    loader->target1Type = TARGET_TYPE::COLLECTIBLE;
    loader->target1Color = 3;
    loader->collectibleMaxOnBoard = 5;
    loader->collectibleGenerateMarkers = {4};
    Build();
    board->target1Left = 2;  // one more collectible 3 is missing
    int made = 0;
    for (int round = 0; round < 16; ++round) {
        for (int j = 0; j < 6; ++j)
            if (ItemAt(0, j)) Remove(0, j);
        board->Drop();
        for (int j = 0; j < 6; ++j) {
            Item* item = ItemAt(0, j);
            if (!item->IsCollectible()) continue;
            EXPECT_EQ(j, 4);
            EXPECT_EQ(item->type, ITEM_TYPE::COLLECTIBLE_3);
            ++made;
        }
        RunUntilDropped();
    }
    EXPECT_GT(made, 3);  // a fair coin over 16 refills
    EXPECT_LT(made, 13);

    // With no collectible target, nothing is offered.
    loader->target1Type = TARGET_TYPE::COOKIE;
    EXPECT_TRUE(board->CheckGenerateCollectible().empty());
}

// A target's amount never sizes the refill's work: two billion missing collectibles refill as
// quickly and in as little memory as two (an earlier refill listed every missing piece).
TEST_F(DropTest, AHugeCollectibleTargetRefillsLikeASmallOne) {
    Level({"LLLLLL", "LLLLLL"}, "- - - - - - blue blue blue blue blue blue");
    loader->target1Type = TARGET_TYPE::COLLECTIBLE;
    loader->target1Color = 3;
    loader->target2Type = TARGET_TYPE::COLLECTIBLE;
    loader->target2Color = 5;
    loader->collectibleMaxOnBoard = 12;
    Build();
    board->target1Left = 2000000000;
    board->target2Left = 2000000000;
    int made = 0;
    for (int round = 0; round < 8; ++round) {
        for (int j = 0; j < 6; ++j)
            if (ItemAt(0, j) && !ItemAt(0, j)->IsCollectible()) Remove(0, j);
        board->Drop();
        RunUntilDropped();
        for (int j = 0; j < 6; ++j)
            if (Item* item = ItemAt(0, j); item && item->IsCollectible()) {
                EXPECT_TRUE(item->type == ITEM_TYPE::COLLECTIBLE_3 || item->type == ITEM_TYPE::COLLECTIBLE_5);
                ++made;
            }
    }
    EXPECT_GT(made, 0);
}

}  // namespace
}  // namespace crumble::testing
