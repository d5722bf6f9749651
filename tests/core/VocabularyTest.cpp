// Table test of the item-kind predicates and conversions over every value from -1 to past the table.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/Vocabulary.h"

namespace crumble {
namespace {

// The expected answers, written from the kind table rather than from the arithmetic the
// header uses, so a wrong formula cannot agree with itself.
const std::set<int> kPlainCookies = {3, 7, 11, 15, 19, 23};
// Each colour owns four values in a row: plain, column, row, bomb. Colour 2, for example, has 7,
// 8, 9 and 10.
const std::set<int> kColumnBreakers = {4, 8, 12, 16, 20, 24};
const std::set<int> kRowBreakers = {5, 9, 13, 17, 21, 25};
const std::set<int> kBombBreakers = {6, 10, 14, 18, 22, 26};

bool Between(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The lists here cover the kinds up to the last collectible; a row added after it is proven
// against what the rules do with it by the kind table test (tests/rules/RulesTest.cpp), and the
// values past the table still answer as an unknown plain piece.
constexpr int kListedKinds = 73;
bool AddedLater(int v) { return v > kListedKinds && v <= ToInt(kLastItemType); }

// Returns a colour from 1 to 6, or 0 for a kind without one, by trying each colour's block of four
// and then its X breaker. For 14, colour 3 has base 11 and block 11 to 14, so the answer is 3; 50
// is 47 + 3 and also gives 3.
int ExpectedColor(int v) {
    for (int c = 1; c <= 6; ++c) {
        const int base = 3 + 4 * (c - 1);
        if (Between(v, base, base + 3) || v == 47 + c) return c;
    }
    return 0;
}

TEST(Vocabulary, PredicatesAndConversionsOverEveryValue) {
    for (int v = -1; v <= ToInt(kLastItemType) + 7; ++v) {
        if (AddedLater(v)) continue;
        SCOPED_TRACE("kind " + std::to_string(v));
        const ITEM_TYPE t = ItemType(v);
        const int c = ExpectedColor(v);

        EXPECT_EQ(IsCookie(t), kPlainCookies.count(v) == 1);
        EXPECT_EQ(IsCollectible(t), Between(v, 54, kListedKinds));
        EXPECT_EQ(IsGingerbread(t), Between(v, 29, 34));
        EXPECT_EQ(IsMarshmallow(t), v == 27);
        EXPECT_EQ(IsChocolate(t), Between(v, 35, 40));
        EXPECT_EQ(IsRockCandy(t), Between(v, 42, 47));
        const bool unmatchable =
            v == 2 || v == 27 || Between(v, 35, 40) || Between(v, 42, 47) || Between(v, 54, kListedKinds);
        EXPECT_EQ(Matchable(t), !unmatchable);
        EXPECT_EQ(Destroyable(t), !Between(v, 54, kListedKinds));
        EXPECT_EQ(MovableKind(t), !Between(v, 35, 40) && !Between(v, 42, 47));

        EXPECT_EQ(IsColumnBreaker(t), kColumnBreakers.count(v) == 1);
        EXPECT_EQ(IsRowBreaker(t), kRowBreakers.count(v) == 1);
        EXPECT_EQ(IsBombBreaker(t), kBombBreakers.count(v) == 1);
        EXPECT_EQ(IsXBreaker(t), Between(v, 48, 53));
        EXPECT_EQ(IsBreaker(t),
                  kColumnBreakers.count(v) + kRowBreakers.count(v) + kBombBreakers.count(v) == 1 || Between(v, 48, 53));

        EXPECT_EQ(CookieColor(t), c);
        EXPECT_EQ(ToInt(GetCookie(t)), c ? 4 * c - 1 : 0);
        EXPECT_EQ(ToInt(GetColumnBreaker(t)), c ? 4 * c : 0);
        EXPECT_EQ(ToInt(GetRowBreaker(t)), c ? 4 * c + 1 : 0);
        EXPECT_EQ(ToInt(GetBombBreaker(t)), c ? 4 * c + 2 : 0);
        EXPECT_EQ(ToInt(GetXBreaker(t)), c ? 47 + c : 0);
        EXPECT_EQ(ToInt(GetColRowBreaker(t, {1, 0, 0})), c ? 4 * c + 1 : 0);
        EXPECT_EQ(ToInt(GetColRowBreaker(t, {0, -1, 0})), c ? 4 * c : 0);
    }
}

TEST(Vocabulary, NamedCases) {
    EXPECT_FALSE(IsCookie(ITEM_TYPE::COOKIE_2_COLUMN_BREAKER));
    EXPECT_FALSE(IsBreaker(ITEM_TYPE::COOKIE_RAINBOW));
    EXPECT_TRUE(IsBreaker(ITEM_TYPE::COOKIE_6_X_BREAKER));
    // The random kinds stand outside their families, which is why random rock candy is movable
    // below although rock candy itself is not.
    EXPECT_FALSE(IsGingerbread(ITEM_TYPE::GINGERBREAD_RANDOM));
    EXPECT_FALSE(IsRockCandy(ITEM_TYPE::ROCK_CANDY_RANDOM));
    EXPECT_TRUE(MovableKind(ITEM_TYPE::ROCK_CANDY_RANDOM));
    EXPECT_EQ(GetBombBreaker(ITEM_TYPE::COOKIE_3_X_BREAKER), ITEM_TYPE::COOKIE_3_BOMB_BREAKER);
    EXPECT_EQ(GetCookie(ITEM_TYPE::COOKIE_5_ROW_BREAKER), ITEM_TYPE::COOKIE_5);
    // Gingerbread has colour words in its level names, yet it has no cookie colour, so there is no
    // breaker to convert to.
    EXPECT_EQ(GetXBreaker(ITEM_TYPE::GINGERBREAD_2), ITEM_TYPE::NONE);
    EXPECT_EQ(GetRowBreaker(ITEM_TYPE::MARSHMALLOW), ITEM_TYPE::NONE);
    EXPECT_EQ(GetCookie(ITEM_TYPE::COLLECTIBLE_3), ITEM_TYPE::NONE);
    // A tie between |x| and |y| gives the column breaker.
    EXPECT_EQ(GetColRowBreaker(ITEM_TYPE::COOKIE_4, {0.5f, -0.5f, 0}), ITEM_TYPE::COOKIE_4_COLUMN_BREAKER);
    EXPECT_EQ(GetColRowBreaker(ITEM_TYPE::COOKIE_4, {0.6f, 0.5f, 0}), ITEM_TYPE::COOKIE_4_ROW_BREAKER);
    // Zero is NORMAL in this enum, so a zero-initialised BREAKER_EFFECT does not mean NONE.
    EXPECT_EQ(ToInt(BREAKER_EFFECT::NONE), 6);
    EXPECT_EQ(ToInt(BREAKER_EFFECT::NORMAL), 0);
}

TEST(Vocabulary, LevelFileNamesRoundTrip) {
    // Every kind with a name maps back to itself, and the name follows the colour-name rule.
    for (int v = 1; v <= ToInt(kLastItemType); ++v) {
        const ITEM_TYPE t = ItemType(v);
        ASSERT_FALSE(ItemName(t).empty()) << v;
        EXPECT_EQ(ItemTypeFromName(ItemName(t)), t) << ItemName(t);
    }
    struct Case {
        std::string_view name;
        ITEM_TYPE kind;
    };
    const Case cases[] = {
        {"random_item", ITEM_TYPE::COOKIE_RAMDOM},
        {"rainbow", ITEM_TYPE::COOKIE_RAINBOW},
        {"blue", ITEM_TYPE::COOKIE_1},
        {"yellow_bomb_breaker", ITEM_TYPE::COOKIE_6_BOMB_BREAKER},
        {"purple_x_breaker", ITEM_TYPE::COOKIE_4_X_BREAKER},
        {"generic_gingerbread", ITEM_TYPE::GINGERBREAD_RANDOM},
        {"red_gingerbread", ITEM_TYPE::GINGERBREAD_5},
        {"chocolate_6", ITEM_TYPE::CHOCOLATE_6_LAYER},
        {"generic_rock_candy", ITEM_TYPE::ROCK_CANDY_RANDOM},
        {"green_rock_candy", ITEM_TYPE::ROCK_CANDY_2},
        {"marshmallow", ITEM_TYPE::MARSHMALLOW},
        {"collectible_20", ITEM_TYPE::COLLECTIBLE_20},
        {"Blue", ITEM_TYPE::NONE},
        {"light_tile", ITEM_TYPE::NONE},
        {"", ITEM_TYPE::NONE},
    };
    for (const auto& c : cases) EXPECT_EQ(ItemTypeFromName(c.name), c.kind) << c.name;
    EXPECT_EQ(ItemName(ItemType(ToInt(kLastItemType) + 1)), "");
    EXPECT_EQ(ItemName(ItemType(-1)), "");

    EXPECT_EQ(TileTypeFromName("dark_tile"), TILE_TYPE::DARD_TILE);
    EXPECT_EQ(TileTypeFromName("pass_through_tile"), TILE_TYPE::PASS_THROUGH);
    EXPECT_EQ(TileTypeFromName("blue"), TILE_TYPE::NONE);
    EXPECT_EQ(WaffleTypeFromName("waffle_3"), WAFFLE_TYPE::WAFFLE_3);
    EXPECT_EQ(CageTypeFromName("cage_1"), CAGE_TYPE::CAGE_1);
    EXPECT_EQ(CageTypeFromName("waffle_1"), CAGE_TYPE::NONE);
    for (int c = 0; c <= 7; ++c) EXPECT_EQ(ColorFromName(ColorName(c)), c >= 1 && c <= 6 ? c : 0);
    EXPECT_EQ(ColorName(4), "purple");
}

// The predicates are usable at compile time (the loader and templates rely on that).
static_assert(IsCookie(ITEM_TYPE::COOKIE_6) && !IsCookie(ITEM_TYPE::COOKIE_6_COLUMN_BREAKER));
static_assert(ItemTypeFromName("orange_row_breaker") == ITEM_TYPE::COOKIE_3_ROW_BREAKER);

}  // namespace
}  // namespace crumble
