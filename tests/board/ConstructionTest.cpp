// Building the board: every layer in its place, collectible exits, and recolouring that ends.
#include <gtest/gtest.h>

#include "board/BoardFixture.h"

namespace crumble::testing {
namespace {

using ConstructionTest = BoardTest;

int ChildrenNamed(Node* node, const std::string& name) {
    int count = 0;
    for (const auto& child : node->gameObject().children())
        if (child->name == name) ++count;
    return count;
}

TEST_F(ConstructionTest, HolesGetATileButNoItemOrMask) {
    Level({"LNL", "DLD"}, "blue blue blue green green green");
    loader->waffleLayerData = {WAFFLE_TYPE::NONE,     WAFFLE_TYPE::WAFFLE_2, WAFFLE_TYPE::NONE,
                               WAFFLE_TYPE::WAFFLE_3, WAFFLE_TYPE::NONE,     WAFFLE_TYPE::NONE};
    loader->cageLayerData = {CAGE_TYPE::NONE, CAGE_TYPE::CAGE_1, CAGE_TYPE::NONE,
                             CAGE_TYPE::NONE, CAGE_TYPE::NONE,   CAGE_TYPE::CAGE_1};
    Build();
    ASSERT_EQ(board->nodes.size(), 6u);
    Node* hole = At(0, 1);
    EXPECT_EQ(hole->tile->type, TILE_TYPE::NONE);
    EXPECT_EQ(hole->tile->node, hole);
    EXPECT_EQ(hole->item, nullptr);
    EXPECT_EQ(ChildrenNamed(hole, "Mask"), 0);
    // Waffles and cages do not look at the tile.
    ASSERT_NE(hole->waffle, nullptr);
    EXPECT_EQ(hole->waffle->type, WAFFLE_TYPE::WAFFLE_2);
    ASSERT_NE(hole->cage, nullptr);
    EXPECT_EQ(hole->cage->node, hole);

    Node* dark = At(1, 2);
    EXPECT_EQ(dark->tile->type, TILE_TYPE::DARD_TILE);
    EXPECT_EQ(dark->item->type, ITEM_TYPE::COOKIE_2);
    EXPECT_EQ(ChildrenNamed(dark, "Mask"), 1);
    EXPECT_EQ(ChildrenNamed(dark, "Tile"), 1);
    EXPECT_EQ(ChildrenNamed(dark, "Cage"), 1);
    EXPECT_EQ(At(1, 0)->waffle->gameObject().name, "Waffle");
    EXPECT_FALSE(dark->item->Movable());
    for (const Ref<Node>& n : board->nodes) {
        EXPECT_EQ(n->board, board);
        EXPECT_EQ(board->GetNode(n->i, n->j), n.get());
        if (n->item) {
            EXPECT_EQ(n->item->node, n.get());
        }
    }
}

TEST_F(ConstructionTest, CollectibleBoxesOnlyForCollectibleTargets) {
    Level({"LLL", "LLL", "LNL"});
    loader->collectibleCollectColumnMarkers = {0, 1};  // column 1 ends in a hole: no box
    loader->collectibleCollectNodeMarkers = {1, 7};    // node 7 is that hole: a box all the same
    Build();
    EXPECT_EQ(ChildrenNamed(At(2, 0), "Box"), 0);  // no collectible target yet

    loader->target2Type = TARGET_TYPE::COLLECTIBLE;
    Build();
    EXPECT_EQ(ChildrenNamed(At(2, 0), "Box"), 1);
    EXPECT_EQ(ChildrenNamed(At(2, 1), "Box"), 1);
    EXPECT_EQ(ChildrenNamed(At(0, 1), "Box"), 1);
    GameObject* box = At(2, 0)->transform().Find("Box") ? &At(2, 0)->transform().Find("Box")->gameObject() : nullptr;
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->transform().localPosition.y, board->NodeLocalPosition(2, 0).y - 0.68f, 1e-4);
}

TEST_F(ConstructionTest, RecolouringBreaksReadyMatchesButKeepsFixedCells) {
    // Row 0: two fixed blues and a cell left to chance; row 1: a fixed green three that
    // recolouring cannot break, so the rounds must end on their own.
    Level({"LLLL", "LLLL"}, "blue blue random_item purple green green green purple");
    Build();
    ItemAt(0, 2)->color = 1;  // make the ready match
    ItemAt(0, 2)->ChangeSpriteAndType(1);
    board->GenerateNoMatches();
    EXPECT_NE(ItemAt(0, 2)->color, 1);
    EXPECT_EQ(ItemAt(0, 2)->type, CookieOfColor(ItemAt(0, 2)->color));
    EXPECT_EQ(ItemAt(0, 0)->type, ITEM_TYPE::COOKIE_1);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(ItemAt(1, j)->type, ITEM_TYPE::COOKIE_2);
    EXPECT_TRUE(Log::Contains("Ready match left for the first cascade"));
}

TEST_F(ConstructionTest, BeginBoostersAddMovesARainbowAndABomb) {
    Level({"LLL", "LLL"}, "blue green chocolate_1 green blue orange");
    loader->moves = 20;
    Build();
    board->moveLeft = loader->moves;
    config->beginFiveMoves = config->beginRainbow = config->beginBombBreaker = true;
    board->BeginBooster();
    EXPECT_EQ(board->moveLeft, 20 + config->plusMoves);
    EXPECT_TRUE(config->beginFiveMoves);  // the five-moves popup clears it later
    EXPECT_FALSE(config->beginRainbow);
    EXPECT_FALSE(config->beginBombBreaker);
    int rainbows = 0, bombs = 0;
    for (Item* item : board->GetListItems()) {
        rainbows += item->type == ITEM_TYPE::COOKIE_RAINBOW ? 1 : 0;
        bombs += IsBombBreaker(item->type) ? 1 : 0;
    }
    EXPECT_EQ(rainbows, 1);
    EXPECT_EQ(bombs, 1);
    EXPECT_EQ(ItemAt(0, 2)->type, ITEM_TYPE::CHOCOLATE_1_LAYER);

    // A board without a movable plain cookie: the flag is cleared and nothing changes.
    Level({"L"}, "chocolate_2");
    Build();
    config->beginRainbow = true;
    board->BeginBooster();
    EXPECT_FALSE(config->beginRainbow);
    EXPECT_EQ(ItemAt(0, 0)->type, ITEM_TYPE::CHOCOLATE_2_LAYER);
}

}  // namespace
}  // namespace crumble::testing
