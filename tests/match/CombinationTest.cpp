// Two specials swapped together: every row of the pair table, and the rainbow routines over time.
#include <cstdlib>

#include "MatchFixture.h"

namespace crumble::testing {
namespace {

// The moved item starts at (3, 3) and is dragged right onto the other at (3, 4); after the swap
// the moved item stands at (3, 4) and the other at (3, 3).
struct PairCase {
    const char* name;
    const char* moved;
    const char* other;
    const char* otherAfterSwap;  // the other item's kind right after the swap ("" to skip)
    double hitAfter;             // seconds after the swap when the blast has started
    bool (*hit)(int i, int j);   // the cells hit by then
    int moveLeft;
};

class PairTable : public MatchTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairTable, CombinesAsTheTableSays) {
    const PairCase& c = GetParam();
    auto rows = Filler(7, 7);
    Put(rows, 3, 3, c.moved);
    Put(rows, 3, 4, c.other);
    Make(rows);
    Item* other = ItemAt(3, 4);
    auto snap = Snapshot();

    Drag(3, 3, 1, 0);
    FinishSwap();
    if (*c.otherAfterSwap) {
        EXPECT_EQ(ItemName(other->type), ItemName(Kind(c.otherAfterSwap)));
    }
    EXPECT_EQ(board->moveLeft, c.moveLeft);
    Run(c.hitAfter);

    EXPECT_EQ(HitMask(snap), MaskOf(c.hit));
    EXPECT_TRUE(RunToRest());
}

bool Diagonal(int i, int j, int ci, int cj) { return std::abs(i - ci) == std::abs(j - cj); }
bool Around(int i, int j, int ci, int cj) { return std::abs(i - ci) <= 1 && std::abs(j - cj) <= 1; }

const PairCase kPairs[] = {
    // The moved item clears its row and column; the other (effect NONE) clears nothing itself.
    {"LineAndLine", "r|", "r-", "r-", 0.1, [](int i, int j) { return i == 3 || j == 4; }, 19},
    {"RowBreakerAndBombGrowsThenClearsThreeRows", "r-", "r*", "r", 0.6, [](int i, int) { return i >= 2 && i <= 4; },
     19},
    {"BombMovedOntoColumnBreakerClearsThreeColumns", "r*", "r|", "", 0.6, [](int, int j) { return j >= 2 && j <= 4; },
     19},
    {"LineAndX", "r|", "rx", "r", 0.1, [](int i, int j) { return i == 3 || j == 4 || Diagonal(i, j, 3, 4); }, 19},
    {"BombAndBomb", "r*", "r*", "r*", 0.1, [](int i, int j) { return Around(i, j, 3, 3) || Around(i, j, 3, 4); }, 19},
    {"BombAndX", "r*", "rx", "r", 0.1, [](int i, int j) { return Around(i, j, 3, 4) || Diagonal(i, j, 3, 4); }, 19},
    {"XAndX", "rx", "rx", "rx", 0.1, [](int i, int j) { return Diagonal(i, j, 3, 3) || Diagonal(i, j, 3, 4); }, 19},
    // Not special: no match, so it goes back and costs nothing.
    {"RainbowAndMarshmallow", "R", "M", "M", 0.3, [](int, int) { return false; }, 20},
    {"RainbowAndCollectible", "R", "T1", "T1", 0.3, [](int, int) { return false; }, 20},
    {"LineAndCookie", "r|", "b", "b", 0.3, [](int, int) { return false; }, 20},
};

INSTANTIATE_TEST_SUITE_P(Pairs, PairTable, ::testing::ValuesIn(kPairs),
                         [](const ::testing::TestParamInfo<PairCase>& p) { return std::string(p.param.name); });

class Combination : public MatchTest {};

TEST_F(Combination, LineAndBombChangesToBigForChangingTimeBeforeItExplodes) {
    auto rows = Filler(7, 7);
    Put(rows, 3, 3, "r-");
    Put(rows, 3, 4, "r*");
    Make(rows);
    Item* line = ItemAt(3, 3);

    Drag(3, 3, 1, 0);
    FinishSwap();
    EXPECT_EQ(line->effect, BREAKER_EFFECT::BIG_ROW_BREAKER);
    EXPECT_TRUE(line->changing);
    Run(config->changingTime - 0.1);
    EXPECT_FALSE(line->destroying);
    EXPECT_GT(line->transform().localScale.x, 2.0f);
    Run(0.15);
    EXPECT_TRUE(line->destroying);
}

class RainbowAndCookie : public MatchTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RainbowAndCookie, ClearsThatColourOneByOne) {
    const bool rainbowMoved = GetParam();
    auto rows = Filler(7, 7);
    Put(rows, 3, rainbowMoved ? 3 : 4, "R");
    Make(rows);
    const int colour = ItemAt(3, rainbowMoved ? 4 : 3)->color;
    std::vector<Ref<Item>> same;
    for (Item* it : board->GetListItems())
        if (it && it->color == colour) same.emplace_back(it);
    Item* rainbow = ItemAt(3, rainbowMoved ? 3 : 4);

