// The rules core on small boards of its own: a value that copies, swaps that go back, hits read
// from the kind table (every kind's row), and the inputs after a loss.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "rules/Rules.h"

namespace crumble::testing {
namespace {

using rules::EVENT;
using rules::WHY;

// A board of light tiles holding the named kinds row by row (level-file names; "" for a random
// cookie), four colours, one cookie target that never completes.
rules::State Board(std::initializer_list<std::vector<std::string>> rows, int moves = 10) {
    rules::State s;
    s.level.rows = static_cast<int>(rows.size());
    s.level.columns = static_cast<int>(rows.begin()->size());
    s.level.moves = moves;
    for (int c = 1; c <= 4; ++c) {
        s.level.cookies.Add(CookieOfColor(c));
        s.level.cookieWeights.Add(10);
        s.level.usingColors.Add(c);
    }
    s.level.score1Star = 10;
    s.level.score2Star = 20;
    s.level.score3Star = 30;
    s.targets[0] = {TARGET_TYPE::COOKIE, 4, 99, 99};
    int k = 0;
    for (const auto& row : rows)
        for (const std::string& name : row) {
            rules::Cell& c = s.at(k++);
            c.tile = TILE_TYPE::LIGHT_TILE;
            c.origin = name.empty() ? ITEM_TYPE::COOKIE_RAMDOM : ItemTypeFromName(name);
        }
    return s;
}

std::vector<ITEM_TYPE> Kinds(const rules::State& s) {
    std::vector<ITEM_TYPE> kinds;
    for (int k = 0; k < s.Cells(); ++k) kinds.push_back(s.at(k).type);
    return kinds;
}

// Rows A and B taken in turn hold no run; kOneMove on top of a B row holds one move: its green
// at (0, 4) swapped left makes three greens in row 0.
const std::vector<std::string> kRowA = {"blue", "green", "orange", "purple", "blue"};
const std::vector<std::string> kRowB = {"orange", "purple", "blue", "green", "orange"};
const std::vector<std::string> kOneMove = {"blue", "green", "green", "purple", "green"};

TEST(RulesTest, ACopyOfTheStatePlaysOnAloneAndTheSameInputsGiveTheSameGame) {
    rules::State s = Board({kOneMove, kRowB, kRowA, kRowB, kRowA});
    rules::Events ev;
    rules::Start(s, 5, {}, ev);
    const rules::State before = s;
    rules::State copy = s;
    ASSERT_TRUE(rules::Swap(copy, 0, 4, 0, -1, ev));
    EXPECT_EQ(Kinds(s), Kinds(before)) << "the original must not move";
    EXPECT_EQ(s.moveLeft, before.moveLeft);
    const std::size_t events = ev.size();
    ASSERT_TRUE(rules::Swap(s, 0, 4, 0, -1, ev));
    EXPECT_EQ(ev.size(), events);
    EXPECT_EQ(Kinds(s), Kinds(copy));
    EXPECT_EQ(s.score, copy.score);
    EXPECT_EQ(s.moveLeft, before.moveLeft - 1);
    std::vector<int> first;
    for (const rules::Event& e : ev)
        if (e.type == EVENT::DESTROYED && first.size() < 3) first.push_back(e.cell);
    EXPECT_EQ(first, (std::vector<int>{1, 2, 3})) << "the run goes first, in the order it is found";
}

TEST(RulesTest, ASwapThatMakesNothingGoesBackAndCostsNoMove) {
    rules::State s = Board({kRowA, kRowB, kRowA, kRowB});
    rules::Events ev;
    rules::Start(s, 1, {}, ev);
    const std::vector<ITEM_TYPE> board = Kinds(s);
    EXPECT_FALSE(rules::SwapMakesSomething(s, 0, 0, 0, 1));
    EXPECT_FALSE(rules::Swap(s, 0, 0, 0, 1, ev));
    EXPECT_EQ(ev.Count(EVENT::SWAPPED_BACK), 1);
    EXPECT_EQ(s.moveLeft, 10);
    EXPECT_EQ(Kinds(s), board);
    // Off the board, or an immovable piece: refused outright.
    EXPECT_FALSE(rules::Swap(s, 0, 4, 0, 1, ev));
    EXPECT_EQ(ev.Count(EVENT::REFUSED), 1);
}

TEST(RulesTest, WhatAHitDoesComesFromTheKindsRow) {
    // A run of blue at row 1 beside a three-layer chocolate (hurt beside), a marshmallow (hurt
    // beside), a green rock candy (only its own colour) and a blue one.
    rules::State s = Board({{"chocolate_3", "marshmallow", "green_rock_candy", "blue_rock_candy", "green"},
                            {"green", "blue", "green", "blue", "blue"},
                            {"orange", "purple", "blue", "green", "orange"},
                            kRowB});
    s.targets[1] = {TARGET_TYPE::CHOCOLATE, 0, 5, 5};
    rules::Events ev;
    rules::Start(s, 3, {}, ev);
    // (2,2) blue up to (1,2): blues at columns 1..4 of row 1, a run of four.
    ASSERT_TRUE(rules::Swap(s, 2, 2, -1, 0, ev));
    bool thinner = false, marshmallowGone = false, greenRockHit = false, blueRockHit = false;
    // The run's own wave: everything before the first piece falls.
    for (const rules::Event& e : ev) {
        if (e.type == EVENT::MOVED) break;
        if (e.type == EVENT::CREATED && e.why == rules::WHY::LAYER && e.kind == ITEM_TYPE::CHOCOLATE_2_LAYER)
            thinner = true;
        if (e.type == EVENT::DESTROYED && e.kind == ITEM_TYPE::MARSHMALLOW) marshmallowGone = true;
        if (e.type == EVENT::DESTROYED && e.kind == ITEM_TYPE::ROCK_CANDY_2) greenRockHit = true;
        if (e.type == EVENT::DESTROYED && e.kind == ITEM_TYPE::ROCK_CANDY_1) blueRockHit = true;
    }
    EXPECT_FALSE(thinner) << "the chocolate is not beside the run";
    EXPECT_TRUE(marshmallowGone);
    EXPECT_FALSE(greenRockHit);
    EXPECT_TRUE(blueRockHit);
    EXPECT_EQ(s.targets[1].left, 5);
    EXPECT_EQ(KindOf(ITEM_TYPE::CHOCOLATE_3_LAYER).hitBecomes, ITEM_TYPE::CHOCOLATE_2_LAYER);
}

// A rainbow clears one colour, once: swapped with a green it clears the greens, and when a green
// column breaker among them fires through the rainbow's cell while the rainbow is still going,
// no second colour goes. Several seeds, as the second colour would be a random draw.
TEST(RulesTest, ARainbowAlreadyGoingClearsNoSecondColourWhenABlastCatchesIt) {
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        rules::State s = Board({{"blue", "green", "orange", "purple", "blue"},
                                {"orange", "purple", "blue", "green", "orange"},
                                {"blue", "orange", "rainbow", "green", "purple"},
                                {"orange", "purple", "blue", "orange", "blue"},
                                {"blue", "green", "orange", "green_column_breaker", "purple"}});
        rules::Events ev;
        rules::Start(s, seed, {}, ev);
        // The rainbow (2,2) right onto the green (2,3): it lands in the breaker's column.
        ASSERT_TRUE(rules::Swap(s, 2, 2, 0, 1, ev));
        bool fired = false;
        std::vector<ITEM_TYPE> cleared;
        for (const rules::Event& e : ev) {
            if (e.type == EVENT::MOVED) break;
            if (e.type == EVENT::FIRED && e.kind == ITEM_TYPE::COOKIE_2_COLUMN_BREAKER) fired = true;
            if (e.type == EVENT::DESTROYED && e.why == WHY::SAME_COLOR) cleared.push_back(e.kind);
        }
        EXPECT_TRUE(fired) << "seed " << seed << ": the green column breaker must go off";
        for (ITEM_TYPE t : cleared)
            EXPECT_EQ(CookieColor(t), 2) << "seed " << seed << ": " << ItemName(t) << " went in a colour clearing";
    }
}

// What one wave did to one cell: the events before the first piece falls.
struct Wave {
    bool destroyed = false;            // the kind there went
    WHY why = WHY::NONE;               // ...and why
    ITEM_TYPE left = ITEM_TYPE::NONE;  // the thinner kind a hit left there, if any
    int counted = 0;                   // target steps the cell made
    bool fired = false;                // its blast went off
    std::vector<int> alsoDestroyed;    // every other cell that went
};

Wave FirstWave(const rules::Events& ev, int cell, ITEM_TYPE kind) {
    Wave w;
    for (const rules::Event& e : ev) {
        if (e.type == EVENT::MOVED) break;
        if (e.type == EVENT::DESTROYED && e.cell == cell && e.kind == kind) {
            w.destroyed = true;
            w.why = e.why;
        } else if (e.type == EVENT::DESTROYED) {
            w.alsoDestroyed.push_back(e.cell);
        }
        if (e.type == EVENT::CREATED && e.why == rules::WHY::LAYER && e.cell == cell) w.left = e.kind;
        if (e.type == EVENT::TARGET && e.cell == cell) w.counted += 1;
        if (e.type == EVENT::FIRED && e.cell == cell) w.fired = true;
    }
    return w;
}

// The cells of a 4 x 5 board a blast from (0, 2) reaches, by the blast's plain meaning.
std::vector<int> BlastFromTop(BLAST blast) {
    std::vector<int> cells;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) {
            const int dc = c > 2 ? c - 2 : 2 - c;
            const bool in = blast == BLAST::COLUMN ? c == 2
                            : blast == BLAST::ROW  ? r == 0
                            : blast == BLAST::BOMB ? r <= 1 && dc <= 1
                            : blast == BLAST::X    ? dc == r
                                                   : false;
            if (in && !(r == 0 && c == 2)) cells.push_back(r * 5 + c);
        }
    return cells;
}

