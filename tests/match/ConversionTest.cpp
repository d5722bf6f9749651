// Conversions in place, new colours that avoid ready matches, and the guard shared by the colour routines.
#include <set>

#include "MatchFixture.h"

namespace crumble::testing {
namespace {

// Checks how items change kind or colour in place, and how the routines that clear one colour
// share the board. Small hand-written boards show which items accept a conversion and which
// colours a new cookie may take. The last two tests overlap two colour routines: a shared counter
// tells how many are running, and the board's state may change back only when it reaches zero.
class Conversion : public MatchTest {};

TEST_F(Conversion, BreakerConversionsApplyToPlainCookiesOnly) {
    Make({"b M Gg R"});
    for (int j = 0; j < 4; ++j) {
        Item* it = ItemAt(0, j);
        const ITEM_TYPE before = it->type;
        // The order counts: the bomb conversion comes first and makes the cookie a breaker, so the
        // three calls after it must leave it alone. The other items must ignore all four.
        it->ChangeToBombBreaker();
        it->ChangeToXBreaker();
        it->ChangeToColRowBreaker();
        it->SetRandomNextType();
        if (j == 0) {
            EXPECT_EQ(it->type, ITEM_TYPE::COOKIE_1_BOMB_BREAKER);  // the first conversion takes it
            EXPECT_EQ(it->next, ITEM_TYPE::NONE);                   // no longer a plain cookie
        } else {
            EXPECT_EQ(it->type, before) << j;
            EXPECT_EQ(it->next, ITEM_TYPE::NONE) << j;
        }
    }
}

TEST_F(Conversion, RandomLineAndNextKindsStayInTheCookiesColour) {
    Make({"g g g g g g g g"});
    std::set<ITEM_TYPE> lines, nexts;
    for (int j = 0; j < 8; ++j) {
        // Has to come before the conversion on the same cookie, since a breaker no longer gets a
        // next kind.
        ItemAt(0, j)->SetRandomNextType();
        nexts.insert(ItemAt(0, j)->next);
        ItemAt(0, j)->ChangeToColRowBreaker();
        lines.insert(ItemAt(0, j)->type);
    }
    // The kinds are drawn at random, so only membership is checked, not that each one turns up.
    for (ITEM_TYPE t : lines)
        EXPECT_TRUE(t == ITEM_TYPE::COOKIE_2_COLUMN_BREAKER || t == ITEM_TYPE::COOKIE_2_ROW_BREAKER);
    for (ITEM_TYPE t : nexts)
        EXPECT_TRUE(t == ITEM_TYPE::COOKIE_2_COLUMN_BREAKER || t == ITEM_TYPE::COOKIE_2_ROW_BREAKER ||
                    t == ITEM_TYPE::COOKIE_2_BOMB_BREAKER);
}

TEST_F(Conversion, ChangeToRainbowClearsTheColour) {
    // Starts from a red row breaker: unlike the breaker conversions, this one is not limited to
    // plain cookies.
    Make({"r-"});
    ItemAt(0, 0)->ChangeToRainbow();
    EXPECT_EQ(ItemAt(0, 0)->type, ITEM_TYPE::COOKIE_RAINBOW);
    EXPECT_EQ(ItemAt(0, 0)->color, 0);
}

struct ColorCase {
    const char* name;
    std::vector<int> levelColours;
    const char* row;  // the item at (1, 1) gets a new colour; (0, 1), (1, 0) and (1, 2) are its neighbours
    int except;
    std::set<int> allowed;
};

class NewColour : public Conversion, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(NewColour, AvoidsExceptAndTheNeighboursWhenItCan) {
    const ColorCase& c = GetParam();
    Colors(c.levelColours);
    // The colour is drawn at random, so one round could pass by luck; each round makes a new
    // board.
    for (int round = 0; round < 20; ++round) {
        Make({"o b o", c.row, "o o o"});
        Item* it = ItemAt(1, 1);
        it->GenerateColor(c.except);
        EXPECT_TRUE(c.allowed.count(it->color)) << it->color;
        EXPECT_EQ(it->type, CookieOfColor(it->color));
        GameObject::Destroy(&board->gameObject());
        Run(0.02);
    }
}

// In the second case blue is above and excepted and green is on the left, so nothing is free and
// the neighbours are disregarded, which leaves 2. With a single level colour even the excepted one
// is taken.
const ColorCase kColorCases[] = {
    // blue above, green left, orange right: only purple is left.
    {"OnlyTheFreeColour", {1, 2, 3, 4}, "g p o", 1, {4}},
    // Every level colour is excluded: any level colour but `except`.
    {"NoFreeColourStillNotExcept", {1, 2}, "g p b", 1, {2}},
    {"OneColourLevel", {1}, "b p b", 1, {1}},
};

INSTANTIATE_TEST_SUITE_P(Cases, NewColour, ::testing::ValuesIn(kColorCases),
                         [](const ::testing::TestParamInfo<ColorCase>& p) { return std::string(p.param.name); });

TEST_F(Conversion, OverlappingColourRoutinesHandTheBoardBackOnlyWhenTheLastEnds) {
    auto rows = Filler(6, 6);
    Make(rows);
    // Serves only to start the routines; its own colour does not matter, as the colour to clear is
    // passed in.
    Item* any = ItemAt(0, 0);

    any->DestroyItemsSameColor(1);
    Run(0.05);
    any->DestroyItemsSameColor(2);
    EXPECT_EQ(board->state, GAME_STATE::DESTROYING_ITEMS);
    // The first routine (six blue items, 0.1 s apart) ends well before the second.
    engine->RunUntil([&] { return board->colorRoutines == 1; }, 3);
    // One routine has ended and one still runs, so the state must not have changed yet.
    EXPECT_EQ(board->state, GAME_STATE::DESTROYING_ITEMS);
    engine->RunUntil([&] { return board->colorRoutines == 0; }, 3);
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
}

TEST_F(Conversion, ColourRoutineDuringThePreWinPlayNeverHandsTheBoardToThePlayer) {
    Make(Filler(6, 6));
    // Set before the first routine starts, so that both run entirely within the pre-win play.
    board->state = GAME_STATE::PRE_WIN_AUTO_PLAYING;
    ItemAt(0, 0)->DestroyItemsSameColor(1);
    Run(0.05);
    ItemAt(0, 1)->DestroyItemsSameColor(2);
    engine->RunUntil([&] { return board->colorRoutines == 0; }, 5);
    EXPECT_EQ(board->state, GAME_STATE::PRE_WIN_AUTO_PLAYING);
}

}  // namespace
}  // namespace crumble::testing
