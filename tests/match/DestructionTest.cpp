// Destruction: breaker areas, cages, the rainbow caught in a blast, obstacles next to a match, layers and score.
#include "MatchFixture.h"

namespace crumble::testing {
namespace {

// Destroys chosen items on small boards and checks what else is hit, what stays behind and what is
// scored. Most tests place items by token, call Destroy or the matching pass directly instead of
// playing a move, and look at the board shortly afterwards, while hit items are still marked as
// destroying. Others wait until the board's count of items being destroyed is back at zero and
// then check the cells and the score. Cages and waffles have to be set before Make, which builds
// the board from them.
class Destruction : public MatchTest {
protected:
    // Gives up after 3 s without failing by itself; the checks that follow have to notice.
    void RunUntilDestroyed() {
        engine->RunUntil([&] { return board->destroyingItems == 0; }, 3);
    }
};

TEST_F(Destruction, ColumnBreakerBreaksTheCageAndTheCookieStaysUntouchableForDestroyTime) {
    cages = {{3, 1}};
    auto rows = Filler(5, 5);
    Put(rows, 0, 1, "b|");
    Make(rows);
    Item* caged = ItemAt(3, 1);
    // Makes sure there was a cage, so that the null further down means it was broken.
    ASSERT_NE(At(3, 1)->cage, nullptr);

    ItemAt(0, 1)->Destroy(false);
    Run(0.05);

    EXPECT_EQ(At(3, 1)->cage, nullptr);
    EXPECT_TRUE(caged->destroying);
    // Column 1 has five cells: the breaker in row 0, free cookies in rows 1, 2 and 4, and the
    // caged one in row 3.
    EXPECT_EQ(board->destroyingItems, 4);  // the breaker and three cookies; the caged one is not counted
    caged->Destroy(false);                 // ignored while untouchable
    Run(0.1);
    EXPECT_TRUE(caged->destroying);
    // At 0.15 s the cookie was still locked; this takes the clock to 0.3 s, by which time it must
    // be free again.
    Run(0.15);
    EXPECT_FALSE(caged->destroying);
    EXPECT_EQ(ItemAt(3, 1), caged);
    EXPECT_EQ(caged->gameObject().transform().localScale, Vector3::one());
    EXPECT_TRUE(caged->Movable());
}

TEST_F(Destruction, XBreakerAtACornerClearsOneDiagonal) {
    auto rows = Filler(4, 5);
    Put(rows, 0, 0, "bx");
    Make(rows);
    auto snap = Snapshot();

    ItemAt(0, 0)->Destroy(false);
    Run(0.05);

    // From (0, 0) only one diagonal lies on the board: with 4 rows and 5 columns it covers (0, 0)
    // to (3, 3).
    EXPECT_EQ(HitMask(snap), MaskOf([](int i, int j) { return i == j; }));
}

TEST_F(Destruction, BombNextToARainbowClearsTheAreaAndThenOneColourAtTenthSecondSteps) {
    Colors({5});  // the colour the rainbow draws is red
    // The filler has no red, so the four corners placed below are the only red items, and they lie
    // outside the bomb's area.
    auto rows = Filler(7, 7, "bgopy");
    Put(rows, 3, 3, "b*");
    Put(rows, 3, 4, "R");
    const std::vector<std::pair<int, int>> reds = {{0, 0}, {0, 6}, {6, 0}, {6, 6}};
    for (auto [i, j] : reds) Put(rows, i, j, "r");
    Make(rows);
    auto snap = Snapshot();
    std::vector<Ref<Item>> red;
    for (auto [i, j] : reds) red.emplace_back(ItemAt(i, j));

    ItemAt(3, 3)->Destroy(false);
    // Early enough that the blast shows but the first red item has not been hit.
    Run(0.05);
    EXPECT_EQ(HitMask(snap), MaskOf([&](int i, int j) {
                  if (i >= 2 && i <= 4 && j >= 2 && j <= 4) return true;
                  return false;
              }));
    EXPECT_EQ(board->state, GAME_STATE::DESTROYING_ITEMS);

    // One red item every 0.1 s, in node order.
    std::vector<double> hitAt(red.size(), -1);
    engine->RunUntil(
        [&] {
            // Notes the first moment each item is seen hit; -1 means not yet. An empty reference
            // counts as hit too, because the item may already be gone.
            for (std::size_t k = 0; k < red.size(); ++k)
                if (hitAt[k] < 0 && (!red[k] || red[k]->destroying)) hitAt[k] = engine->time();
            return board->colorRoutines == 0;
        },
        3);
    // Only the gaps are compared, so the delay before the first hit does not matter. The tolerance
    // leaves room for the engine's time steps.
    for (std::size_t k = 1; k < red.size(); ++k) EXPECT_NEAR(hitAt[k] - hitAt[k - 1], 0.1, 0.02) << k;
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
}

struct NeighbourCase {
    const char* name;
    const char* destroyed;  // token destroyed at (1, 1)
    const char* neighbour;  // token at (1, 2)
    bool hit;
};

class NeighbourDamage : public Destruction, public ::testing::WithParamInterface<NeighbourCase> {};

TEST_P(NeighbourDamage, OnlyWhatTheRulesAllowIsHit) {
    const NeighbourCase& c = GetParam();
    auto rows = Filler(3, 4);
    Put(rows, 1, 1, c.destroyed);
    Put(rows, 1, 2, c.neighbour);
    Make(rows);
    Item* neighbour = ItemAt(1, 2);

    ItemAt(1, 1)->Destroy(false);
    // Short on purpose: a hit neighbour is still there with its flag set, whereas later it could
    // be gone or replaced.
    Run(0.05);

    EXPECT_EQ(neighbour->destroying, c.hit);
}

const NeighbourCase kNeighbourCases[] = {
    {"RockCandyOfTheSameColour", "b", "Kb", true},     {"RockCandyOfAnotherColour", "b", "Kg", false},
    {"RainbowDoesNotHitRockCandy", "R", "Kb", false},  {"BreakerHitsMarshmallow", "g-", "M", true},
    {"RainbowHitsChocolate", "R", "C2", true},         {"GingerbreadHitsNothing", "Gb", "M", false},
    {"MarshmallowHitsNoMarshmallow", "M", "M", false}, {"CookieLeavesCookie", "b", "g", false},
};

INSTANTIATE_TEST_SUITE_P(Rules, NeighbourDamage, ::testing::ValuesIn(kNeighbourCases),
                         [](const ::testing::TestParamInfo<NeighbourCase>& p) { return std::string(p.param.name); });

TEST_F(Destruction, MatchNextToMarshmallowAndThreeLayerChocolate) {
    auto rows = Filler(5, 5);
    // A row of three blue cookies, with the marshmallow above the first and the chocolate below
    // the middle one, so each obstacle touches one matched cookie.
    for (int j : {1, 2, 3}) Put(rows, 2, j, "b");
    Put(rows, 1, 1, "M");
    Put(rows, 3, 2, "C3");
    Make(rows);
    Item* chocolate = ItemAt(3, 2);

    board->RunMatchingPass();
    RunUntilDestroyed();

    EXPECT_EQ(ItemAt(1, 1), nullptr);
    ASSERT_NE(ItemAt(3, 2), nullptr);
    // A hit does not thin the chocolate in place: a new item with one layer fewer takes its cell,
    // so pointers to the old one must not be used.
    EXPECT_NE(ItemAt(3, 2), chocolate);
    EXPECT_EQ(KindAt(3, 2), ITEM_TYPE::CHOCOLATE_2_LAYER);
    EXPECT_EQ(ItemAt(3, 2)->node.get(), At(3, 2));
}

TEST_F(Destruction, SixLayerChocolateNeedsSixHits) {
    auto rows = Filler(3, 3);
    Put(rows, 1, 1, "C6");
    Make(rows);
    // Here layers is what must be left after the hit: 5 after the first, 0 after the sixth, when
    // the cell is empty. The item is fetched anew each time because every hit replaces it.
    for (int layers = 5; layers >= 0; --layers) {
        ItemAt(1, 1)->Destroy(false);
        RunUntilDestroyed();
        EXPECT_EQ(KindAt(1, 1), layers ? ChocolateOfLayers(layers) : ITEM_TYPE::NONE) << layers;
    }
}

TEST_F(Destruction, ThreeLayerWaffleNeedsThreeCookiesDestroyedOnIt) {
    waffles = {{{1, 1}, WAFFLE_TYPE::WAFFLE_3}};
    auto rows = Filler(3, 3);
    Put(rows, 1, 1, "M");
    Make(rows);
    // An obstacle destroyed on the waffle leaves it alone.
    ItemAt(1, 1)->Destroy(false);
    RunUntilDestroyed();
    ASSERT_NE(At(1, 1)->waffle, nullptr);
    EXPECT_EQ(At(1, 1)->waffle->type, WAFFLE_TYPE::WAFFLE_3);

    for (WAFFLE_TYPE left : {WAFFLE_TYPE::WAFFLE_2, WAFFLE_TYPE::WAFFLE_1, WAFFLE_TYPE::NONE}) {
        // Nothing refills the cell here, so each round puts in its own cookie to destroy.
        At(1, 1)->GenerateItem(ITEM_TYPE::COOKIE_1);
        ItemAt(1, 1)->Destroy(false);
        RunUntilDestroyed();
        // The waffle object disappears with its last layer; null is read as NONE to match the last
        // expected value.
        Waffle* w = At(1, 1)->waffle.get();
        EXPECT_EQ(w ? w->type : WAFFLE_TYPE::NONE, left);
    }
}

struct ScoreCase {
    const char* name;
    GAME_STATE state;
    int dropTime;
    int score;
    bool marshmallowHit;
};

class Scoring : public Destruction, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(Scoring, ScorePerItemTimesCascadeStep) {
    const ScoreCase& c = GetParam();
    auto rows = Filler(3, 4);
    Put(rows, 1, 2, "M");
    Make(rows);
    // State and cascade step are set after Make and before the destruction, whose score depends on
    // both.
    board->state = c.state;
    board->dropTime = c.dropTime;
    Item* marshmallow = ItemAt(1, 2);

