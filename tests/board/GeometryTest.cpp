// Board geometry, node lookups, the node questions and item creation on a node.
#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "platform/Collider.h"

namespace crumble::testing {
namespace {

// Compares each axis on its own with a small tolerance, because positions come from float
// arithmetic. A failure is reported at a line in here, not at the calling line.
void ExpectAt(Vector3 got, Vector3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4);
    EXPECT_NEAR(got.y, want.y, 1e-4);
    EXPECT_NEAR(got.z, want.z, 1e-4);
}

using GeometryTest = BoardTest;

// Cells are 0.88 apart, centred on the board and shifted down by 1. For nine columns x runs from
// -4 * 0.88 = -3.52 to 3.52; for nine rows y runs from 3.52 - 1 = 2.52 down to -3.52 - 1 = -4.52.
TEST_F(GeometryTest, NodePositionsOnNineByNineAndOneByOne) {
    Level(std::vector<std::string>(9, "LLLLLLLLL"));
    Build();
    ExpectAt(board->NodeLocalPosition(0, 0), {-3.52f, 2.52f, 0});
    ExpectAt(board->NodeLocalPosition(8, 8), {3.52f, -4.52f, 0});
    // Items are placed at their node's position.
    ExpectAt(ItemAt(8, 8)->transform().localPosition, {3.52f, -4.52f, 0});
    // Nodes are numbered row by row from zero: 4 * 9 + 7 = 43.
    EXPECT_EQ(At(4, 7)->OrderOnBoard(), 43);
    EXPECT_EQ(At(4, 7)->gameObject().name, "Node 43");
    EXPECT_FLOAT_EQ(board->NodeSize(), 0.88f);
}

// One row and one column leave nothing to centre, so the downward shift of 1 is all that remains.
TEST_F(GeometryTest, SingleCellSitsOneUnitBelowTheOrigin) {
    Level({"L"});
    Build();
    ExpectAt(board->NodeLocalPosition(0, 0), {0, -1, 0});
}

TEST_F(GeometryTest, LookupsOutsideTheBoardGiveNone) {
    Level({"LLL", "LLL"});
    Build();
    EXPECT_EQ(board->GetNode(2, 0), nullptr);   // row = rows
    EXPECT_EQ(board->GetNode(0, -1), nullptr);  // column -1
    // The column needs a range check of its own: counted row by row, (0, 3) would come to number
    // 3, which is the node at (1, 0).
    EXPECT_EQ(board->GetNode(0, 3), nullptr);
    EXPECT_EQ(At(0, 1)->TopNeighbor(), nullptr);
    EXPECT_EQ(At(0, 0)->LeftNeighbor(), nullptr);
    EXPECT_EQ(At(0, 0)->BottomRightNeighbor(), At(1, 1));
    EXPECT_EQ(At(1, 1)->TopLeftNeighbor(), At(0, 0));
    EXPECT_EQ(At(1, 1)->TopRightNeighbor(), At(0, 2));
    EXPECT_EQ(At(0, 1)->BottomLeftNeighbor(), At(1, 0));
}

TEST_F(GeometryTest, CanGenerateNewItemLooksAllTheWayUp) {
    // Column 0: a hole far above; column 1: chocolate above; column 2: caged cookie above;
    // column 3: open to the top, with a pass-through cell on the way.
    Level({"NLLL", "LLLP", "LLLL", "LLLL"},
          "-           chocolate_1 random_item random_item "
          "random_item random_item random_item -           "
          "random_item -           random_item random_item "
          "random_item random_item random_item random_item");
    // One entry per cell of the 4 by 4 grid, row by row, so index 2 is row 0, column 2. It has to
    // be filled before Build, which makes the cages from it.
    loader->cageLayerData.assign(16, CAGE_TYPE::NONE);
    loader->cageLayerData[2] = CAGE_TYPE::CAGE_1;
    Build();
    EXPECT_FALSE(At(3, 0)->CanGenerateNewItem());
    EXPECT_FALSE(At(2, 1)->CanGenerateNewItem());
    EXPECT_FALSE(At(1, 2)->CanGenerateNewItem());
    EXPECT_TRUE(At(3, 3)->CanGenerateNewItem());
    // The chocolate in this cell does not count against it: the question is about the cells above,
    // and the top row has none.
    EXPECT_TRUE(At(0, 1)->CanGenerateNewItem());
    EXPECT_FALSE(At(1, 3)->CanGenerateNewItem());  // pass-through cannot store
    EXPECT_FALSE(ItemAt(0, 1)->Movable());
    // The caged cookie moves again once its cage is gone.
    EXPECT_FALSE(ItemAt(0, 2)->Movable());
    // The object goes first, while the node still refers to it; clearing the reference first would
    // lose the way to it.
    GameObject::Destroy(&At(0, 2)->cage->gameObject());
    At(0, 2)->cage = nullptr;
    EXPECT_TRUE(ItemAt(0, 2)->Movable());
}

TEST_F(GeometryTest, ItemListHasAnEntryPerNode) {
    Level({"LLL"}, "blue - green");
    Build();
    ItemList items = board->GetListItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->type, ITEM_TYPE::COOKIE_1);
    // An empty node keeps its place as null, so an item's index stays equal to its node number and
    // users of the list have to expect null.
    EXPECT_EQ(items[1], nullptr);
    EXPECT_EQ(items[2]->type, ITEM_TYPE::COOKIE_2);
}

