// The rules core's move search on the one-move boards of every line pattern: the same table the
// play board's hints are held to, so the two searches cannot drift apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "goals/HintBoards.h"
#include "level/RulesLevel.h"
#include "rules/Rules.h"

namespace crumble::testing {
namespace {

rules::State StateOf(const std::array<const char*, 5>& rows) {
    LevelData d;
    d.row = d.column = 5;
    d.moves = 10;
    d.tileLayerData.assign(25, TILE_TYPE::LIGHT_TILE);
    d.waffleLayerData.assign(25, WAFFLE_TYPE::NONE);
    d.cageLayerData.assign(25, CAGE_TYPE::NONE);
    std::istringstream names(HintBoardItems(rows));
    for (std::string name; names >> name;) d.itemLayerData.push_back(ItemTypeFromName(name));
    for (int c = 1; c <= 6; ++c) {
        d.usingCookies.push_back(CookieOfColor(c));
        d.usingColors.push_back(c);
        d.cookieWeight.push_back(10);
    }
    d.target1Type = TARGET_TYPE::COOKIE;
    d.target1Color = 1;
    d.target1Amount = 99;  // the level goes on
    return RulesStateFor(d);
}

TEST(RulesHintBoardsTest, EachLinePatternFindsTheOnlyMoveAndTheFillerHasNone) {
    rules::Events events;
    for (const HintBoard& b : kHintBoards) {
        SCOPED_TRACE(b.name);
        rules::State s = StateOf(b.rows);
        rules::Start(s, 1, {}, events);
        EXPECT_EQ(events.Count(rules::EVENT::NO_MOVES), 0);
        ASSERT_EQ(s.hintCount, 3);
        auto cell = [&s](HintCell c) { return s.Index(c.row, c.column); };
        EXPECT_EQ(s.hint[0], cell(b.moved));
        const int line[] = {cell(b.inLine[0]), cell(b.inLine[1])};
        EXPECT_TRUE(std::is_permutation(s.hint.begin() + 1, s.hint.end(), std::begin(line)));
    }
    // No move on the filler: the start reshuffles it.
    rules::State s = StateOf(kHintFiller);
    rules::Start(s, 1, {}, events);
    EXPECT_GE(events.Count(rules::EVENT::NO_MOVES), 1);
}

}  // namespace
}  // namespace crumble::testing