    ItemAt(1, 1)->Destroy(false);
    Run(0.05);
    EXPECT_EQ(marshmallow->destroying, c.marshmallowHit);
    RunUntilDestroyed();

    EXPECT_EQ(board->score, c.score);
}

// Points are items times value times step: 2 × 10 × 2 = 40 in play, and 1 × 20 × 1 = 20 before the
// win, where the marshmallow is spared.
const ScoreCase kScoreCases[] = {
    // Cookie and marshmallow, 10 each, on the second wave of a move.
    {"InPlay", GAME_STATE::WAITING_USER_SWAP, 2, 40, true},
    // The pre-win play scores 20 per item and spares obstacles.
    {"PreWin", GAME_STATE::PRE_WIN_AUTO_PLAYING, 1, 20, false},
};

INSTANTIATE_TEST_SUITE_P(States, Scoring, ::testing::ValuesIn(kScoreCases),
                         [](const ::testing::TestParamInfo<ScoreCase>& p) { return std::string(p.param.name); });

TEST_F(Destruction, CollectiblesRefuseEveryUnforcedDestruction) {
    auto rows = Filler(3, 4);
    Put(rows, 1, 0, "b-");
    Put(rows, 1, 2, "T3");
    Make(rows);
    Item* collectible = ItemAt(1, 2);

    // The row breaker's blast covers all of row 1 and so reaches the collectible at (1, 2).
    ItemAt(1, 0)->Destroy(false);
    RunUntilDestroyed();

    EXPECT_EQ(ItemAt(1, 2), collectible);
    EXPECT_FALSE(collectible->destroying);
    // The argument true forces the destruction, the one way a collectible goes in this test.
    collectible->Destroy(true);
    RunUntilDestroyed();
    EXPECT_EQ(ItemAt(1, 2), nullptr);
}

TEST_F(Destruction, MarkedBreakerFiresAndIsReplacedAfterwards) {
    auto rows = Filler(5, 6);
    Put(rows, 2, 1, "b|");
    for (int j : {2, 3, 4}) Put(rows, 2, j, "b");
    Make(rows);
    Item* breaker = ItemAt(2, 1);
    auto snap = Snapshot();

    board->RunMatchingPass();
    // The pass marks the breaker with the kind to leave behind, yet it must still fire as the
    // breaker it was.
    EXPECT_EQ(breaker->next, ITEM_TYPE::COOKIE_1_COLUMN_BREAKER);
    Run(0.05);
    // Column 1 is the breaker's own blast and row 2 from 1 to 4 is the match: 8 cells, with (2, 1)
    // in both.
    EXPECT_EQ(HitMask(snap), MaskOf([](int i, int j) { return j == 1 || (i == 2 && j >= 1 && j <= 4); }));
    RunUntilDestroyed();

    ASSERT_NE(ItemAt(2, 1), nullptr);
    EXPECT_NE(ItemAt(2, 1), breaker);
    EXPECT_EQ(KindAt(2, 1), ITEM_TYPE::COOKIE_1_COLUMN_BREAKER);
    EXPECT_EQ(ItemAt(1, 1), nullptr);
}

TEST_F(Destruction, OverlappingBlastsDestroyAndCountEachItemOnce) {
    auto rows = Filler(5, 5);
    Put(rows, 2, 1, "b*");
    Put(rows, 2, 2, "g|");
    Make(rows);

    // Only the bomb is set off by hand; the column breaker at (2, 2) lies in its area and goes off
    // in turn.
    ItemAt(2, 1)->Destroy(false);
    RunUntilDestroyed();

    // The bomb's 3 × 3 (9) and the column breaker's column (5, 3 of them shared): 11 items once each.
    EXPECT_EQ(board->score, 11 * 10);
    // Back at exactly zero: an item counted twice but finished once would leave a remainder.
    EXPECT_EQ(board->destroyingItems, 0);
}

}  // namespace
}  // namespace crumble::testing
