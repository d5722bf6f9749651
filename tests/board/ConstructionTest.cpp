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
    loader->waffleLayerData = {WAFFLE_TYPE::NONE, WAFFLE_TYPE::WAFFLE_2, WAFFLE_TYPE::NONE,
                               WAFFLE_TYPE::WAFFLE_3, WAFFLE_TYPE::NONE, WAFFLE_TYPE::NONE};
    loader->cageLayerData = {CAGE_TYPE::NONE, CAGE_TYPE::CAGE_1, CAGE_TYPE::NONE,
                             CAGE_TYPE::NONE, CAGE_TYPE::NONE, CAGE_TYPE::CAGE_1};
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

}  // namespace
}  // namespace crumble::testing
