// The game's shared vocabulary: enumerations with their stored values, colour names, and the
// kind-only predicates and conversions that Item exposes as its own operations.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/Math.h"

namespace crumble {

// Values are stored in level files and compared by range, so every number is fixed.
enum class ITEM_TYPE : std::int32_t {
    NONE = 0,
    COOKIE_RAMDOM = 1,
    COOKIE_RAINBOW = 2,
    COOKIE_1 = 3,
    COOKIE_1_COLUMN_BREAKER = 4,
    COOKIE_1_ROW_BREAKER = 5,
    COOKIE_1_BOMB_BREAKER = 6,
    COOKIE_2 = 7,
    COOKIE_2_COLUMN_BREAKER = 8,
    COOKIE_2_ROW_BREAKER = 9,
    COOKIE_2_BOMB_BREAKER = 10,
    COOKIE_3 = 11,
    COOKIE_3_COLUMN_BREAKER = 12,
    COOKIE_3_ROW_BREAKER = 13,
    COOKIE_3_BOMB_BREAKER = 14,
    COOKIE_4 = 15,
    COOKIE_4_COLUMN_BREAKER = 16,
    COOKIE_4_ROW_BREAKER = 17,
    COOKIE_4_BOMB_BREAKER = 18,
    COOKIE_5 = 19,
    COOKIE_5_COLUMN_BREAKER = 20,
    COOKIE_5_ROW_BREAKER = 21,
    COOKIE_5_BOMB_BREAKER = 22,
    COOKIE_6 = 23,
    COOKIE_6_COLUMN_BREAKER = 24,
    COOKIE_6_ROW_BREAKER = 25,
    COOKIE_6_BOMB_BREAKER = 26,
    MARSHMALLOW = 27,
    GINGERBREAD_RANDOM = 28,
    GINGERBREAD_1 = 29,
    GINGERBREAD_2 = 30,
    GINGERBREAD_3 = 31,
    GINGERBREAD_4 = 32,
    GINGERBREAD_5 = 33,
    GINGERBREAD_6 = 34,
    CHOCOLATE_1_LAYER = 35,
    CHOCOLATE_2_LAYER = 36,
    CHOCOLATE_3_LAYER = 37,
    CHOCOLATE_4_LAYER = 38,
    CHOCOLATE_5_LAYER = 39,
    CHOCOLATE_6_LAYER = 40,
    ROCK_CANDY_RANDOM = 41,
    ROCK_CANDY_1 = 42,
    ROCK_CANDY_2 = 43,
    ROCK_CANDY_3 = 44,
    ROCK_CANDY_4 = 45,
    ROCK_CANDY_5 = 46,
    ROCK_CANDY_6 = 47,
    COOKIE_1_X_BREAKER = 48,
    COOKIE_2_X_BREAKER = 49,
    COOKIE_3_X_BREAKER = 50,
    COOKIE_4_X_BREAKER = 51,
    COOKIE_5_X_BREAKER = 52,
    COOKIE_6_X_BREAKER = 53,
    COLLECTIBLE_1 = 54,
    COLLECTIBLE_2 = 55,
    COLLECTIBLE_3 = 56,
    COLLECTIBLE_4 = 57,
    COLLECTIBLE_5 = 58,
    COLLECTIBLE_6 = 59,
    COLLECTIBLE_7 = 60,
    COLLECTIBLE_8 = 61,
    COLLECTIBLE_9 = 62,
    COLLECTIBLE_10 = 63,
    COLLECTIBLE_11 = 64,
    COLLECTIBLE_12 = 65,
    COLLECTIBLE_13 = 66,
    COLLECTIBLE_14 = 67,
    COLLECTIBLE_15 = 68,
    COLLECTIBLE_16 = 69,
    COLLECTIBLE_17 = 70,
    COLLECTIBLE_18 = 71,
    COLLECTIBLE_19 = 72,
    COLLECTIBLE_20 = 73,
};

enum class TILE_TYPE : std::int32_t { NONE = 0, PASS_THROUGH = 1, LIGHT_TILE = 2, DARD_TILE = 3 };

enum class WAFFLE_TYPE : std::int32_t { NONE = 0, WAFFLE_1 = 1, WAFFLE_2 = 2, WAFFLE_3 = 3 };

enum class CAGE_TYPE : std::int32_t { NONE = 0, CAGE_1 = 1 };

enum class GAME_STATE : std::int32_t {
    PREPARING_LEVEL = 0,
    WAITING_USER_SWAP = 1,
    PRE_WIN_AUTO_PLAYING = 2,
    OPENING_POPUP = 3,
    NO_MATCHES_REGENERATING = 4,
    DESTROYING_ITEMS = 5,
};

enum class BOOSTER_TYPE : std::int32_t {
    NONE = 0,
    SINGLE_BREAKER = 1,
    COLUMN_BREAKER = 2,
    ROW_BREAKER = 3,
    RAINBOW_BREAKER = 4,
    OVEN_BREAKER = 5,
    BEGIN_FIVE_MOVES = 6,
    BEGIN_RAINBOW_BREAKER = 7,
    BEGIN_BOMB_BREAKER = 8,
};

enum class FIND_DIRECTION : std::int32_t { NONE = 0, ROW = 1, COLUMN = 2 };

// NORMAL is 0 and NONE is 6: an unset effect must not read as "no effect".
enum class BREAKER_EFFECT : std::int32_t {
    NORMAL = 0,
    BIG_ROW_BREAKER = 1,
    BIG_COLUMN_BREAKER = 2,
    CROSS = 3,
    CROSS_X_BREAKER = 4,
    BOMB_X_BREAKER = 5,
    NONE = 6,
};

enum class TARGET_TYPE : std::int32_t {
    NONE = 0,
    SCORE = 1,
    COOKIE = 2,
    MARSHMALLOW = 3,
    WAFFLE = 4,
    COLLECTIBLE = 5,
    COLUMN_ROW_BREAKER = 6,
    BOMB_BREAKER = 7,
    X_BREAKER = 8,
    CAGE = 9,
    RAINBOW = 10,
    GINGERBREAD = 11,
    CHOCOLATE = 12,
    ROCK_CANDY = 13,
};

enum class SWAP_DIRECTION : std::int32_t { NONE = 0, TOP = 1, RIGHT = 2, BOTTOM = 3, LEFT = 4 };

enum class MAP_LEVEL_STATUS : std::int32_t { LOCKED = 0, CURRENT = 1, OPENED = 2 };

enum class LUCKY_SPIN_REWARDS : std::int32_t {
    FIVE_COINS_REWARD = 0,
    TEN_COINS_REWARD = 1,
    TWENTY_COINS_REWARD = 2,
    THIRTY_COINS_REWARD = 3,
    SINGLE_BREAKER_REWARD = 4,
    ROW_BREAKER_REWARD = 5,
    COL_BREAKER_REWARD = 6,
    RAINBOW_BREAKER_REWARD = 7,
    OVEN_BREAKER_REWARD = 8,
    BEGIN_FIVE_MOVE_REWARD = 9,
    BEGIN_RAINBOW_REWARD = 10,
    BEGIN_BOMB_BREAKER_REWARD = 11,
};

// The stored number of any of the enumerations above, and back.
template <class E>
constexpr std::int32_t ToInt(E e) {
    return static_cast<std::int32_t>(e);
}
constexpr ITEM_TYPE ItemType(std::int32_t v) { return static_cast<ITEM_TYPE>(v); }

// ---- Colours: 1..6, 0 is no colour -------------------------------------------------------

inline constexpr int kColorCount = 6;
inline constexpr std::array<std::string_view, 7> kColorNames = {"",       "blue", "green", "orange",
                                                                "purple", "red",  "yellow"};

// "blue" for 1 … "yellow" for 6; empty for anything else.
constexpr std::string_view ColorName(int color) {
    return color >= 1 && color <= kColorCount ? kColorNames[static_cast<std::size_t>(color)] : std::string_view{};
}
// 1 for "blue" … 6 for "yellow"; 0 for anything else.
constexpr int ColorFromName(std::string_view name) {
    for (int c = 1; c <= kColorCount; ++c)
        if (kColorNames[static_cast<std::size_t>(c)] == name) return c;
    return 0;
}

// ---- Predicates on a kind ----------------------------------------------------------------

constexpr bool IsCookie(ITEM_TYPE t) {
    const int v = ToInt(t);
    return v >= 3 && v <= 23 && (v - 3) % 4 == 0;
}
constexpr bool IsCollectible(ITEM_TYPE t) { return ToInt(t) >= 54 && ToInt(t) <= 73; }
constexpr bool IsGingerbread(ITEM_TYPE t) { return ToInt(t) >= 29 && ToInt(t) <= 34; }
constexpr bool IsMarshmallow(ITEM_TYPE t) { return t == ITEM_TYPE::MARSHMALLOW; }
constexpr bool IsChocolate(ITEM_TYPE t) { return ToInt(t) >= 35 && ToInt(t) <= 40; }
constexpr bool IsRockCandy(ITEM_TYPE t) { return ToInt(t) >= 42 && ToInt(t) <= 47; }

constexpr bool Matchable(ITEM_TYPE t) {
    return t != ITEM_TYPE::COOKIE_RAINBOW && !IsMarshmallow(t) && !IsChocolate(t) && !IsRockCandy(t) &&
           !IsCollectible(t);
}
constexpr bool Destroyable(ITEM_TYPE t) { return !IsCollectible(t); }

// The kind half of Item::Movable: chocolate and coloured rock candy never move; the cage check
// needs the node and lives on Item.
constexpr bool MovableKind(ITEM_TYPE t) { return !IsChocolate(t) && !IsRockCandy(t); }

namespace vocabulary_detail {
// Members of a six-long series starting at `first`, step 4 (one per colour).
constexpr bool InSeries(ITEM_TYPE t, int first) {
    const int v = ToInt(t);
    return v >= first && v <= first + 20 && (v - first) % 4 == 0;
}
constexpr float Abs(float x) { return x < 0 ? -x : x; }
}  // namespace vocabulary_detail

constexpr bool IsColumnBreaker(ITEM_TYPE check) { return vocabulary_detail::InSeries(check, 4); }
constexpr bool IsRowBreaker(ITEM_TYPE check) { return vocabulary_detail::InSeries(check, 5); }
constexpr bool IsBombBreaker(ITEM_TYPE check) { return vocabulary_detail::InSeries(check, 6); }
constexpr bool IsXBreaker(ITEM_TYPE check) { return ToInt(check) >= 48 && ToInt(check) <= 53; }
// The rainbow cookie is not a breaker here.
constexpr bool IsBreaker(ITEM_TYPE check) {
    return IsColumnBreaker(check) || IsRowBreaker(check) || IsBombBreaker(check) || IsXBreaker(check);
}

// ---- Colour conversions: defined only for the cookie family (3..26 and 48..53) -----------------

// The colour of a cookie-family kind; 0 for every other value.
constexpr int CookieColor(ITEM_TYPE check) {
    const int v = ToInt(check);
    if (v >= 3 && v <= 26) return (v - 3) / 4 + 1;
    if (v >= 48 && v <= 53) return v - 47;
    return 0;
}
constexpr ITEM_TYPE CookieOfColor(int color) {
    return color >= 1 && color <= kColorCount ? ItemType(4 * color - 1) : ITEM_TYPE::NONE;
}

constexpr ITEM_TYPE GetCookie(ITEM_TYPE check) { return CookieOfColor(CookieColor(check)); }
constexpr ITEM_TYPE GetColumnBreaker(ITEM_TYPE check) {
    const int c = CookieColor(check);
    return c ? ItemType(4 * c) : ITEM_TYPE::NONE;
}
constexpr ITEM_TYPE GetRowBreaker(ITEM_TYPE check) {
    const int c = CookieColor(check);
    return c ? ItemType(4 * c + 1) : ITEM_TYPE::NONE;
}
constexpr ITEM_TYPE GetBombBreaker(ITEM_TYPE check) {
    const int c = CookieColor(check);
    return c ? ItemType(4 * c + 2) : ITEM_TYPE::NONE;
}
constexpr ITEM_TYPE GetXBreaker(ITEM_TYPE check) {
    const int c = CookieColor(check);
    return c ? ItemType(47 + c) : ITEM_TYPE::NONE;
}
// A mostly horizontal drag makes a row breaker; a tie makes a column breaker.
constexpr ITEM_TYPE GetColRowBreaker(ITEM_TYPE check, Vector3 direction) {
    return vocabulary_detail::Abs(direction.x) > vocabulary_detail::Abs(direction.y) ? GetRowBreaker(check)
                                                                                     : GetColumnBreaker(check);
}

constexpr ITEM_TYPE GingerbreadOfColor(int color) {
    return color >= 1 && color <= kColorCount ? ItemType(28 + color) : ITEM_TYPE::NONE;
}
constexpr ITEM_TYPE RockCandyOfColor(int color) {
    return color >= 1 && color <= kColorCount ? ItemType(41 + color) : ITEM_TYPE::NONE;
}
// Chocolate with 1..6 layers; NONE outside.
constexpr ITEM_TYPE ChocolateOfLayers(int layers) {
    return layers >= 1 && layers <= 6 ? ItemType(34 + layers) : ITEM_TYPE::NONE;
}
constexpr ITEM_TYPE CollectibleOfNumber(int n) { return n >= 1 && n <= 20 ? ItemType(53 + n) : ITEM_TYPE::NONE; }

// ---- Level-file tile names ---------------------------------------------------------------------

// Item names indexed by kind value; index 0 (NONE) has no name.
inline constexpr std::array<std::string_view, 74> kItemNames = {
    "",
    "random_item",
    "rainbow",
    "blue",
    "blue_column_breaker",
    "blue_row_breaker",
    "blue_bomb_breaker",
    "green",
    "green_column_breaker",
    "green_row_breaker",
    "green_bomb_breaker",
    "orange",
    "orange_column_breaker",
    "orange_row_breaker",
    "orange_bomb_breaker",
    "purple",
    "purple_column_breaker",
    "purple_row_breaker",
    "purple_bomb_breaker",
    "red",
    "red_column_breaker",
    "red_row_breaker",
    "red_bomb_breaker",
    "yellow",
    "yellow_column_breaker",
    "yellow_row_breaker",
    "yellow_bomb_breaker",
    "marshmallow",
    "generic_gingerbread",
    "blue_gingerbread",
    "green_gingerbread",
    "orange_gingerbread",
    "purple_gingerbread",
    "red_gingerbread",
    "yellow_gingerbread",
    "chocolate_1",
    "chocolate_2",
    "chocolate_3",
    "chocolate_4",
    "chocolate_5",
    "chocolate_6",
    "generic_rock_candy",
    "blue_rock_candy",
    "green_rock_candy",
    "orange_rock_candy",
    "purple_rock_candy",
    "red_rock_candy",
    "yellow_rock_candy",
    "blue_x_breaker",
    "green_x_breaker",
    "orange_x_breaker",
    "purple_x_breaker",
    "red_x_breaker",
    "yellow_x_breaker",
    "collectible_1",
    "collectible_2",
    "collectible_3",
    "collectible_4",
    "collectible_5",
    "collectible_6",
    "collectible_7",
    "collectible_8",
    "collectible_9",
    "collectible_10",
    "collectible_11",
    "collectible_12",
    "collectible_13",
    "collectible_14",
    "collectible_15",
    "collectible_16",
    "collectible_17",
    "collectible_18",
    "collectible_19",
    "collectible_20",
};
inline constexpr std::array<std::string_view, 4> kTileNames = {"none_tile", "pass_through_tile", "light_tile",
                                                               "dark_tile"};
inline constexpr std::array<std::string_view, 4> kWaffleNames = {"", "waffle_1", "waffle_2", "waffle_3"};
inline constexpr std::array<std::string_view, 2> kCageNames = {"", "cage_1"};

namespace vocabulary_detail {
template <std::size_t N>
constexpr std::int32_t IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    if (name.empty()) return 0;
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<std::int32_t>(i);
    return 0;
}
template <std::size_t N>
constexpr std::string_view NameAt(const std::array<std::string_view, N>& names, std::int32_t v) {
    return v >= 0 && static_cast<std::size_t>(v) < N ? names[static_cast<std::size_t>(v)] : std::string_view{};
}
}  // namespace vocabulary_detail

