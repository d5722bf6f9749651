// Run finding and breaker marks: the cascade's matching pass on small fixed boards, and the swap's own marks.
#include "MatchFixture.h"

namespace crumble::testing {
namespace {

struct Mark {
    int i, j;
    const char* kind;  // level-file name of the breaker the item is marked to become
};

struct PassCase {
    const char* name;
    std::vector<std::pair<std::pair<int, int>, const char*>> put;  // tokens placed on the 6 × 6 filler
    std::vector<Mark> marks;                                       // every mark the pass makes
    int destroyed;                                                 // items whose destruction started
};

class MatchingPass : public MatchTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(MatchingPass, MarksBreakersAndDestroysTheRuns) {
    const PassCase& c = GetParam();
    auto rows = Filler(6, 6, "op");  // checkerboard: no run of its own
    for (auto& [pos, token] : c.put) Put(rows, pos.first, pos.second, token);
    Make(rows);

    board->RunMatchingPass();

    int destroyed = 0;
    std::vector<std::string> marked;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            Item* it = ItemAt(i, j);
            if (it->destroying) ++destroyed;
            if (it->next != ITEM_TYPE::NONE)
                marked.push_back(std::to_string(i) + "," + std::to_string(j) + " " + std::string(ItemName(it->next)));
        }
    std::vector<std::string> expected;
    for (const Mark& m : c.marks) expected.push_back(std::to_string(m.i) + "," + std::to_string(m.j) + " " + m.kind);
    EXPECT_EQ(marked, expected);
    EXPECT_EQ(destroyed, c.destroyed);

