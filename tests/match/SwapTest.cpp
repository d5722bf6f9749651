// The drag and the swap: direction threshold, swap back without a match, and the move it costs.
#include "MatchFixture.h"

namespace crumble::testing {
namespace {

class SwapTest : public MatchTest {};

struct DeltaCase {
    const char* name;
    Vector3 delta;  // pointer start minus now, world units
    bool swaps;
};

class DragThreshold : public SwapTest, public ::testing::WithParamInterface<DeltaCase> {};

TEST_P(DragThreshold, OnlyADragLongerThanATenthOfAUnitAlongOneAxisSwaps) {
    const DeltaCase& c = GetParam();
    Make(Filler(5, 5));
    Item* it = ItemAt(2, 2);
    it->drag = true;

    it->SwapDirection(c.delta);

    EXPECT_EQ(it->swapItem != nullptr, c.swaps);
    if (!c.swaps) {
        EXPECT_EQ(it->swapDirection, Vector3::zero());
    }
}

const DeltaCase kDeltaCases[] = {
    {"TenthOfAUnit", {0.1f, 0, 0}, false},
    {"ShortDiagonal", {0.07f, 0.07f, 0}, false},
    {"JustOverATenth", {0.11f, 0, 0}, true},
    {"PerfectDiagonalChoosesNothing", {0.3f, 0.3f, 0}, false},
    {"Down", {0, 0.4f, 0}, true},
};

INSTANTIATE_TEST_SUITE_P(Deltas, DragThreshold, ::testing::ValuesIn(kDeltaCases),
                         [](const ::testing::TestParamInfo<DeltaCase>& p) { return std::string(p.param.name); });

TEST_F(SwapTest, DiagonalDragEndsTheDrag) {
    Make(Filler(5, 5));
    Item* it = ItemAt(2, 2);
    it->drag = true;
    it->SwapDirection({0.3f, 0.3f, 0});
    EXPECT_FALSE(it->drag);
}

TEST_F(SwapTest, NoSwapBeginsWhileTheBoardIsBusyOrAfterThePressEnded) {
    Make(Filler(5, 5));
    Item* it = ItemAt(2, 2);
    // A cascade still running (a gingerbread cascade can outlast its move's lock): refused.
    board->matching = 1;
    it->drag = true;
    it->SwapDirection({0.4f, 0, 0});
    EXPECT_EQ(it->swapItem, nullptr);
    EXPECT_FALSE(it->drag);
    board->matching = 0;

    // A drag whose release happened over another piece ends on the next frame instead of
    // waiting to fire at the next touch.
    it->drag = true;
    it->mousePostion = it->GetMousePosition();
    Run(1.0 / 60);
    EXPECT_FALSE(it->drag);
}

TEST_F(SwapTest, SwapThatMakesNothingGoesBackAndCostsNoMove) {
    Make(Filler(5, 5));
    Item* a = ItemAt(2, 2);
    Item* b = ItemAt(2, 3);
    const Vector3 aAt = a->transform().position();
    const Vector3 bAt = b->transform().position();

    Drag(2, 2, 1, 0);
    FinishSwap();
    EXPECT_TRUE(board->lockSwap);  // on its way back
    Run(config->swapTime + 0.05);

    EXPECT_EQ(ItemAt(2, 2), a);
    EXPECT_EQ(ItemAt(2, 3), b);
    EXPECT_EQ(a->node.get(), At(2, 2));
    EXPECT_EQ(b->node.get(), At(2, 3));
    EXPECT_EQ(a->transform().parent(), &At(2, 2)->transform());
    EXPECT_EQ(Vector3::Distance(a->transform().position(), aAt), 0.0f);
    EXPECT_NEAR(Vector3::Distance(b->transform().position(), bAt), 0.0f, 1e-4f);
    EXPECT_EQ(board->moveLeft, 20);
    EXPECT_FALSE(board->lockSwap);
    EXPECT_FALSE(a->drag);
    EXPECT_EQ(board->showHintCall, 1);  // a hint is on its way
}

TEST_F(SwapTest, WithoutCheckSwapANonMatchingSwapStaysAndCostsAMove) {
    config->checkSwap = false;
    Make(Filler(5, 5));
    Item* a = ItemAt(2, 2);

    Drag(2, 2, 1, 0);
    FinishSwap();
    Run(config->swapTime + 0.05);

    EXPECT_EQ(ItemAt(2, 3), a);
    EXPECT_EQ(board->moveLeft, 19);
    EXPECT_TRUE(RunToRest());
}

TEST_F(SwapTest, NoSwapTowardsAnImmovableOrMissingNeighbour) {
    cages = {{2, 1}};
    auto rows = Filler(5, 5);
    Put(rows, 1, 2, "C2");
    Put(rows, 3, 2, ".");
    Make(rows);
    for (auto [dx, dy] : {std::pair{0, -1}, std::pair{0, 1}, std::pair{-1, 0}}) {
        Drag(2, 2, dx, dy);
        EXPECT_EQ(ItemAt(2, 2)->swapItem, nullptr) << dx << "," << dy;
        EXPECT_FALSE(ItemAt(2, 2)->drag);
    }
    // The edge of the board.
    Drag(2, 0, -1, 0);
    EXPECT_EQ(ItemAt(2, 0)->swapItem, nullptr);
}

TEST_F(SwapTest, MatchingSwapStartsTheCascadeAndUnlocksAtRest) {
    auto rows = Filler(5, 5);
    Put(rows, 2, 0, "b");
    Put(rows, 2, 1, "b");
    Put(rows, 1, 2, "b");
    Make(rows);
    Item* moved = ItemAt(1, 2);

    Drag(1, 2, 0, 1);
    FinishSwap();
    EXPECT_TRUE(moved->destroying);
    EXPECT_EQ(board->dropTime, 1);
    ASSERT_TRUE(RunToRest());
    EXPECT_EQ(board->moveLeft, 19);
    EXPECT_GE(board->score, 30);
}

}  // namespace
}  // namespace crumble::testing