// Name → kind as level files spell it; an unknown name gives NONE.
constexpr ITEM_TYPE ItemTypeFromName(std::string_view name) {
    return ItemType(vocabulary_detail::IndexOf(kItemNames, name));
}
constexpr TILE_TYPE TileTypeFromName(std::string_view name) {
    return static_cast<TILE_TYPE>(vocabulary_detail::IndexOf(kTileNames, name));
}
constexpr WAFFLE_TYPE WaffleTypeFromName(std::string_view name) {
    return static_cast<WAFFLE_TYPE>(vocabulary_detail::IndexOf(kWaffleNames, name));
}
constexpr CAGE_TYPE CageTypeFromName(std::string_view name) {
    return static_cast<CAGE_TYPE>(vocabulary_detail::IndexOf(kCageNames, name));
}

// Kind → level-file name; empty for NONE and values outside the enumeration.
constexpr std::string_view ItemName(ITEM_TYPE t) { return vocabulary_detail::NameAt(kItemNames, ToInt(t)); }
constexpr std::string_view TileName(TILE_TYPE t) { return vocabulary_detail::NameAt(kTileNames, ToInt(t)); }
constexpr std::string_view WaffleName(WAFFLE_TYPE t) { return vocabulary_detail::NameAt(kWaffleNames, ToInt(t)); }
constexpr std::string_view CageName(CAGE_TYPE t) { return vocabulary_detail::NameAt(kCageNames, ToInt(t)); }

}  // namespace crumble