    Drag(3, 3, 1, 0);
    FinishSwap();
    Run(0.05);
    EXPECT_TRUE(rainbow->destroying);
    EXPECT_EQ(board->state, GAME_STATE::DESTROYING_ITEMS);
    // 0.1 s before the first, then one every 0.1 s.
    int hit = 0;
    for (auto& it : same) hit += (!it || it->destroying) ? 1 : 0;
    EXPECT_EQ(hit, 0);
    Run(0.1);
    Run(0.1 * static_cast<double>(same.size() - 1));
    for (auto& it : same) EXPECT_TRUE(!it || it->destroying);
    EXPECT_TRUE(RunToRest());
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_EQ(board->moveLeft, 19);
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, RainbowAndCookie, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& p) {
    return p.param ? "RainbowMoved" : "CookieMoved";
});

struct RainbowBreakerCase {
    const char* name;
    const char* moved;  // at (3, 3), dragged right
    const char* other;  // at (3, 4)
    bool (*group)(ITEM_TYPE);
};

class RainbowAndBreaker : public MatchTest, public ::testing::WithParamInterface<RainbowBreakerCase> {};

bool IsLineKind(ITEM_TYPE t) { return IsColumnBreaker(t) || IsRowBreaker(t); }
bool IsBombKind(ITEM_TYPE t) { return IsBombBreaker(t); }
bool IsXKind(ITEM_TYPE t) { return IsXBreaker(t); }

// Seven yellow plain cookies become breakers of the swapped breaker's group and are set off one
// at a time, each followed by a refill; the swapped breaker itself is left as it is.
TEST_P(RainbowAndBreaker, TurnsTheColourIntoBreakersAndSetsThemOff) {
    const RainbowBreakerCase& c = GetParam();
    auto rows = Filler(7, 7, "bgop");
    const std::vector<std::pair<int, int>> yellow = {{0, 0}, {0, 5}, {1, 2}, {5, 0}, {5, 6}, {6, 2}, {6, 5}};
    for (auto [i, j] : yellow) Put(rows, i, j, "y");
    Put(rows, 3, 3, c.moved);
    Put(rows, 3, 4, c.other);
    Make(rows);
    Item* swapped = ItemAt(3, 3)->type == ITEM_TYPE::COOKIE_RAINBOW ? ItemAt(3, 4) : ItemAt(3, 3);
    const ITEM_TYPE swappedKind = swapped->type;
    std::vector<Ref<Item>> seven;
    for (auto [i, j] : yellow) seven.emplace_back(ItemAt(i, j));

    Drag(3, 3, 1, 0);
    FinishSwap();

    for (auto& it : seven) EXPECT_TRUE(c.group(it->type)) << ItemName(it->type);
    for (auto& it : seven) EXPECT_EQ(it->color, 6);
    EXPECT_EQ(board->changingList.size(), 7u);
    EXPECT_EQ(swapped->type, swappedKind);
    EXPECT_EQ(board->moveLeft, 19);
    Run(0.3);  // the routine waits 0.5 s before the first
    EXPECT_FALSE(swapped->destroying);
    for (auto& it : seven) EXPECT_FALSE(it->destroying);

    ASSERT_TRUE(RunToRest(60));
    for (auto& it : seven) EXPECT_EQ(it, nullptr);
    EXPECT_TRUE(board->changingList.empty());
    EXPECT_EQ(board->colorRoutines, 0);
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
}

const RainbowBreakerCase kRainbowBreakers[] = {
    {"RainbowMovedOntoXBreaker", "R", "yx", IsXKind}, {"XBreakerMovedOntoRainbow", "yx", "R", IsXKind},
    {"RainbowAndBomb", "R", "y*", IsBombKind},        {"ColumnBreakerMovedOntoRainbow", "y|", "R", IsLineKind},
    {"RainbowAndRowBreaker", "R", "y-", IsLineKind},
};

INSTANTIATE_TEST_SUITE_P(Kinds, RainbowAndBreaker, ::testing::ValuesIn(kRainbowBreakers),
                         [](const ::testing::TestParamInfo<RainbowBreakerCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(Combination, TwoRainbowsClearTheBoardColumnByColumnAndLeaveCollectibles) {
    auto rows = Filler(5, 5, "bgop");
    Put(rows, 2, 1, "R");
    Put(rows, 2, 2, "R");
    Put(rows, 0, 3, "T1");
    Make(rows);
    auto snap = Snapshot();
    Ref<Item> collectible = ItemAt(0, 3);

    Drag(2, 1, 1, 0);
    FinishSwap();
    Run(0.05);
    EXPECT_EQ(HitMask(snap), MaskOf([](int i, int j) { return j == 0 || (i == 2 && (j == 1 || j == 2)); }));
    Run(0.2);
    EXPECT_EQ(HitMask(snap), MaskOf([](int i, int j) { return j <= 1 || (i == 2 && j == 2); }));
    Run(0.6);
    EXPECT_EQ(HitMask(snap), MaskOf([](int i, int j) { return !(i == 0 && j == 3); }));

    ASSERT_TRUE(RunToRest());
    EXPECT_NE(collectible, nullptr);
    EXPECT_FALSE(collectible->destroying);
}

}  // namespace
}  // namespace crumble::testing