// Coloured kinds keep the number in their name as their colour, and so do collectibles, here up to
// 17. Chocolate gets 0 and not its layer count, as do the rainbow cookie and the marshmallow.
TEST_F(GeometryTest, GeneratedItemsFollowTheColourRule) {
    Level({"L"}, "-");
    Build();
    struct Case {
        ITEM_TYPE kind;
        ITEM_TYPE made;
        int color;
    } cases[] = {
        {ITEM_TYPE::COOKIE_3_ROW_BREAKER, ITEM_TYPE::COOKIE_3_ROW_BREAKER, 3},
        {ITEM_TYPE::COOKIE_6_X_BREAKER, ITEM_TYPE::COOKIE_6_X_BREAKER, 6},
        {ITEM_TYPE::GINGERBREAD_4, ITEM_TYPE::GINGERBREAD_4, 4},
        {ITEM_TYPE::ROCK_CANDY_5, ITEM_TYPE::ROCK_CANDY_5, 5},
        {ITEM_TYPE::COLLECTIBLE_17, ITEM_TYPE::COLLECTIBLE_17, 17},
        {ITEM_TYPE::CHOCOLATE_4_LAYER, ITEM_TYPE::CHOCOLATE_4_LAYER, 0},
        {ITEM_TYPE::COOKIE_RAINBOW, ITEM_TYPE::COOKIE_RAINBOW, 0},
        {ITEM_TYPE::MARSHMALLOW, ITEM_TYPE::MARSHMALLOW, 0},
    };
    Node* node = At(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(ToInt(c.kind));
        node->GenerateItem(c.kind);
        ASSERT_NE(node->item, nullptr);
        EXPECT_EQ(node->item->type, c.made);
        EXPECT_EQ(node->item->color, c.color);
        EXPECT_EQ(node->item->node, node);
        EXPECT_EQ(node->item->board, board);
        EXPECT_EQ(node->item->gameObject().name, "Item");
        EXPECT_NE(node->item->gameObject().GetComponent<Collider2D>(), nullptr);
        GameObject::Destroy(&node->item->gameObject());
        node->item = nullptr;
    }
}

TEST_F(GeometryTest, RandomKindsDrawTheColourFromCookieWeights) {
    Colors({2});  // only green cookies
    // Gingerbread 5 is the one on offer, yet the test expects gingerbread 2: the colour comes from
    // the cookie weights, where green is the sole entry.
    loader->usingGingerbreads = {ITEM_TYPE::GINGERBREAD_5};
    loader->gingerbreadWeight = {10};
    Level({"LLLL"}, "- - - -");
    Build();
    At(0, 0)->GenerateItem(ITEM_TYPE::GINGERBREAD_RANDOM);
    At(0, 1)->GenerateItem(ITEM_TYPE::ROCK_CANDY_RANDOM);
    At(0, 2)->GenerateItem(ITEM_TYPE::COOKIE_RAMDOM);
    At(0, 3)->GenerateItem(ITEM_TYPE::NONE);
    EXPECT_EQ(ItemAt(0, 0)->type, ITEM_TYPE::GINGERBREAD_2);
    EXPECT_EQ(ItemAt(0, 1)->type, ITEM_TYPE::ROCK_CANDY_2);
    EXPECT_EQ(ItemAt(0, 2)->type, ITEM_TYPE::COOKIE_2);
    EXPECT_EQ(ItemAt(0, 3), nullptr);
}

}  // namespace
}  // namespace crumble::testing