    // Each mark becomes its breaker in the same node once the destruction completes.
    engine->RunUntil([&] { return board->destroyingItems == 0; }, 2);
    for (const Mark& m : c.marks) EXPECT_EQ(ItemName(KindAt(m.i, m.j)), m.kind) << m.i << "," << m.j;
}

const PassCase kPassCases[] = {
    {"ThreeInARow", {{{2, 1}, "b"}, {{2, 2}, "b"}, {{2, 3}, "b"}}, {}, 3},
    {"HorizontalFourColumnBreakerLeftmost",
     {{{2, 1}, "b"}, {{2, 2}, "b"}, {{2, 3}, "b"}, {{2, 4}, "b"}},
     {{2, 1, "blue_column_breaker"}},
     4},
    {"VerticalFourRowBreakerTop",
     {{{1, 3}, "g"}, {{2, 3}, "g"}, {{3, 3}, "g"}, {{4, 3}, "g"}},
     {{1, 3, "green_row_breaker"}},
     4},
    {"HorizontalFiveRainbowMiddle",
     {{{3, 0}, "r"}, {{3, 1}, "r"}, {{3, 2}, "r"}, {{3, 3}, "r"}, {{3, 4}, "r"}},
     {{3, 2, "rainbow"}},
     5},
    {"HorizontalSixRainbowThirdFromLeft",
     {{{3, 0}, "r"}, {{3, 1}, "r"}, {{3, 2}, "r"}, {{3, 3}, "r"}, {{3, 4}, "r"}, {{3, 5}, "r"}},
     {{3, 2, "rainbow"}},
     6},
    {"VerticalFiveRainbowTop",
     {{{1, 4}, "y"}, {{2, 4}, "y"}, {{3, 4}, "y"}, {{4, 4}, "y"}, {{5, 4}, "y"}},
     {{1, 4, "rainbow"}},
     5},
    {"LInInnerRowBombOnCorner",
     {{{2, 1}, "b"}, {{2, 2}, "b"}, {{2, 3}, "b"}, {{3, 1}, "b"}, {{4, 1}, "b"}},
     {{2, 1, "blue_bomb_breaker"}},
     5},
    {"TXBreakerOnCrossing",
     {{{1, 1}, "b"}, {{1, 2}, "b"}, {{1, 3}, "b"}, {{2, 2}, "b"}, {{3, 2}, "b"}},
     {{1, 2, "blue_x_breaker"}},
     5},
    {"UpsideDownTXBreaker",
     {{{4, 1}, "g"}, {{4, 2}, "g"}, {{4, 3}, "g"}, {{2, 2}, "g"}, {{3, 2}, "g"}},
     {{4, 2, "green_x_breaker"}},
     5},
    {"PlusXBreakerInCentre",
     {{{2, 1}, "b"}, {{2, 2}, "b"}, {{2, 3}, "b"}, {{1, 2}, "b"}, {{3, 2}, "b"}},
     {{2, 2, "blue_x_breaker"}},
     5},
    {"TInTopRowBomb",
     {{{0, 1}, "b"}, {{0, 2}, "b"}, {{0, 3}, "b"}, {{1, 2}, "b"}, {{2, 2}, "b"}},
     {{0, 2, "blue_bomb_breaker"}},
     5},
    {"UpsideDownTInBottomRowBomb",
     {{{5, 1}, "b"}, {{5, 2}, "b"}, {{5, 3}, "b"}, {{4, 2}, "b"}, {{3, 2}, "b"}},
     {{5, 2, "blue_bomb_breaker"}},
     5},
    {"GingerbreadMatchesItsColour", {{{2, 1}, "g"}, {{2, 2}, "Gg"}, {{2, 3}, "g"}}, {}, 3},
    // Rainbow, marshmallow, chocolate, rock candy and collectibles never join a run.
    {"RainbowBreaksTheRun", {{{2, 0}, "g"}, {{2, 1}, "g"}, {{2, 2}, "R"}, {{2, 3}, "g"}, {{2, 4}, "g"}}, {}, 0},
    {"RockCandyOfTheColourDoesNotMatch", {{{2, 1}, "g"}, {{2, 2}, "g"}, {{2, 3}, "Kg"}}, {}, 0},
    {"CollectibleOfTheColourNumberDoesNotMatch", {{{2, 1}, "g"}, {{2, 2}, "g"}, {{2, 3}, "T2"}}, {}, 0},
    // Two separate runs of three make the pass scan for crossings, which finds none.
    {"TwoSeparateThreesNoMark",
     {{{0, 0}, "b"}, {{0, 1}, "b"}, {{0, 2}, "b"}, {{4, 3}, "g"}, {{4, 4}, "g"}, {{4, 5}, "g"}},
     {},
     6},
    // A breaker inside a run is destroyed with it (and fires, see the destruction tests).
    {"BreakerInsideARun", {{{2, 1}, "b"}, {{2, 2}, "b*"}, {{2, 3}, "b"}}, {}, 3},
};

INSTANTIATE_TEST_SUITE_P(Shapes, MatchingPass, ::testing::ValuesIn(kPassCases),
                         [](const ::testing::TestParamInfo<PassCase>& p) { return std::string(p.param.name); });

// Rows 0 and 1 of a 6-wide board; the rest is filler.
class SwapMarks : public MatchTest {};

TEST_F(SwapMarks, RowSwapCompletingAVerticalFourGivesTheMovedItemARowBreaker) {
    auto rows = Filler(6, 6, "op");
    for (int i : {0, 1, 2}) Put(rows, i, 2, "b");
    Put(rows, 3, 3, "b");
    Make(rows);
    Item* moved = ItemAt(3, 3);

    Drag(3, 3, -1, 0);
    FinishSwap();

    EXPECT_EQ(moved->node.get(), At(3, 2));
    EXPECT_EQ(moved->next, ITEM_TYPE::COOKIE_1_ROW_BREAKER);
    EXPECT_EQ(board->moveLeft, 19);
    // The row breaker stands where the moved item ended.
    engine->RunUntil([&] { return board->destroyingItems == 0; }, 2);
    EXPECT_EQ(KindAt(3, 2), ITEM_TYPE::COOKIE_1_ROW_BREAKER);
    EXPECT_TRUE(RunToRest());
}

TEST_F(SwapMarks, ColumnSwapCompletingAVerticalFourGivesAColumnBreaker) {
    auto rows = Filler(6, 6, "op");
    for (int i : {1, 2, 3}) Put(rows, i, 2, "b");
    Put(rows, 5, 2, "b");
    Make(rows);
    Item* moved = ItemAt(5, 2);

    Drag(5, 2, 0, -1);
    FinishSwap();

    EXPECT_EQ(moved->node.get(), At(4, 2));
    EXPECT_EQ(moved->next, ITEM_TYPE::COOKIE_1_COLUMN_BREAKER);
}

TEST_F(SwapMarks, MovedFiveAndOtherFourLineBreakerFromTheSwapRainbowFromThePass) {
    auto rows = Filler(6, 6, "op");
    for (int j : {0, 1, 3, 4}) Put(rows, 0, j, "b");
    Put(rows, 0, 2, "g");
    for (int j : {0, 1, 3}) Put(rows, 1, j, "g");
    Put(rows, 1, 2, "b");
    Make(rows);
    Item* moved = ItemAt(1, 2);
    Item* other = ItemAt(0, 2);

    Drag(1, 2, 0, -1);
    FinishSwap();

    // The other item's run of four takes the swap's breaker (vertical swap: column breaker);
    // the moved item's run of five gets its rainbow from the pass, on its middle item.
    EXPECT_EQ(other->next, ITEM_TYPE::COOKIE_2_COLUMN_BREAKER);
    EXPECT_EQ(moved->next, ITEM_TYPE::COOKIE_RAINBOW);
    EXPECT_EQ(moved->node.get(), At(0, 2));
}

}  // namespace
}  // namespace crumble::testing
