// The frame pieces each playable tile gets, chosen from its eight neighbours.
#include <gtest/gtest.h>

#include "board/BoardFixture.h"

namespace crumble::testing {
namespace {

using BorderTest = BoardTest;
// BorderName takes the side as a number, and the order here gives it: TOP 0, BOTTOM 1, LEFT 2,
// RIGHT 3. Moving a name would ask for a different side.
enum { TOP, BOTTOM, LEFT, RIGHT };

struct Case {
    const char* what;
    std::vector<std::string> tiles;
    // Zero-based row and column of the cell to look at. It must lie inside tiles, since the test
    // uses the node without a null check.
    int i, j;
    std::string top, bottom, left, right;  // "" = no piece on that side
};

TEST_F(BorderTest, PieceNamesFollowTheNeighbours) {
    // A name starts with its side, then tells what happens at each end. For cell (0, 0) of a
    // rectangle the top piece is top_left_corner_top: the frame turns at the left end and runs on
    // along the top at the right end. Where a hole has a playable cell beside it, the end is a
    // bevel instead.
    const Case cases[] = {
        {"lone cell",
         {"NNN", "NLN", "NNN"},
         1,
         1,
         "top_left_corner_right_corner",
         "bottom_left_corner_right_corner",
         "left_top_corner_bottom_corner",
         "right_top_corner_bottom_corner"},
        {"middle of a full board", {"LLL", "LLL", "LLL"}, 1, 1, "", "", "", ""},
        {"top edge of a rectangle", {"LLL", "LLL"}, 0, 1, "top_top_top", "", "", ""},
        {"top-left corner of a rectangle", {"LLL", "LLL"}, 0, 0, "top_left_corner_top", "", "left_top_corner_left", ""},
        {"hole above, playable diagonals: bevels",
         {"LNL", "LLL"},
         1,
         1,
         "top_left_bevel_right_bevel",
         "bottom_bottom_bottom",
         "",
         ""},
        {"pass-through cells count as holes",
         {"PPP", "PLP", "PPP"},
         1,
         1,
         "top_left_corner_right_corner",
         "bottom_left_corner_right_corner",
         "left_top_corner_bottom_corner",
         "right_top_corner_bottom_corner"},
        {"a hole gets no frame", {"LLL", "LNL", "LLL"}, 1, 1, "", "", "", ""},
        {"a pass-through cell gets no frame", {"NNN", "NPN", "NNN"}, 1, 1, "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Level(c.tiles);
        // Each round builds a new board from the grid just set, and At reads the newest one, so
        // the order Level, Build, At matters.
        Build();
        Tile* tile = At(c.i, c.j)->tile.get();
        EXPECT_EQ(tile->BorderName(TOP), c.top);
        EXPECT_EQ(tile->BorderName(BOTTOM), c.bottom);
        EXPECT_EQ(tile->BorderName(LEFT), c.left);
        EXPECT_EQ(tile->BorderName(RIGHT), c.right);
    }
}

TEST_F(BorderTest, PiecesAreChildrenOfTheTileAtTheBorderDistance) {
    Level({"L"});
    Build();
    Tile* tile = At(0, 0)->tile.get();
    // Tile and pieces are both measured in world space, so the place of the board cancels out and
    // the 0.55 distance is left to check.
    const Vector3 centre = tile->transform().position();
    struct {
        const char* name;
        Vector3 offset;
    } pieces[] = {{"top_left_corner_right_corner", {0, 0.55f, 0}},
                  {"bottom_left_corner_right_corner", {0, -0.55f, 0}},
                  {"left_top_corner_bottom_corner", {-0.55f, 0, 0}},
                  {"right_top_corner_bottom_corner", {0.55f, 0, 0}}};
    for (const auto& p : pieces) {
        SCOPED_TRACE(p.name);
        Transform* piece = tile->transform().Find(p.name);
        ASSERT_NE(piece, nullptr);
        EXPECT_NEAR(piece->position().x, centre.x + p.offset.x, 1e-4);
        EXPECT_NEAR(piece->position().y, centre.y + p.offset.y, 1e-4);
    }
    EXPECT_FALSE(Log::Contains("Prefabs/PlayScene/TileLayer"));  // every piece has its template
}

}  // namespace
}  // namespace crumble::testing