// Every kind's row against what the rules do with it: the kind stands at (0, 2) above a run of
// three greens that a swap makes, then on a fresh board a single booster hits it. Whether a hit
// beside reaches it (hurtBy), what it leaves (hitBecomes), whether it counts for its target and
// whether its blast goes off all follow from the row alone, so a new kind's row is proven here
// without a line of its own.
TEST(RulesTest, EveryKindsRowIsWhatAHitDoesToIt) {
    constexpr int kCell = 2;
    constexpr int kGreen = 2;  // the run's colour
    int kindsTried = 0;
    for (const ItemKind& kind : kItemKinds) {
        if (kind.templatePath.empty()) continue;  // none and the placeholders never stand on a board
        SCOPED_TRACE(std::string(kind.name));
        ++kindsTried;
        // Row 0 holds no run whatever the kind; (1, 4) left makes greens at (1, 1..3).
        rules::State s =
            Board({{"orange", "purple", std::string(kind.name), "green", "orange"}, kOneMove, kRowA, kRowB});
        if (kind.target != TARGET_TYPE::NONE) s.targets[0] = {kind.target, kind.color, 0, 5};
        s.targets[0].amount = s.targets[0].left = 5;
        const rules::State fresh = s;
        rules::Events ev;
        rules::Start(s, 3, {}, ev);
        ASSERT_EQ(s.at(kCell).type, kind.type);

        const bool destroyable = kind.hurtBy != HURT_BY::NOTHING;
        const bool counts = destroyable && kind.target != TARGET_TYPE::NONE;
        const ITEM_TYPE leaves = kind.hitBecomes;

        ASSERT_TRUE(rules::Swap(s, 1, 4, 0, -1, ev));
        const bool hurtBeside =
            kind.hurtBy == HURT_BY::BESIDE || (kind.hurtBy == HURT_BY::OWN_COLOR_BESIDE && kind.color == kGreen);
        Wave beside = FirstWave(ev, kCell, kind.type);
        EXPECT_EQ(beside.destroyed, hurtBeside) << "a run beside it";
        if (hurtBeside) {
            EXPECT_EQ(beside.why, WHY::BESIDE);
            EXPECT_EQ(beside.left, leaves);
            EXPECT_EQ(beside.counted, counts ? 1 : 0);
        } else {
            EXPECT_EQ(beside.counted, 0);
        }

        rules::State hit = fresh;
        rules::Start(hit, 3, {}, ev);
        const bool used = rules::UseBooster(hit, BOOSTER_TYPE::SINGLE_BREAKER, 0, kCell, ev);
        EXPECT_EQ(used, destroyable) << "a single booster takes what play can destroy";
        Wave direct = FirstWave(ev, kCell, kind.type);
        EXPECT_EQ(direct.destroyed, destroyable);
        if (!destroyable) continue;
        EXPECT_EQ(direct.why, WHY::BOOSTER);
        EXPECT_EQ(direct.left, leaves);
        EXPECT_EQ(direct.counted, counts ? 1 : 0);
        EXPECT_EQ(direct.fired, kind.blast != BLAST::NONE);
        for (int cell : BlastFromTop(kind.blast))
            EXPECT_NE(std::find(direct.alsoDestroyed.begin(), direct.alsoDestroyed.end(), cell),
                      direct.alsoDestroyed.end())
                << "its blast reaches cell " << cell;
    }
    EXPECT_GT(kindsTried, 60);
}

TEST(RulesTest, KeepPlayingAndSkipComeOnlyAfterALoss) {
    rules::State s = Board({kOneMove, kRowB, kRowA, kRowB, kRowA}, 1);
    rules::Events ev;
    rules::Start(s, 9, {}, ev);
    EXPECT_FALSE(rules::KeepPlaying(s, ev));
    EXPECT_FALSE(rules::SkipLevel(s, ev));
    ASSERT_TRUE(rules::Swap(s, 0, 4, 0, -1, ev));
    ASSERT_EQ(s.phase, rules::PHASE::LOST);
    EXPECT_EQ(ev.Count(EVENT::LOST), 1);
    EXPECT_FALSE(rules::Swap(s, 0, 0, 0, 1, ev)) << "a lost level takes no swap";
    ASSERT_TRUE(rules::KeepPlaying(s, ev));
    EXPECT_EQ(s.moveLeft, 5);
    EXPECT_EQ(s.phase, rules::PHASE::PLAYING);
}

}  // namespace
}  // namespace crumble::testing
