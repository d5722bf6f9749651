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
    // Zero doubles as the failure answer: the name lookup and the conversions below return NONE
    // for input they can't map, so a caller can't tell a rejected value from a stored NONE.
    NONE = 0,
    // One of three random placeholders, with 28 and 41. All three sit in the PLACEHOLDER family
    // with colour 0 and no template path, so the family predicates and colour conversions don't
    // count them as real pieces.
    COOKIE_RAMDOM = 1,
    COOKIE_RAINBOW = 2,
    // Cookies run in blocks of four per colour: plain, column breaker, row breaker, bomb breaker.
    // Colour c starts at 4c - 1, so colour 1 owns 3..6 and colour 6 owns 23..26. The conversions
    // below calculate with this spacing, so no value can be slipped into a block.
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
    // Also the base of its group: the gingerbread of colour c is 28 + c, so the six coloured kinds
    // must follow it directly in colour order.
    GINGERBREAD_RANDOM = 28,
    GINGERBREAD_1 = 29,
    GINGERBREAD_2 = 30,
    GINGERBREAD_3 = 31,
    GINGERBREAD_4 = 32,
    GINGERBREAD_5 = 33,
    GINGERBREAD_6 = 34,
    // The chocolate with n layers is 34 + n. The kinds must stay together in rising thickness for
    // ChocolateOfLayers to find them.
    CHOCOLATE_1_LAYER = 35,
    CHOCOLATE_2_LAYER = 36,
    CHOCOLATE_3_LAYER = 37,
    CHOCOLATE_4_LAYER = 38,
    CHOCOLATE_5_LAYER = 39,
    CHOCOLATE_6_LAYER = 40,
    // Works as the base for rock candy just as 28 does for gingerbread: colour c is 41 + c, giving
    // 42..47.
    ROCK_CANDY_RANDOM = 41,
    ROCK_CANDY_1 = 42,
    ROCK_CANDY_2 = 43,
    ROCK_CANDY_3 = 44,
    ROCK_CANDY_4 = 45,
    ROCK_CANDY_5 = 46,
    ROCK_CANDY_6 = 47,
    // The X breakers lie outside the blocks of four, so they need their own formula: colour c is
    // 47 + c. A range test on 3..26 alone would miss them.
    COOKIE_1_X_BREAKER = 48,
    COOKIE_2_X_BREAKER = 49,
    COOKIE_3_X_BREAKER = 50,
    COOKIE_4_X_BREAKER = 51,
    COOKIE_5_X_BREAKER = 52,
    COOKIE_6_X_BREAKER = 53,
    // Collectible n is 53 + n, up to 73 for number 20. The count of 20 is repeated in
    // CollectibleOfNumber, in the COLLECTIBLE row of kTargetKinds and in the conversion check, so
    // all of them change together.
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
// The kind with the highest number: a new kind takes the next number and moves this along.
inline constexpr ITEM_TYPE kLastItemType = ITEM_TYPE::COLLECTIBLE_20;

// Each value is the index of its level-file spelling in kTileNames; value 3 is spelled "dark_tile"
// there. Reordering the values without the names would change how existing levels load.
enum class TILE_TYPE : std::int32_t { NONE = 0, PASS_THROUGH = 1, LIGHT_TILE = 2, DARD_TILE = 3 };

// Indexes kWaffleNames. The name at 0 is empty, so a cell without a waffle has no spelling of its
// own.
enum class WAFFLE_TYPE : std::int32_t { NONE = 0, WAFFLE_1 = 1, WAFFLE_2 = 2, WAFFLE_3 = 3 };

// Indexes kCageNames in the same way as the waffles; a further cage needs a value here and a name
// at the same position there.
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

// The number is both what a level file stores, read through TargetTypeOf, and the row index in
// kTargetKinds. Renumbering would break the stored levels and the row-order check.
enum class TARGET_TYPE : std::int32_t {
    NONE = 0,
    // No item kind counts for SCORE, and its row has no picture, so TargetPicture gives an empty
    // path for it. The picture check exempts it for that reason.
    SCORE = 1,
    COOKIE = 2,
    MARSHMALLOW = 3,
    // Waffles and cages are layers on a node, not item kinds, so no row of kItemKinds counts for
    // WAFFLE or CAGE. Their panel pictures therefore have to be written in their own rows of
    // kTargetKinds.
    WAFFLE = 4,
    COLLECTIBLE = 5,
    // Shared by two families: column breakers and row breakers of every colour both count towards
    // this one target.
    COLUMN_ROW_BREAKER = 6,
    BOMB_BREAKER = 7,
    X_BREAKER = 8,
    CAGE = 9,
    RAINBOW = 10,
    GINGERBREAD = 11,
    CHOCOLATE = 12,
    ROCK_CANDY = 13,
};
// The target type with the highest number: a new type takes the next number and moves this along.
inline constexpr TARGET_TYPE kLastTargetType = TARGET_TYPE::ROCK_CANDY;

// The numbers go clockwise from TOP, so opposite directions are two apart: TOP 1 and BOTTOM 3,
// RIGHT 2 and LEFT 4.
enum class SWAP_DIRECTION : std::int32_t { NONE = 0, TOP = 1, RIGHT = 2, BOTTOM = 3, LEFT = 4 };

// Zero is LOCKED, so a value-initialised status reads as a level not yet opened.
enum class MAP_LEVEL_STATUS : std::int32_t { LOCKED = 0, CURRENT = 1, OPENED = 2 };

// Unlike most enumerations here this one has no NONE: zero is a real reward, so a
// value-initialised variable already stands for five coins. Code that needs "no reward yet" must
// keep that separately.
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
    // Each enumeration here has std::int32_t as its underlying type, so the cast loses nothing.
    return static_cast<std::int32_t>(e);
}
// No range check. The fixed underlying type makes any 32-bit number a valid ITEM_TYPE value, even
// one without an enumerator; KindOf catches such values later and answers with kUnknownKind.
constexpr ITEM_TYPE ItemType(std::int32_t v) { return static_cast<ITEM_TYPE>(v); }

// ---- Colours: 1..6, 0 is no colour -------------------------------------------------------

inline constexpr int kColorCount = 6;
// Slot 0 is an empty filler so that the colour number can be used as the index without subtracting
// one. That is why there are seven entries for six colours.
inline constexpr std::array<std::string_view, 7> kColorNames = {"",       "blue", "green", "orange",
                                                                "purple", "red",  "yellow"};

// "blue" for 1 … "yellow" for 6; empty for anything else.
constexpr std::string_view ColorName(int color) {
    // The range test comes before the indexing, so 0, 7 and negative numbers give an empty view
    // instead of reading outside the array.
    return color >= 1 && color <= kColorCount ? kColorNames[static_cast<std::size_t>(color)] : std::string_view{};
}
// 1 for "blue" … 6 for "yellow"; 0 for anything else.
constexpr int ColorFromName(std::string_view name) {
    // Starts at 1 to leave the empty filler out of the search. The match is exact and
    // case-sensitive: "green" gives 2, while "Green" gives 0.
    for (int c = 1; c <= kColorCount; ++c)
        if (kColorNames[static_cast<std::size_t>(c)] == name) return c;
    return 0;
}

// ---- The item kinds: one row per kind ----------------------------------------------------------

// The family a kind belongs to; every kind predicate below asks it.
enum class ITEM_FAMILY : std::int32_t {
    // The family of row 0 and of any number outside the table, so FamilyOf gives a usable answer
    // for any input.
    NONE,
    PLACEHOLDER,  // a random kind in a level file, replaced by a real one at construction
    // Plain coloured cookies only. The breakers have families of their own, so IsCookie is false
    // for them although they share the cookies' colours and enumerator prefix.
    COOKIE,
    COLUMN_BREAKER,
    ROW_BREAKER,
    BOMB_BREAKER,
    X_BREAKER,
    // Neither a cookie nor a breaker to the predicates below, so CookieColor gives 0 for the
    // rainbow and each conversion built on it gives NONE.
    RAINBOW,
    MARSHMALLOW,
    GINGERBREAD,
    CHOCOLATE,
    ROCK_CANDY,
    COLLECTIBLE,
};
// The family listed last: a new family goes after it and moves this along.
inline constexpr ITEM_FAMILY kLastFamily = ITEM_FAMILY::COLLECTIBLE;
// What the kind table and the level tools call each family, in the order above.
inline constexpr std::array<std::string_view, 13> kFamilyNames = {
    "none",    "placeholder", "cookie",      "column breaker", "row breaker", "bomb breaker", "x breaker",
    "rainbow", "marshmallow", "gingerbread", "chocolate",      "rock candy",  "collectible"};
// Compares 13 names with the last family's number, 12, plus one. It proves the count but not the
// order, so a new name must be put at the position of its family by hand.
static_assert(kFamilyNames.size() == static_cast<std::size_t>(kLastFamily) + 1, "one name per family");

// What an item of the kind can do. NONE and the placeholders answer as a plain piece would.
// kMovable: the player may swap it; kFalls: it falls into a hole below it (and lets a refill
// pass down its column); kHurtsNeighbours: its destruction hits the obstacles beside it;
// kPeelsWaffle: its destruction peels a layer off the waffle under it.
inline constexpr unsigned kMatchable = 1, kMovable = 2, kDestroyable = 4, kFalls = 8, kHurtsNeighbours = 16,
                          kPeelsWaffle = 32;
// The bits are 1, 2 and 4, so this is 7. kFalls is not part of it; the rows for NONE and the
// placeholders add it themselves, which gives 15.
inline constexpr unsigned kPlainPiece = kMatchable | kMovable | kDestroyable;

// Which destructions reach an item of the kind. Every destroyable kind goes when it is hit
// directly (its own run, a breaker's area, a booster); some also go when a piece beside it goes.
enum class HURT_BY : std::int32_t {
    // NONE and the placeholders use this value too, even though they carry kDestroyable.
    // Destroyable() and this column therefore answer different questions: the flag alone doesn't
    // mean that a hit reaches the kind.
    NOTHING,           // never destroyed by play: it leaves only through an exit
    DIRECT,            // only direct hits
    BESIDE,            // also a destruction beside it (by a kind that hurts neighbours)
    // Used by the six coloured rock candies. It depends on the kind's color column, so a kind with
    // colour 0 would have no colour to compare.
    OWN_COLOR_BESIDE,  // also a destruction beside it of its own colour
};

// The area a kind clears when it goes (its own cell included).
enum class BLAST : std::int32_t { NONE, COLUMN, ROW, BOMB, X };

// A plain aggregate filled by position, so the order of the fields is the order of the values in
// each row below. A field inserted in the middle shifts the later values in every row. The string
// views point at literals, which live for the whole run, so copies of a row stay valid.
struct ItemKind {
    // Must equal the row's own position in the table, because KindOf finds a row by indexing and
    // not by searching; RowsInOrder checks this at compile time.
    ITEM_TYPE type;
    // Must be unique, since ItemTypeFromName returns the first row that matches. Empty for NONE,
    // which thus has no spelling in a level file.
    std::string_view name;          // as level files spell it
    // TargetPicture also reads this as the fallback picture of a target, and skips rows where it
    // is empty.
    std::string_view templatePath;  // what an item of the kind is built from; empty for placeholders
    // One number with two meanings: a colour from 1 to 6 for coloured pieces, but a collectible's
    // number from 1 to 20. Check the family before treating it as a colour, as CookieColor does;
    // otherwise collectible 3 would pass for an orange piece.
    int color;                      // the colour an item gets (collectible n: n; obstacles: 0)
    ITEM_FAMILY family;
    // Rows combine the other three flags here as well. Cookies, breakers and the rainbow carry
    // kHurtsNeighbours and kPeelsWaffle; gingerbread and marshmallow move and fall but carry
    // neither, so their destruction leaves obstacles beside them and the waffle under them alone.
    unsigned flags;                   // kMatchable, kMovable, kDestroyable
    // Several kinds may share one target, such as all six chocolates. TargetPicture searches this
    // column, and where it finds more than one match the table order decides.
    TARGET_TYPE target;               // what collecting one counts for
    std::string_view flyingName;      // the copy that flies to that target's counter...
    // Can differ from templatePath: each coloured gingerbread shows the generic gingerbread
    // picture, and every chocolate shows the one-layer picture whatever its own thickness.
    std::string_view flyingTemplate;  // ...and the template whose picture it shows
    // Coloured pieces start with the colour's capital letter, and breakers add |, -, * or x to it:
    // "B" is the blue cookie and "B|" its column breaker. Gingerbread and rock candy put g or k in
    // front, as in "gB" and "kB". Tokens run from one to three characters, so a cell's width isn't
    // fixed.
    std::string_view token;           // its cell in crumble-level show
    HURT_BY hurtBy;                   // which destructions reach it
    // Forms a chain for layered kinds: chocolate_3 becomes chocolate_2, then chocolate_1, then
    // NONE. HitColumnsSound requires each step to stay within the family, and HitsToClear counts
    // the steps.
    ITEM_TYPE hitBecomes;             // what stands in its cell after a hit; NONE: the cell empties
    // Set only for the four breaker families. The rainbow has NONE here, so its effect on the
    // board can't be read from this column.
    BLAST blast;                      // the area it clears when it goes
    // Not unique to a family: X breakers play the same clip as column and row breakers.
    std::string_view sound;           // the clip its destruction plays (AudioManager's name)
    // Collectibles leave this empty while still naming a sound, so the two columns have to be
    // tested separately.
    std::string_view effect;          // the effect template shown where it goes; empty for none
};

// Every kind in the order of its stored number. A new kind is a new row here (and a new value
// above); the rest of the game reads this table.
inline constexpr auto kItemKinds = std::to_array<ItemKind>({
    {ITEM_TYPE::NONE, "", "", 0, ITEM_FAMILY::NONE, kPlainPiece | kFalls, TARGET_TYPE::NONE, "", "", "_",
     HURT_BY::NOTHING, ITEM_TYPE::NONE, BLAST::NONE, "", ""},
    {ITEM_TYPE::COOKIE_RAMDOM, "random_item", "", 0, ITEM_FAMILY::PLACEHOLDER, kPlainPiece | kFalls, TARGET_TYPE::NONE,
     "", "", "?", HURT_BY::NOTHING, ITEM_TYPE::NONE, BLAST::NONE, "", ""},
    {ITEM_TYPE::COOKIE_RAINBOW, "rainbow", "Prefabs/Cookies/rainbow", 0, ITEM_FAMILY::RAINBOW,
     kMovable | kDestroyable | kFalls | kHurtsNeighbours | kPeelsWaffle, TARGET_TYPE::RAINBOW, "Flying Rainbow",
     "Prefabs/Cookies/rainbow", "@", HURT_BY::DIRECT, ITEM_TYPE::NONE, BLAST::NONE, "rainbowExplode",
     "Effects/Rainbow"},
    {ITEM_TYPE::COOKIE_1, "blue", "Prefabs/Cookies/blue", 1, ITEM_FAMILY::COOKIE,
     kMatchable | kMovable | kDestroyable | kFalls | kHurtsNeighbours | kPeelsWaffle, TARGET_TYPE::COOKIE,
     "Flying Cookie", "Prefabs/Cookies/blue", "B", HURT_BY::DIRECT, ITEM_TYPE::NONE, BLAST::NONE, "cookieCrush",
     "Effects/Cookie Explosion (Blue)"},
    {ITEM_TYPE::COOKIE_1_COLUMN_BREAKER, "blue_column_breaker", "Prefabs/Cookies/blue_column_breaker", 1,
     ITEM_FAMILY::COLUMN_BREAKER, kMatchable | kMovable | kDestroyable | kFalls | kHurtsNeighbours | kPeelsWaffle,
     TARGET_TYPE::COLUMN_ROW_BREAKER, "Flying Column Row Breaker", "Prefabs/Items/column_row_breaker", "B|",
     HURT_BY::DIRECT, ITEM_TYPE::NONE, BLAST::COLUMN, "colRowBreakerExplode", "Effects/Striped (Blue)"},
    {ITEM_TYPE::COOKIE_1_ROW_BREAKER, "blue_row_breaker", "Prefabs/Cookies/blue_row_breaker", 1,
     ITEM_FAMILY::ROW_BREAKER, kMatchable | kMovable | kDestroyable | kFalls | kHurtsNeighbours | kPeelsWaffle,
     TARGET_TYPE::COLUMN_ROW_BREAKER, "Flying Column Row Breaker", "Prefabs/Items/column_row_breaker", "B-",
     HURT_BY::DIRECT, ITEM_TYPE::NONE, BLAST::ROW, "colRowBreakerExplode", "Effects/Striped (Blue)"},
    {ITEM_TYPE::COOKIE_1_BOMB_BREAKER, "blue_bomb_breaker", "Prefabs/Cookies/blue_bomb_breaker", 1,
     ITEM_FAMILY::BOMB_BREAKER, kMatchable | kMovable | kDestroyable | kFalls | kHurtsNeighbours | kPeelsWaffle,
     TARGET_TYPE::BOMB_BREAKER, "Flying Bomb Breaker", "Prefabs/Items/generic_bomb_breaker", "B*", HURT_BY::DIRECT,
     ITEM_TYPE::NONE, BLAST::BOMB, "bombExplode", "Effects/Explosion (Blue)"},
    {ITEM_TYPE::COOKIE_2, "green", "Prefabs/Cookies/green", 2, ITEM_FAMILY::COOKIE,
     kMatchable | kMovable | kDestroyable | kFalls | kHurtsNeighbours | kPeelsWaffle, TARGET_TYPE::COOKIE,
     "Flying Cookie", "Prefabs/Cookies/green", "G", HURT_BY::DIRECT, ITEM_TYPE::NONE, BLAST::NONE, "cookieCrush",
     "Effects/Cookie Explosion (Green)"},
    {ITEM_TYPE::COOKIE_2_COLUMN_BREAKER, "green_column_breaker", "Prefabs/Cookies/green_column_breaker", 2,
     ITEM_FAMILY::COLUMN_BREAKER, kMatchable | kMovable | kDestroyable | kFalls | kHurtsNeighbours | kPeelsWaffle,
     TARGET_TYPE::COLUMN_ROW_BREAKER, "Flying Column Row Breaker", "Prefabs/Items/column_row_breaker", "G|",
     HURT_BY::DIRECT, ITEM_TYPE::NONE, BLAST::COLUMN, "colRowBreakerExplode", "Effects/Striped (Green)"},
    {ITEM_TYPE::COOKIE_2_ROW_BREAKER, "green_row_breaker", "Prefabs/Cookies/green_row_breaker", 2,
     ITEM_FAMILY::ROW_BREAKER, kMatchable | kMovable | kDestroyable | kFalls | kHurtsNeighbours | kPeelsWaffle,
     TARGET_TYPE::COLUMN_ROW_BREAKER, "Flying Column Row Breaker", "Prefabs/Items/column_row_breaker", "G-",
     HURT_BY::DIRECT, ITEM_TYPE::NONE, BLAST::ROW, "colRowBreakerExplode", "Effects/Striped (Green)"},
    {ITEM_TYPE::COOKIE_2_BOMB_BREAKER, "green_bomb_breaker", "Prefabs/Cookies/green_bomb_breaker", 2,
     ITEM_FAMILY::BOMB_BREAKER, kMatchable | kMovable | kDestroyable | kFalls | kHurtsNeighbours | kPeelsWaffle,
     TARGET_TYPE::BOMB_BREAKER, "Flying Bomb Breaker", "Prefabs/Items/generic_bomb_breaker", "G*", HURT_BY::DIRECT,
     ITEM_TYPE::NONE, BLAST::BOMB, "bombExplode", "Effects/Explosion (Green)"},
    {ITEM_TYPE::COOKIE_3, "orange", "Prefabs/Cookies/orange", 3, ITEM_FAMILY::COOKIE,
     kMatchable | kMovable | kDestroyable | kFalls | kHurtsNeighbours | kPeelsWaffle, TARGET_TYPE::COOKIE,
     "Flying Cookie", "Prefabs/Cookies/orange", "O", HURT_BY::DIRECT, ITEM_TYPE::NONE, BLAST::NONE, "cookieCrush",
     "Effects/Cookie Explosion (Orange)"},
    {ITEM_TYPE::COOKIE_3_COLUMN_BREAKER, "orange_column_breaker", "Prefabs/Cookies/orange_column_breaker", 3,
     ITEM_FAMILY::COLUMN_BREAKER, kMatchable | kMovable | kDestroyable | kFalls | kHurtsNeighbours | kPeelsWaffle,
     TARGET_TYPE::COLUMN_ROW_BREAKER, "Flying Column Row Breaker", "Prefabs/Items/column_row_breaker", "O|",
     HURT_BY::DIRECT, ITEM_TYPE::NONE, BLAST::COLUMN, "colRowBreakerExplode", "Effects/Striped (Orange)"},
    {ITEM_TYPE::COOKIE_3_ROW_BREAKER, "orange_row_breaker", "Prefabs/Cookies/orange_row_breaker", 3,
     ITEM_FAMILY::ROW_BREAKER, kMatchable | kMovable | kDestroyable | kFalls | kHurtsNeighbours | kPeelsWaffle,
     TARGET_TYPE::COLUMN_ROW_BREAKER, "Flying Column Row Breaker", "Prefabs/Items/column_row_breaker", "O-",
     HURT_BY::DIRECT, ITEM_TYPE::NONE, BLAST::ROW, "colRowBreakerExplode", "Effects/Striped (Orange)"},
    {ITEM_TYPE::COOKIE_3_BOMB_BREAKER, "orange_bomb_breaker", "Prefabs/Cookies/orange_bomb_breaker", 3,
     ITEM_FAMILY::BOMB_BREAKER, kMatchable | kMovable | kDestroyable | kFalls | kHurtsNeighbours | kPeelsWaffle,
     TARGET_TYPE::BOMB_BREAKER, "Flying Bomb Breaker", "Prefabs/Items/generic_bomb_breaker", "O*", HURT_BY::DIRECT,
     ITEM_TYPE::NONE, BLAST::BOMB, "bombExplode", "Effects/Explosion (Orange)"},
    {ITEM_TYPE::COOKIE_4, "purple", "Prefabs/Cookies/purple", 4, ITEM_FAMILY::COOKIE,
     kMatchable | kMovable | kDestroyable | kFalls | kHurtsNeighbours | kPeelsWaffle, TARGET_TYPE::COOKIE,
     "Flying Cookie", "Prefabs/Cookies/purple", "P", HURT_BY::DIRECT, ITEM_TYPE::NONE, BLAST::NONE, "cookieCrush",
     "Effects/Cookie Explosion (Purple)"},
    {ITEM_TYPE::COOKIE_4_COLUMN_BREAKER, "purple_column_breaker", "Prefabs/Cookies/purple_column_breaker", 4,
     ITEM_FAMILY::COLUMN_BREAKER, kMatchable | kMovable | kDestroyable | kFalls | kHurtsNeighbours | kPeelsWaffle,
     TARGET_TYPE::COLUMN_ROW_BREAKER, "Flying Column Row Breaker", "Prefabs/Items/column_row_breaker", "P|",
     HURT_BY::DIRECT, ITEM_TYPE::NONE, BLAST::COLUMN, "colRowBreakerExplode", "Effects/Striped (Purple)"},
    {ITEM_TYPE::COOKIE_4_ROW_BREAKER, "purple_row_breaker", "Prefabs/Cookies/purple_row_breaker", 4,
     ITEM_FAMILY::ROW_BREAKER, kMatchable | kMovable | kDestroyable | kFalls | kHurtsNeighbours | kPeelsWaffle,
     TARGET_TYPE::COLUMN_ROW_BREAKER, "Flying Column Row Breaker", "Prefabs/Items/column_row_breaker", "P-",
     HURT_BY::DIRECT, ITEM_TYPE::NONE, BLAST::ROW, "colRowBreakerExplode", "Effects/Striped (Purple)"},
    {ITEM_TYPE::COOKIE_4_BOMB_BREAKER, "purple_bomb_breaker", "Prefabs/Cookies/purple_bomb_breaker", 4,
     ITEM_FAMILY::BOMB_BREAKER, kMatchable | kMovable | kDestroyable | kFalls | kHurtsNeighbours | kPeelsWaffle,
     TARGET_TYPE::BOMB_BREAKER, "Flying Bomb Breaker", "Prefabs/Items/generic_bomb_breaker", "P*", HURT_BY::DIRECT,
     ITEM_TYPE::NONE, BLAST::BOMB, "bombExplode", "Effects/Explosion (Purple)"},
    {ITEM_TYPE::COOKIE_5, "red", "Prefabs/Cookies/red", 5, ITEM_FAMILY::COOKIE,
     kMatchable | kMovable | kDestroyable | kFalls | kHurtsNeighbours | kPeelsWaffle, TARGET_TYPE::COOKIE,
     "Flying Cookie", "Prefabs/Cookies/red", "R", HURT_BY::DIRECT, ITEM_TYPE::NONE, BLAST::NONE, "cookieCrush",
     "Effects/Cookie Explosion (Red)"},
    {ITEM_TYPE::COOKIE_5_COLUMN_BREAKER, "red_column_breaker", "Prefabs/Cookies/red_column_breaker", 5,
     ITEM_FAMILY::COLUMN_BREAKER, kMatchable | kMovable | kDestroyable | kFalls | kHurtsNeighbours | kPeelsWaffle,
     TARGET_TYPE::COLUMN_ROW_BREAKER, "Flying Column Row Breaker", "Prefabs/Items/column_row_breaker", "R|",
     HURT_BY::DIRECT, ITEM_TYPE::NONE, BLAST::COLUMN, "colRowBreakerExplode", "Effects/Striped (Red)"},
    {ITEM_TYPE::COOKIE_5_ROW_BREAKER, "red_row_breaker", "Prefabs/Cookies/red_row_breaker", 5, ITEM_FAMILY::ROW_BREAKER,
     kMatchable | kMovable | kDestroyable | kFalls | kHurtsNeighbours | kPeelsWaffle, TARGET_TYPE::COLUMN_ROW_BREAKER,
     "Flying Column Row Breaker", "Prefabs/Items/column_row_breaker", "R-", HURT_BY::DIRECT, ITEM_TYPE::NONE,
     BLAST::ROW, "colRowBreakerExplode", "Effects/Striped (Red)"},
    {ITEM_TYPE::COOKIE_5_BOMB_BREAKER, "red_bomb_breaker", "Prefabs/Cookies/red_bomb_breaker", 5,
     ITEM_FAMILY::BOMB_BREAKER, kMatchable | kMovable | kDestroyable | kFalls | kHurtsNeighbours | kPeelsWaffle,
     TARGET_TYPE::BOMB_BREAKER, "Flying Bomb Breaker", "Prefabs/Items/generic_bomb_breaker", "R*", HURT_BY::DIRECT,
     ITEM_TYPE::NONE, BLAST::BOMB, "bombExplode", "Effects/Explosion (Red)"},
    {ITEM_TYPE::COOKIE_6, "yellow", "Prefabs/Cookies/yellow", 6, ITEM_FAMILY::COOKIE,
     kMatchable | kMovable | kDestroyable | kFalls | kHurtsNeighbours | kPeelsWaffle, TARGET_TYPE::COOKIE,
     "Flying Cookie", "Prefabs/Cookies/yellow", "Y", HURT_BY::DIRECT, ITEM_TYPE::NONE, BLAST::NONE, "cookieCrush",
     "Effects/Cookie Explosion (Yellow)"},
    {ITEM_TYPE::COOKIE_6_COLUMN_BREAKER, "yellow_column_breaker", "Prefabs/Cookies/yellow_column_breaker", 6,
     ITEM_FAMILY::COLUMN_BREAKER, kMatchable | kMovable | kDestroyable | kFalls | kHurtsNeighbours | kPeelsWaffle,
     TARGET_TYPE::COLUMN_ROW_BREAKER, "Flying Column Row Breaker", "Prefabs/Items/column_row_breaker", "Y|",
     HURT_BY::DIRECT, ITEM_TYPE::NONE, BLAST::COLUMN, "colRowBreakerExplode", "Effects/Striped (Yellow)"},
    {ITEM_TYPE::COOKIE_6_ROW_BREAKER, "yellow_row_breaker", "Prefabs/Cookies/yellow_row_breaker", 6,
     ITEM_FAMILY::ROW_BREAKER, kMatchable | kMovable | kDestroyable | kFalls | kHurtsNeighbours | kPeelsWaffle,
     TARGET_TYPE::COLUMN_ROW_BREAKER, "Flying Column Row Breaker", "Prefabs/Items/column_row_breaker", "Y-",
     HURT_BY::DIRECT, ITEM_TYPE::NONE, BLAST::ROW, "colRowBreakerExplode", "Effects/Striped (Yellow)"},
    {ITEM_TYPE::COOKIE_6_BOMB_BREAKER, "yellow_bomb_breaker", "Prefabs/Cookies/yellow_bomb_breaker", 6,
     ITEM_FAMILY::BOMB_BREAKER, kMatchable | kMovable | kDestroyable | kFalls | kHurtsNeighbours | kPeelsWaffle,
     TARGET_TYPE::BOMB_BREAKER, "Flying Bomb Breaker", "Prefabs/Items/generic_bomb_breaker", "Y*", HURT_BY::DIRECT,
     ITEM_TYPE::NONE, BLAST::BOMB, "bombExplode", "Effects/Explosion (Yellow)"},
    {ITEM_TYPE::MARSHMALLOW, "marshmallow", "Prefabs/Items/marshmallow", 0, ITEM_FAMILY::MARSHMALLOW,
     kMovable | kDestroyable | kFalls, TARGET_TYPE::MARSHMALLOW, "Flying Marshmallow", "Prefabs/Items/marshmallow", "M",
     HURT_BY::BESIDE, ITEM_TYPE::NONE, BLAST::NONE, "marshmallowExplode", "Effects/Marshmallow Explosion"},
    {ITEM_TYPE::GINGERBREAD_RANDOM, "generic_gingerbread", "", 0, ITEM_FAMILY::PLACEHOLDER, kPlainPiece | kFalls,
     TARGET_TYPE::NONE, "", "", "g?", HURT_BY::NOTHING, ITEM_TYPE::NONE, BLAST::NONE, "", ""},
    {ITEM_TYPE::GINGERBREAD_1, "blue_gingerbread", "Prefabs/Items/gingerbread_1", 1, ITEM_FAMILY::GINGERBREAD,
     kMatchable | kMovable | kDestroyable | kFalls, TARGET_TYPE::GINGERBREAD, "Flying Gingerbread",
     "Prefabs/Items/gingerbread_generic", "gB", HURT_BY::DIRECT, ITEM_TYPE::NONE, BLAST::NONE, "gingerbreadExplode",
     "Effects/Cookie Explosion (Blue)"},
    {ITEM_TYPE::GINGERBREAD_2, "green_gingerbread", "Prefabs/Items/gingerbread_2", 2, ITEM_FAMILY::GINGERBREAD,
     kMatchable | kMovable | kDestroyable | kFalls, TARGET_TYPE::GINGERBREAD, "Flying Gingerbread",
     "Prefabs/Items/gingerbread_generic", "gG", HURT_BY::DIRECT, ITEM_TYPE::NONE, BLAST::NONE, "gingerbreadExplode",
     "Effects/Cookie Explosion (Green)"},
    {ITEM_TYPE::GINGERBREAD_3, "orange_gingerbread", "Prefabs/Items/gingerbread_3", 3, ITEM_FAMILY::GINGERBREAD,
     kMatchable | kMovable | kDestroyable | kFalls, TARGET_TYPE::GINGERBREAD, "Flying Gingerbread",
     "Prefabs/Items/gingerbread_generic", "gO", HURT_BY::DIRECT, ITEM_TYPE::NONE, BLAST::NONE, "gingerbreadExplode",
     "Effects/Cookie Explosion (Orange)"},
    {ITEM_TYPE::GINGERBREAD_4, "purple_gingerbread", "Prefabs/Items/gingerbread_4", 4, ITEM_FAMILY::GINGERBREAD,
     kMatchable | kMovable | kDestroyable | kFalls, TARGET_TYPE::GINGERBREAD, "Flying Gingerbread",
     "Prefabs/Items/gingerbread_generic", "gP", HURT_BY::DIRECT, ITEM_TYPE::NONE, BLAST::NONE, "gingerbreadExplode",
     "Effects/Cookie Explosion (Purple)"},
    {ITEM_TYPE::GINGERBREAD_5, "red_gingerbread", "Prefabs/Items/gingerbread_5", 5, ITEM_FAMILY::GINGERBREAD,
     kMatchable | kMovable | kDestroyable | kFalls, TARGET_TYPE::GINGERBREAD, "Flying Gingerbread",
     "Prefabs/Items/gingerbread_generic", "gR", HURT_BY::DIRECT, ITEM_TYPE::NONE, BLAST::NONE, "gingerbreadExplode",
     "Effects/Cookie Explosion (Red)"},
    {ITEM_TYPE::GINGERBREAD_6, "yellow_gingerbread", "Prefabs/Items/gingerbread_6", 6, ITEM_FAMILY::GINGERBREAD,
     kMatchable | kMovable | kDestroyable | kFalls, TARGET_TYPE::GINGERBREAD, "Flying Gingerbread",
     "Prefabs/Items/gingerbread_generic", "gY", HURT_BY::DIRECT, ITEM_TYPE::NONE, BLAST::NONE, "gingerbreadExplode",
     "Effects/Cookie Explosion (Yellow)"},
    {ITEM_TYPE::CHOCOLATE_1_LAYER, "chocolate_1", "Prefabs/Items/chocolate_1", 0, ITEM_FAMILY::CHOCOLATE, kDestroyable,
     TARGET_TYPE::CHOCOLATE, "Flying Chocolate", "Prefabs/Items/chocolate_1", "C1", HURT_BY::BESIDE, ITEM_TYPE::NONE,
     BLAST::NONE, "chocolateExplode", "Effects/Chocolate Explosion"},
    {ITEM_TYPE::CHOCOLATE_2_LAYER, "chocolate_2", "Prefabs/Items/chocolate_2", 0, ITEM_FAMILY::CHOCOLATE, kDestroyable,
     TARGET_TYPE::CHOCOLATE, "Flying Chocolate", "Prefabs/Items/chocolate_1", "C2", HURT_BY::BESIDE,
     ITEM_TYPE::CHOCOLATE_1_LAYER, BLAST::NONE, "chocolateExplode", "Effects/Chocolate Explosion"},
    {ITEM_TYPE::CHOCOLATE_3_LAYER, "chocolate_3", "Prefabs/Items/chocolate_3", 0, ITEM_FAMILY::CHOCOLATE, kDestroyable,
     TARGET_TYPE::CHOCOLATE, "Flying Chocolate", "Prefabs/Items/chocolate_1", "C3", HURT_BY::BESIDE,
     ITEM_TYPE::CHOCOLATE_2_LAYER, BLAST::NONE, "chocolateExplode", "Effects/Chocolate Explosion"},
    {ITEM_TYPE::CHOCOLATE_4_LAYER, "chocolate_4", "Prefabs/Items/chocolate_4", 0, ITEM_FAMILY::CHOCOLATE, kDestroyable,
     TARGET_TYPE::CHOCOLATE, "Flying Chocolate", "Prefabs/Items/chocolate_1", "C4", HURT_BY::BESIDE,
     ITEM_TYPE::CHOCOLATE_3_LAYER, BLAST::NONE, "chocolateExplode", "Effects/Chocolate Explosion"},
    {ITEM_TYPE::CHOCOLATE_5_LAYER, "chocolate_5", "Prefabs/Items/chocolate_5", 0, ITEM_FAMILY::CHOCOLATE, kDestroyable,
     TARGET_TYPE::CHOCOLATE, "Flying Chocolate", "Prefabs/Items/chocolate_1", "C5", HURT_BY::BESIDE,
     ITEM_TYPE::CHOCOLATE_4_LAYER, BLAST::NONE, "chocolateExplode", "Effects/Chocolate Explosion"},
    {ITEM_TYPE::CHOCOLATE_6_LAYER, "chocolate_6", "Prefabs/Items/chocolate_6", 0, ITEM_FAMILY::CHOCOLATE, kDestroyable,
     TARGET_TYPE::CHOCOLATE, "Flying Chocolate", "Prefabs/Items/chocolate_1", "C6", HURT_BY::BESIDE,
     ITEM_TYPE::CHOCOLATE_5_LAYER, BLAST::NONE, "chocolateExplode", "Effects/Chocolate Explosion"},
    {ITEM_TYPE::ROCK_CANDY_RANDOM, "generic_rock_candy", "", 0, ITEM_FAMILY::PLACEHOLDER, kPlainPiece | kFalls,
     TARGET_TYPE::NONE, "", "", "k?", HURT_BY::NOTHING, ITEM_TYPE::NONE, BLAST::NONE, "", ""},
    {ITEM_TYPE::ROCK_CANDY_1, "blue_rock_candy", "Prefabs/Items/rock_candy_1", 1, ITEM_FAMILY::ROCK_CANDY, kDestroyable,
     TARGET_TYPE::ROCK_CANDY, "Flying Rock Candy", "Prefabs/Items/rock_candy_generic", "kB", HURT_BY::OWN_COLOR_BESIDE,
     ITEM_TYPE::NONE, BLAST::NONE, "rockCandyExplode", "Effects/Cookie Explosion (Blue)"},
    {ITEM_TYPE::ROCK_CANDY_2, "green_rock_candy", "Prefabs/Items/rock_candy_2", 2, ITEM_FAMILY::ROCK_CANDY,
     kDestroyable, TARGET_TYPE::ROCK_CANDY, "Flying Rock Candy", "Prefabs/Items/rock_candy_generic", "kG",
     HURT_BY::OWN_COLOR_BESIDE, ITEM_TYPE::NONE, BLAST::NONE, "rockCandyExplode", "Effects/Cookie Explosion (Green)"},
    {ITEM_TYPE::ROCK_CANDY_3, "orange_rock_candy", "Prefabs/Items/rock_candy_3", 3, ITEM_FAMILY::ROCK_CANDY,
     kDestroyable, TARGET_TYPE::ROCK_CANDY, "Flying Rock Candy", "Prefabs/Items/rock_candy_generic", "kO",
     HURT_BY::OWN_COLOR_BESIDE, ITEM_TYPE::NONE, BLAST::NONE, "rockCandyExplode", "Effects/Cookie Explosion (Orange)"},
    {ITEM_TYPE::ROCK_CANDY_4, "purple_rock_candy", "Prefabs/Items/rock_candy_4", 4, ITEM_FAMILY::ROCK_CANDY,
     kDestroyable, TARGET_TYPE::ROCK_CANDY, "Flying Rock Candy", "Prefabs/Items/rock_candy_generic", "kP",
     HURT_BY::OWN_COLOR_BESIDE, ITEM_TYPE::NONE, BLAST::NONE, "rockCandyExplode", "Effects/Cookie Explosion (Purple)"},
    {ITEM_TYPE::ROCK_CANDY_5, "red_rock_candy", "Prefabs/Items/rock_candy_5", 5, ITEM_FAMILY::ROCK_CANDY, kDestroyable,
     TARGET_TYPE::ROCK_CANDY, "Flying Rock Candy", "Prefabs/Items/rock_candy_generic", "kR", HURT_BY::OWN_COLOR_BESIDE,
     ITEM_TYPE::NONE, BLAST::NONE, "rockCandyExplode", "Effects/Cookie Explosion (Red)"},
    {ITEM_TYPE::ROCK_CANDY_6, "yellow_rock_candy", "Prefabs/Items/rock_candy_6", 6, ITEM_FAMILY::ROCK_CANDY,
     kDestroyable, TARGET_TYPE::ROCK_CANDY, "Flying Rock Candy", "Prefabs/Items/rock_candy_generic", "kY",
     HURT_BY::OWN_COLOR_BESIDE, ITEM_TYPE::NONE, BLAST::NONE, "rockCandyExplode", "Effects/Cookie Explosion (Yellow)"},
    {ITEM_TYPE::COOKIE_1_X_BREAKER, "blue_x_breaker", "Prefabs/Cookies/blue_x_breaker", 1, ITEM_FAMILY::X_BREAKER,
     kMatchable | kMovable | kDestroyable | kFalls | kHurtsNeighbours | kPeelsWaffle, TARGET_TYPE::X_BREAKER,
     "Flying X Breaker", "Prefabs/Items/generic_x_breaker", "Bx", HURT_BY::DIRECT, ITEM_TYPE::NONE, BLAST::X,
     "colRowBreakerExplode", "Effects/Striped (Blue)"},
    {ITEM_TYPE::COOKIE_2_X_BREAKER, "green_x_breaker", "Prefabs/Cookies/green_x_breaker", 2, ITEM_FAMILY::X_BREAKER,
     kMatchable | kMovable | kDestroyable | kFalls | kHurtsNeighbours | kPeelsWaffle, TARGET_TYPE::X_BREAKER,
     "Flying X Breaker", "Prefabs/Items/generic_x_breaker", "Gx", HURT_BY::DIRECT, ITEM_TYPE::NONE, BLAST::X,
     "colRowBreakerExplode", "Effects/Striped (Green)"},
    {ITEM_TYPE::COOKIE_3_X_BREAKER, "orange_x_breaker", "Prefabs/Cookies/orange_x_breaker", 3, ITEM_FAMILY::X_BREAKER,
     kMatchable | kMovable | kDestroyable | kFalls | kHurtsNeighbours | kPeelsWaffle, TARGET_TYPE::X_BREAKER,
     "Flying X Breaker", "Prefabs/Items/generic_x_breaker", "Ox", HURT_BY::DIRECT, ITEM_TYPE::NONE, BLAST::X,
     "colRowBreakerExplode", "Effects/Striped (Orange)"},
    {ITEM_TYPE::COOKIE_4_X_BREAKER, "purple_x_breaker", "Prefabs/Cookies/purple_x_breaker", 4, ITEM_FAMILY::X_BREAKER,
     kMatchable | kMovable | kDestroyable | kFalls | kHurtsNeighbours | kPeelsWaffle, TARGET_TYPE::X_BREAKER,
     "Flying X Breaker", "Prefabs/Items/generic_x_breaker", "Px", HURT_BY::DIRECT, ITEM_TYPE::NONE, BLAST::X,
     "colRowBreakerExplode", "Effects/Striped (Purple)"},
    {ITEM_TYPE::COOKIE_5_X_BREAKER, "red_x_breaker", "Prefabs/Cookies/red_x_breaker", 5, ITEM_FAMILY::X_BREAKER,
     kMatchable | kMovable | kDestroyable | kFalls | kHurtsNeighbours | kPeelsWaffle, TARGET_TYPE::X_BREAKER,
     "Flying X Breaker", "Prefabs/Items/generic_x_breaker", "Rx", HURT_BY::DIRECT, ITEM_TYPE::NONE, BLAST::X,
     "colRowBreakerExplode", "Effects/Striped (Red)"},
    {ITEM_TYPE::COOKIE_6_X_BREAKER, "yellow_x_breaker", "Prefabs/Cookies/yellow_x_breaker", 6, ITEM_FAMILY::X_BREAKER,
     kMatchable | kMovable | kDestroyable | kFalls | kHurtsNeighbours | kPeelsWaffle, TARGET_TYPE::X_BREAKER,
     "Flying X Breaker", "Prefabs/Items/generic_x_breaker", "Yx", HURT_BY::DIRECT, ITEM_TYPE::NONE, BLAST::X,
     "colRowBreakerExplode", "Effects/Striped (Yellow)"},
    {ITEM_TYPE::COLLECTIBLE_1, "collectible_1", "Prefabs/Items/collectible_1", 1, ITEM_FAMILY::COLLECTIBLE,
     kMovable | kFalls, TARGET_TYPE::COLLECTIBLE, "Flying Collectible", "Prefabs/Items/collectible_1", "$1",
     HURT_BY::NOTHING, ITEM_TYPE::NONE, BLAST::NONE, "collectibleExplode", ""},
    {ITEM_TYPE::COLLECTIBLE_2, "collectible_2", "Prefabs/Items/collectible_2", 2, ITEM_FAMILY::COLLECTIBLE,
     kMovable | kFalls, TARGET_TYPE::COLLECTIBLE, "Flying Collectible", "Prefabs/Items/collectible_2", "$2",
     HURT_BY::NOTHING, ITEM_TYPE::NONE, BLAST::NONE, "collectibleExplode", ""},
    {ITEM_TYPE::COLLECTIBLE_3, "collectible_3", "Prefabs/Items/collectible_3", 3, ITEM_FAMILY::COLLECTIBLE,
     kMovable | kFalls, TARGET_TYPE::COLLECTIBLE, "Flying Collectible", "Prefabs/Items/collectible_3", "$3",
     HURT_BY::NOTHING, ITEM_TYPE::NONE, BLAST::NONE, "collectibleExplode", ""},
    {ITEM_TYPE::COLLECTIBLE_4, "collectible_4", "Prefabs/Items/collectible_4", 4, ITEM_FAMILY::COLLECTIBLE,
     kMovable | kFalls, TARGET_TYPE::COLLECTIBLE, "Flying Collectible", "Prefabs/Items/collectible_4", "$4",
     HURT_BY::NOTHING, ITEM_TYPE::NONE, BLAST::NONE, "collectibleExplode", ""},
    {ITEM_TYPE::COLLECTIBLE_5, "collectible_5", "Prefabs/Items/collectible_5", 5, ITEM_FAMILY::COLLECTIBLE,
     kMovable | kFalls, TARGET_TYPE::COLLECTIBLE, "Flying Collectible", "Prefabs/Items/collectible_5", "$5",
     HURT_BY::NOTHING, ITEM_TYPE::NONE, BLAST::NONE, "collectibleExplode", ""},
    {ITEM_TYPE::COLLECTIBLE_6, "collectible_6", "Prefabs/Items/collectible_6", 6, ITEM_FAMILY::COLLECTIBLE,
     kMovable | kFalls, TARGET_TYPE::COLLECTIBLE, "Flying Collectible", "Prefabs/Items/collectible_6", "$6",
     HURT_BY::NOTHING, ITEM_TYPE::NONE, BLAST::NONE, "collectibleExplode", ""},
    {ITEM_TYPE::COLLECTIBLE_7, "collectible_7", "Prefabs/Items/collectible_7", 7, ITEM_FAMILY::COLLECTIBLE,
     kMovable | kFalls, TARGET_TYPE::COLLECTIBLE, "Flying Collectible", "Prefabs/Items/collectible_7", "$7",
     HURT_BY::NOTHING, ITEM_TYPE::NONE, BLAST::NONE, "collectibleExplode", ""},
    {ITEM_TYPE::COLLECTIBLE_8, "collectible_8", "Prefabs/Items/collectible_8", 8, ITEM_FAMILY::COLLECTIBLE,
     kMovable | kFalls, TARGET_TYPE::COLLECTIBLE, "Flying Collectible", "Prefabs/Items/collectible_8", "$8",
     HURT_BY::NOTHING, ITEM_TYPE::NONE, BLAST::NONE, "collectibleExplode", ""},
    {ITEM_TYPE::COLLECTIBLE_9, "collectible_9", "Prefabs/Items/collectible_9", 9, ITEM_FAMILY::COLLECTIBLE,
     kMovable | kFalls, TARGET_TYPE::COLLECTIBLE, "Flying Collectible", "Prefabs/Items/collectible_9", "$9",
     HURT_BY::NOTHING, ITEM_TYPE::NONE, BLAST::NONE, "collectibleExplode", ""},
    {ITEM_TYPE::COLLECTIBLE_10, "collectible_10", "Prefabs/Items/collectible_10", 10, ITEM_FAMILY::COLLECTIBLE,
     kMovable | kFalls, TARGET_TYPE::COLLECTIBLE, "Flying Collectible", "Prefabs/Items/collectible_10", "$10",
     HURT_BY::NOTHING, ITEM_TYPE::NONE, BLAST::NONE, "collectibleExplode", ""},
    {ITEM_TYPE::COLLECTIBLE_11, "collectible_11", "Prefabs/Items/collectible_11", 11, ITEM_FAMILY::COLLECTIBLE,
     kMovable | kFalls, TARGET_TYPE::COLLECTIBLE, "Flying Collectible", "Prefabs/Items/collectible_11", "$11",
     HURT_BY::NOTHING, ITEM_TYPE::NONE, BLAST::NONE, "collectibleExplode", ""},
    {ITEM_TYPE::COLLECTIBLE_12, "collectible_12", "Prefabs/Items/collectible_12", 12, ITEM_FAMILY::COLLECTIBLE,
     kMovable | kFalls, TARGET_TYPE::COLLECTIBLE, "Flying Collectible", "Prefabs/Items/collectible_12", "$12",
     HURT_BY::NOTHING, ITEM_TYPE::NONE, BLAST::NONE, "collectibleExplode", ""},
    {ITEM_TYPE::COLLECTIBLE_13, "collectible_13", "Prefabs/Items/collectible_13", 13, ITEM_FAMILY::COLLECTIBLE,
     kMovable | kFalls, TARGET_TYPE::COLLECTIBLE, "Flying Collectible", "Prefabs/Items/collectible_13", "$13",
     HURT_BY::NOTHING, ITEM_TYPE::NONE, BLAST::NONE, "collectibleExplode", ""},
    {ITEM_TYPE::COLLECTIBLE_14, "collectible_14", "Prefabs/Items/collectible_14", 14, ITEM_FAMILY::COLLECTIBLE,
     kMovable | kFalls, TARGET_TYPE::COLLECTIBLE, "Flying Collectible", "Prefabs/Items/collectible_14", "$14",
     HURT_BY::NOTHING, ITEM_TYPE::NONE, BLAST::NONE, "collectibleExplode", ""},
    {ITEM_TYPE::COLLECTIBLE_15, "collectible_15", "Prefabs/Items/collectible_15", 15, ITEM_FAMILY::COLLECTIBLE,
     kMovable | kFalls, TARGET_TYPE::COLLECTIBLE, "Flying Collectible", "Prefabs/Items/collectible_15", "$15",
     HURT_BY::NOTHING, ITEM_TYPE::NONE, BLAST::NONE, "collectibleExplode", ""},
    {ITEM_TYPE::COLLECTIBLE_16, "collectible_16", "Prefabs/Items/collectible_16", 16, ITEM_FAMILY::COLLECTIBLE,
     kMovable | kFalls, TARGET_TYPE::COLLECTIBLE, "Flying Collectible", "Prefabs/Items/collectible_16", "$16",
     HURT_BY::NOTHING, ITEM_TYPE::NONE, BLAST::NONE, "collectibleExplode", ""},
    {ITEM_TYPE::COLLECTIBLE_17, "collectible_17", "Prefabs/Items/collectible_17", 17, ITEM_FAMILY::COLLECTIBLE,
     kMovable | kFalls, TARGET_TYPE::COLLECTIBLE, "Flying Collectible", "Prefabs/Items/collectible_17", "$17",
     HURT_BY::NOTHING, ITEM_TYPE::NONE, BLAST::NONE, "collectibleExplode", ""},
    {ITEM_TYPE::COLLECTIBLE_18, "collectible_18", "Prefabs/Items/collectible_18", 18, ITEM_FAMILY::COLLECTIBLE,
     kMovable | kFalls, TARGET_TYPE::COLLECTIBLE, "Flying Collectible", "Prefabs/Items/collectible_18", "$18",
     HURT_BY::NOTHING, ITEM_TYPE::NONE, BLAST::NONE, "collectibleExplode", ""},
    {ITEM_TYPE::COLLECTIBLE_19, "collectible_19", "Prefabs/Items/collectible_19", 19, ITEM_FAMILY::COLLECTIBLE,
     kMovable | kFalls, TARGET_TYPE::COLLECTIBLE, "Flying Collectible", "Prefabs/Items/collectible_19", "$19",
     HURT_BY::NOTHING, ITEM_TYPE::NONE, BLAST::NONE, "collectibleExplode", ""},
    {ITEM_TYPE::COLLECTIBLE_20, "collectible_20", "Prefabs/Items/collectible_20", 20, ITEM_FAMILY::COLLECTIBLE,
     kMovable | kFalls, TARGET_TYPE::COLLECTIBLE, "Flying Collectible", "Prefabs/Items/collectible_20", "$20",
     HURT_BY::NOTHING, ITEM_TYPE::NONE, BLAST::NONE, "collectibleExplode", ""},
});

namespace vocabulary_detail {
// True when row i holds the kind numbered i for each i. Two swapped rows would otherwise compile
// without complaint and give each kind the other's colour, flags and template.
constexpr bool RowsInOrder() {
    for (std::size_t i = 0; i < kItemKinds.size(); ++i)
        if (static_cast<std::size_t>(ToInt(kItemKinds[i].type)) != i) return false;
    return true;
}
// Returned by KindOf for numbers outside the table. It matches the row of NONE except for the
// token, which is empty here and "_" there. As a namespace-scope constant it outlives any caller,
// so KindOf can hand out a reference to it.
inline constexpr ItemKind kUnknownKind{ITEM_TYPE::NONE,   "", "", 0,  ITEM_FAMILY::NONE, kPlainPiece | kFalls,
                                       TARGET_TYPE::NONE, "", "", "", HURT_BY::NOTHING,  ITEM_TYPE::NONE,
                                       BLAST::NONE,       "", ""};
}  // namespace vocabulary_detail
// Expects 73 + 1 = 74 rows. It compares with kLastItemType, not with the enumeration itself: a new
// enumerator without a row still compiles if that constant isn't moved along, and KindOf then
// treats the new kind as unknown.
static_assert(kItemKinds.size() == static_cast<std::size_t>(ToInt(kLastItemType)) + 1, "one row per item kind");
// Together with the size check this makes the stored number a valid index for each kind up to
// kLastItemType, which is what lets KindOf do without a search.
static_assert(vocabulary_detail::RowsInOrder(), "rows in the order of the kinds' stored numbers");
namespace vocabulary_detail {
// A hit leaves a kind of the same family (a thinner chocolate) or nothing; only destroyable kinds
// are reached by hits at all.
constexpr bool HitColumnsSound() {
    // Runs over the whole table during compilation, so a row that breaks one of the two rules
    // stops the build instead of misbehaving in play.
    for (const ItemKind& kind : kItemKinds) {
        // The table is indexed directly because KindOf is only defined further down. An index
        // outside the table can't slip through: reading past the array is an error in constant
        // evaluation.
        const ITEM_TYPE after = kind.hitBecomes;
        // NONE is left out of the comparison because it means an emptied cell; its family would
        // differ from that of any real piece. A chocolate_2 row passes because chocolate_1 is
        // chocolate too.
        if (after != ITEM_TYPE::NONE && kItemKinds[static_cast<std::size_t>(ToInt(after))].family != kind.family)
            return false;
        // The rule works one way only. A kind that hits can reach must carry kDestroyable, but a
        // kind with the flag may still be reached by nothing, as NONE and the placeholders are.
        if (kind.hurtBy != HURT_BY::NOTHING && (kind.flags & kDestroyable) == 0) return false;
    }
    return true;
}
}  // namespace vocabulary_detail
static_assert(vocabulary_detail::HitColumnsSound(), "a hit column disagrees with its kind");

// The row of a kind; a value outside the enumeration reads as an unknown plain piece.
constexpr const ItemKind& KindOf(ITEM_TYPE t) {
    // Because the rows lie in stored-number order, the lookup is a single index. 73 gives the row
    // of COLLECTIBLE_20, while 74 and -1 both give kUnknownKind. The result refers to a constant,
    // so it can be kept for as long as needed, and no caller has to check for a missing row.
    const int v = ToInt(t);
    return v >= 0 && static_cast<std::size_t>(v) < kItemKinds.size() ? kItemKinds[static_cast<std::size_t>(v)]
                                                                     : vocabulary_detail::kUnknownKind;
}
// Goes through KindOf, so a number outside the enumeration yields ITEM_FAMILY::NONE and each
// family predicate below is false for it.
constexpr ITEM_FAMILY FamilyOf(ITEM_TYPE t) { return KindOf(t).family; }
constexpr std::string_view FamilyName(ITEM_FAMILY f) {
    // A negative value turns into a very large unsigned number here, so the single comparison on
    // the next line rejects values on both sides of the range.
    const auto v = static_cast<std::size_t>(f);
    return v < kFamilyNames.size() ? kFamilyNames[v] : std::string_view{};
}

// How many hits an item of the kind takes before its cell empties (a three-layer chocolate:
// three); 0 for kinds play never destroys.
constexpr int HitsToClear(ITEM_TYPE t) {
    // Follows the hitBecomes chain and counts its steps. For chocolate_3 the kinds visited are 3,
    // 2 and 1 layers, so the result is 3; a cookie gives 1. A collectible fails the loop condition
    // at once and gives 0, as do NONE and the placeholders.
    int hits = 0;
    // The bound on hits ends the walk if two rows ever named each other in hitBecomes; without it
    // such a cycle would never finish. Correct chains are far shorter than the table and don't
    // come near it.
    for (ITEM_TYPE k = t; KindOf(k).hurtBy != HURT_BY::NOTHING && hits <= static_cast<int>(kItemKinds.size());
         k = KindOf(k).hitBecomes) {
        ++hits;
        // Stops on the hit that empties the cell, after that hit has been counted. Stepping on to
        // NONE would also end the loop, since its row can't be hurt, so the count doesn't depend
        // on this exit.
        if (KindOf(k).hitBecomes == ITEM_TYPE::NONE) break;
    }
    return hits;
}

// ---- The target types: one row per type ---------------------------------------------------------

struct TargetKind {
    // Must equal the row's position, as in the item table; TargetKindOf indexes by it.
    TARGET_TYPE type;
    std::string_view name;  // as the level project's "TargetType" list and the tools spell it
    // Targets of one colour (a cookie colour, a collectible number) take it from 1 to `colors`;
    // `colorWord` names it in a level fault. 0: the type has no colour.
    int colors;
    // Filled in only for the two coloured types, cookie and collectible; the other rows leave it
    // empty along with colors at 0.
    std::string_view colorWord;
    // The target panel's picture; empty: the template of the first kind counting for the type
    // (of the target's colour, for a coloured type).
    std::string_view picture;
    float panelScale;  // the picture's scale on the panel; 0 keeps the template's
};

// Rows with an empty picture borrow one from the item table: rainbow takes the rainbow's template,
// and chocolate takes chocolate_1 because that is the first kind counting for it. Cookie and
// collectible leave it empty because their picture depends on the colour. The limits 6 and 20 also
// bound the colours TargetPicture accepts.
inline constexpr auto kTargetKinds = std::to_array<TargetKind>({
    {TARGET_TYPE::NONE, "none", 0, "", "", 0},
    {TARGET_TYPE::SCORE, "score", 0, "", "", 0},
    {TARGET_TYPE::COOKIE, "cookie", kColorCount, "a cookie colour", "", 1},
    {TARGET_TYPE::MARSHMALLOW, "marshmallow", 0, "", "", 1},
    {TARGET_TYPE::WAFFLE, "waffle", 0, "", "Prefabs/Items/waffle_1", 0.75f},
    {TARGET_TYPE::COLLECTIBLE, "collectible", 20, "a collectible number", "", 1},
    {TARGET_TYPE::COLUMN_ROW_BREAKER, "column or row breaker", 0, "", "Prefabs/Items/column_row_breaker", 0},
    {TARGET_TYPE::BOMB_BREAKER, "bomb breaker", 0, "", "Prefabs/Items/generic_bomb_breaker", 0},
    {TARGET_TYPE::X_BREAKER, "x breaker", 0, "", "Prefabs/Items/generic_x_breaker", 0},
    {TARGET_TYPE::CAGE, "cage", 0, "", "Prefabs/Items/cage_1", 0.75f},
    {TARGET_TYPE::RAINBOW, "rainbow", 0, "", "", 0},
    {TARGET_TYPE::GINGERBREAD, "gingerbread", 0, "", "Prefabs/Items/gingerbread_generic", 0},
    {TARGET_TYPE::CHOCOLATE, "chocolate", 0, "", "", 0},
    {TARGET_TYPE::ROCK_CANDY, "rock candy", 0, "", "Prefabs/Items/rock_candy_generic", 0},
});

namespace vocabulary_detail {
// The same test as RowsInOrder, for the target table: a misplaced row would give a target another
// type's name, colour range and picture.
constexpr bool TargetRowsInOrder() {
    for (std::size_t i = 0; i < kTargetKinds.size(); ++i)
        if (static_cast<std::size_t>(ToInt(kTargetKinds[i].type)) != i) return false;
    return true;
}
// Stands in for unknown numbers. Its name is empty, while the real NONE row is called "none", so
// the two can be told apart in a message.
inline constexpr TargetKind kUnknownTarget{TARGET_TYPE::NONE, "", 0, "", "", 0};
}  // namespace vocabulary_detail
// Expects 13 + 1 = 14 rows. A new target type takes part in this check, and is accepted by
// TargetTypeOf, only once kLastTargetType has been moved along.
static_assert(kTargetKinds.size() == static_cast<std::size_t>(ToInt(kLastTargetType)) + 1, "one row per target type");
static_assert(vocabulary_detail::TargetRowsInOrder(), "target rows in the order of their stored numbers");

namespace vocabulary_detail {
// Declared here but defined after TargetPicture, which it calls. A constexpr function can't be
// evaluated at compile time before its definition, so the assertion using it has to come later
// still.
constexpr bool EveryTargetHasAPicture();
}  // namespace vocabulary_detail

// The row of a target type; a value outside the enumeration reads as a nameless type.
constexpr const TargetKind& TargetKindOf(TARGET_TYPE t) {
    // The same indexed lookup as KindOf: 13 gives the rock candy row, while 14 and -1 give
    // kUnknownTarget, whose colors of 0 and empty picture let callers go on without a special
    // case.
    const int v = ToInt(t);
    return v >= 0 && static_cast<std::size_t>(v) < kTargetKinds.size() ? kTargetKinds[static_cast<std::size_t>(v)]
                                                                       : vocabulary_detail::kUnknownTarget;
}
// The stored number read from a level file: a known type, else NONE.
constexpr TARGET_TYPE TargetTypeOf(int v) {
    // The upper limit follows kLastTargetType, so 13 is accepted while 14 and negative numbers
    // become NONE. Unlike a bare cast, the result always has a row of its own in kTargetKinds.
    return v >= 1 && v <= ToInt(kLastTargetType) ? static_cast<TARGET_TYPE>(v) : TARGET_TYPE::NONE;
}
// The panel's picture of a target of type `t` and colour `color`; empty when there is none (a
// colour out of range, or a type no kind counts for).
constexpr std::string_view TargetPicture(TARGET_TYPE t, int color) {
    // Tries three sources in order: the type's own picture, then the template of a matching item
    // kind, then nothing. The views returned point at the tables' literals, so they don't expire.
    const TargetKind& target = TargetKindOf(t);
    // Comes before the colour test, so a type with its own picture ignores the colour passed in: a
    // cage target gives cage_1 for any number.
    if (!target.picture.empty()) return target.picture;
    // Applies to coloured types only. Cookie colour 7 or collectible 21 ends here with an empty
    // view; for types without colours the argument is ignored.
    if (target.colors > 0 && (color < 1 || color > target.colors)) return {};
    // The first match in table order wins. For COOKIE with colour 3 the search stops at COOKIE_3
    // and gives "Prefabs/Cookies/orange"; the orange breakers count for other targets and don't
    // compete. The test for an empty template matters for TARGET_TYPE::NONE, which the
    // placeholders count for without having a template.
    for (const ItemKind& kind : kItemKinds)
        if (kind.target == t && !kind.templatePath.empty() && (target.colors == 0 || kind.color == color))
            return kind.templatePath;
    // Reached for SCORE, for NONE and for numbers outside the enumeration. The caller must be
    // ready for an empty path.
    return {};
}

namespace vocabulary_detail {
// A target the panel can show has a picture: its own, or a kind's that counts for it.
constexpr bool EveryTargetHasAPicture() {
    // Asks TargetPicture with colour 1, which is in range for both coloured types and ignored by
    // the rest. NONE and SCORE are skipped because neither has a picture.
    for (const TargetKind& target : kTargetKinds)
        if (target.type != TARGET_TYPE::NONE && target.type != TARGET_TYPE::SCORE &&
            TargetPicture(target.type, 1).empty())
            return false;
    return true;
}
}  // namespace vocabulary_detail
// A new target type with neither a picture of its own nor an item kind counting for it stops the
// build here, instead of leaving an empty picture path to be met at run time.
static_assert(vocabulary_detail::EveryTargetHasAPicture(), "a target type without a picture for its panel");

// ---- Predicates on a kind ----------------------------------------------------------------

constexpr bool IsCookie(ITEM_TYPE t) { return FamilyOf(t) == ITEM_FAMILY::COOKIE; }
constexpr bool IsCollectible(ITEM_TYPE t) { return FamilyOf(t) == ITEM_FAMILY::COLLECTIBLE; }
// False for GINGERBREAD_RANDOM, whose family is PLACEHOLDER. Code that inspects a level before the
// random kinds are replaced has to test for that value separately.
constexpr bool IsGingerbread(ITEM_TYPE t) { return FamilyOf(t) == ITEM_FAMILY::GINGERBREAD; }
constexpr bool IsMarshmallow(ITEM_TYPE t) { return FamilyOf(t) == ITEM_FAMILY::MARSHMALLOW; }
// True for all six thicknesses. The number of layers left isn't part of this answer; HitsToClear
// gives it.
constexpr bool IsChocolate(ITEM_TYPE t) { return FamilyOf(t) == ITEM_FAMILY::CHOCOLATE; }
// False for ROCK_CANDY_RANDOM, for the same reason as the random gingerbread.
constexpr bool IsRockCandy(ITEM_TYPE t) { return FamilyOf(t) == ITEM_FAMILY::ROCK_CANDY; }

// Cookies, breakers and coloured gingerbread can match. Rainbow, marshmallow, chocolate, rock
// candy and collectibles can't. NONE, the placeholders and unknown numbers answer true because
// they read as plain pieces, so a caller must rule out an empty kind itself.
constexpr bool Matchable(ITEM_TYPE t) { return (KindOf(t).flags & kMatchable) != 0; }
// Within the table only the collectibles answer false. NONE answers true, so this is no test for
// whether a cell holds something.
constexpr bool Destroyable(ITEM_TYPE t) { return (KindOf(t).flags & kDestroyable) != 0; }

// The kind half of Item::Movable: chocolate and coloured rock candy never move; the cage check
// needs the node and lives on Item.
constexpr bool MovableKind(ITEM_TYPE t) { return (KindOf(t).flags & kMovable) != 0; }

namespace vocabulary_detail {
// Usable in constant expressions, which GetColRowBreaker needs to stay constexpr; the standard
// library's floating-point version is constexpr only from C++23.
constexpr float Abs(float x) { return x < 0 ? -x : x; }
}  // namespace vocabulary_detail

// These four tests ask for the family and not for a number range, so they hold for each colour,
// and for X breakers too although those are numbered far from the others.
constexpr bool IsColumnBreaker(ITEM_TYPE check) { return FamilyOf(check) == ITEM_FAMILY::COLUMN_BREAKER; }
constexpr bool IsRowBreaker(ITEM_TYPE check) { return FamilyOf(check) == ITEM_FAMILY::ROW_BREAKER; }
constexpr bool IsBombBreaker(ITEM_TYPE check) { return FamilyOf(check) == ITEM_FAMILY::BOMB_BREAKER; }
constexpr bool IsXBreaker(ITEM_TYPE check) { return FamilyOf(check) == ITEM_FAMILY::X_BREAKER; }
// The rainbow cookie is not a breaker here.
constexpr bool IsBreaker(ITEM_TYPE check) {
    // The four families tested here are also the ones with a blast area in the item table. A new
    // breaker family has to be added to this list, or CookieColor would give 0 for its kinds.
    return IsColumnBreaker(check) || IsRowBreaker(check) || IsBombBreaker(check) || IsXBreaker(check);
}

// ---- Colour conversions: defined only for the cookie family (3..26 and 48..53) -----------------

// The colour of a cookie-family kind; 0 for every other value.
constexpr int CookieColor(ITEM_TYPE check) { return IsCookie(check) || IsBreaker(check) ? KindOf(check).color : 0; }
constexpr ITEM_TYPE CookieOfColor(int color) {
    // Gives the first number of the colour's block: 4 * 1 - 1 = 3 is COOKIE_1 and 4 * 6 - 1 = 23
    // is COOKIE_6. Without the range test colour 7 would give 27, which is a marshmallow.
    return color >= 1 && color <= kColorCount ? ItemType(4 * color - 1) : ITEM_TYPE::NONE;
}

// Reduces a breaker to the plain cookie of its colour by going through the colour number.
// COOKIE_3_BOMB_BREAKER (14) has colour 3, and 4 * 3 - 1 = 11 is COOKIE_3. A plain cookie maps to
// itself. Anything else has colour 0, which CookieOfColor turns into NONE.
constexpr ITEM_TYPE GetCookie(ITEM_TYPE check) { return CookieOfColor(CookieColor(check)); }
constexpr ITEM_TYPE GetColumnBreaker(ITEM_TYPE check) {
    // The source may be a plain cookie or a breaker of any sort, since only its colour is used. A
    // row breaker can thus be turned into a column breaker of the same colour.
    const int c = CookieColor(check);
    // One past the plain cookie: colour 2 gives 8, COOKIE_2_COLUMN_BREAKER.
    return c ? ItemType(4 * c) : ITEM_TYPE::NONE;
}
constexpr ITEM_TYPE GetRowBreaker(ITEM_TYPE check) {
    const int c = CookieColor(check);
    // Colour 2 gives 9, COOKIE_2_ROW_BREAKER. The test for 0 is essential here: the formula alone
    // would turn a piece without a cookie colour into 1, the random placeholder.
    return c ? ItemType(4 * c + 1) : ITEM_TYPE::NONE;
}
constexpr ITEM_TYPE GetBombBreaker(ITEM_TYPE check) {
    const int c = CookieColor(check);
    // Colour 2 gives 10, COOKIE_2_BOMB_BREAKER. Without the test for 0, a marshmallow would come
    // out as 2, the rainbow.
    return c ? ItemType(4 * c + 2) : ITEM_TYPE::NONE;
}
constexpr ITEM_TYPE GetXBreaker(ITEM_TYPE check) {
    const int c = CookieColor(check);
    // X breakers are numbered one per colour, so the step is 1 and not 4: colour 2 gives 49. An
    // unchecked 0 would give 47, the yellow rock candy.
    return c ? ItemType(47 + c) : ITEM_TYPE::NONE;
}
// A mostly horizontal drag makes a row breaker; a tie makes a column breaker.
constexpr ITEM_TYPE GetColRowBreaker(ITEM_TYPE check, Vector3 direction) {
    // Only the sizes of x and y count; their signs and z are ignored. A drag of (3, -2) gives a
    // row breaker, (2, 2) a column breaker, and a zero vector counts as a tie and gives a column
    // breaker as well. A kind without a cookie colour gives NONE either way.
    return vocabulary_detail::Abs(direction.x) > vocabulary_detail::Abs(direction.y) ? GetRowBreaker(check)
                                                                                     : GetColumnBreaker(check);
}

constexpr ITEM_TYPE GingerbreadOfColor(int color) {
    // Colour 1 gives 29 and colour 6 gives 34. The limits matter on both sides: 0 would give the
    // random placeholder 28, and 7 would give 35, a chocolate.
    return color >= 1 && color <= kColorCount ? ItemType(28 + color) : ITEM_TYPE::NONE;
}
constexpr ITEM_TYPE RockCandyOfColor(int color) {
    // Colour 1 gives 42 and colour 6 gives 47. Unchecked, 0 would give the placeholder 41 and 7
    // would run on into the X breakers at 48.
    return color >= 1 && color <= kColorCount ? ItemType(41 + color) : ITEM_TYPE::NONE;
}
// Chocolate with 1..6 layers; NONE outside.
constexpr ITEM_TYPE ChocolateOfLayers(int layers) {
    // Three layers give 37, CHOCOLATE_3_LAYER. Zero layers give NONE, which fits a chocolate that
    // has been cleared; unchecked, it would give 34, a gingerbread.
    return layers >= 1 && layers <= 6 ? ItemType(34 + layers) : ITEM_TYPE::NONE;
}
// Number 1 gives 54 and number 20 gives 73, the last kind. Unchecked, 0 would give the yellow X
// breaker at 53 and 21 would give 74, which has no row.
constexpr ITEM_TYPE CollectibleOfNumber(int n) { return n >= 1 && n <= 20 ? ItemType(53 + n) : ITEM_TYPE::NONE; }

namespace vocabulary_detail {
// The conversions count along the stored numbers; this proves them against the table.
constexpr bool ConversionsAgreeWithTable() {
    // Each conversion is tried for each colour and its result looked up in the table, where both
    // family and colour must fit. If a kind is ever renumbered, the formulas above no longer agree
    // with the rows and the build stops.
    for (int c = 1; c <= kColorCount; ++c) {
        // The breaker conversions below all start from this plain cookie, so the loop proves the
        // step from cookie to breaker; the opposite step, from a breaker back through GetCookie,
        // isn't tried.
        const ITEM_TYPE cookie = CookieOfColor(c);
        // Comes first because the later tests rely on it: a wrong cookie would make the breaker
        // tests fail for a misleading reason.
        if (!IsCookie(cookie) || KindOf(cookie).color != c) return false;
        if (!IsColumnBreaker(GetColumnBreaker(cookie)) || CookieColor(GetColumnBreaker(cookie)) != c) return false;
        if (!IsRowBreaker(GetRowBreaker(cookie)) || CookieColor(GetRowBreaker(cookie)) != c) return false;
        if (!IsBombBreaker(GetBombBreaker(cookie)) || CookieColor(GetBombBreaker(cookie)) != c) return false;
        if (!IsXBreaker(GetXBreaker(cookie)) || CookieColor(GetXBreaker(cookie)) != c) return false;
        // Reads the color column directly, because CookieColor gives 0 for gingerbread and rock
        // candy and the comparison would never hold.
        if (!IsGingerbread(GingerbreadOfColor(c)) || KindOf(GingerbreadOfColor(c)).color != c) return false;
        if (!IsRockCandy(RockCandyOfColor(c)) || KindOf(RockCandyOfColor(c)).color != c) return false;
    }
    // Only the family can be compared here: chocolate rows have colour 0, so the table has no
    // column that holds the number of layers.
    for (int n = 1; n <= 6; ++n)
        if (!IsChocolate(ChocolateOfLayers(n))) return false;
    // For collectibles the color column holds the number itself, so this also proves that
    // collectible n is the n-th of the group and not just a member of it.
    for (int n = 1; n <= 20; ++n)
        if (!IsCollectible(CollectibleOfNumber(n)) || KindOf(CollectibleOfNumber(n)).color != n) return false;
    return true;
}
}  // namespace vocabulary_detail
// Guards the formulas, which know nothing of the table: the numbers 4, 28, 34, 41, 47 and 53 in
// them are correct only for the present numbering of ITEM_TYPE.
static_assert(vocabulary_detail::ConversionsAgreeWithTable(), "a conversion disagrees with the kind table");

// ---- Level-file tile names ---------------------------------------------------------------------

inline constexpr std::array<std::string_view, 4> kTileNames = {"none_tile", "pass_through_tile", "light_tile",
                                                               "dark_tile"};
// The position is the WAFFLE_TYPE value. Unlike kTileNames, which spells its zero as "none_tile",
// this list and the cage list leave zero empty.
inline constexpr std::array<std::string_view, 4> kWaffleNames = {"", "waffle_1", "waffle_2", "waffle_3"};
// No assertion ties the length of these name lists to their enumerations, so a new value needs its
// name added by hand at the same position.
inline constexpr std::array<std::string_view, 2> kCageNames = {"", "cage_1"};

namespace vocabulary_detail {
// Searches a name list and gives the position, which the callers cast straight to their
// enumeration. N comes from the array, so one function serves lists of different lengths.
template <std::size_t N>
constexpr std::int32_t IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    // An empty name means "nothing here" in each of the lists, including the tile list, where no
    // entry is empty.
    if (name.empty()) return 0;
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<std::int32_t>(i);
    // An unknown name gives the same 0 as an empty one, so a misspelt tile or waffle loads as NONE
    // without any sign of an error. A caller that wants to report it has to compare the name
    // itself.
    return 0;
}
// The inverse of IndexOf for names in the list: "waffle_2" gives 2, and 2 gives "waffle_2" again.
template <std::size_t N>
constexpr std::string_view NameAt(const std::array<std::string_view, N>& names, std::int32_t v) {
    // Numbers outside the list give an empty view, so a bad stored value can be printed or written
    // without reading past the array.
    return v >= 0 && static_cast<std::size_t>(v) < N ? names[static_cast<std::size_t>(v)] : std::string_view{};
}
}  // namespace vocabulary_detail

// Name → kind as level files spell it; an unknown name gives NONE.
constexpr ITEM_TYPE ItemTypeFromName(std::string_view name) {
    // The row of NONE has an empty name too, so the loop would reach the same answer; this states
    // the rule openly and doesn't depend on that row.
    if (name.empty()) return ITEM_TYPE::NONE;
    // A search from the top of the table comparing whole names, so "blue" finds the cookie and
    // doesn't match "blue_row_breaker". The random spellings such as "random_item" are found as
    // well and give their placeholder kinds.
    for (const ItemKind& kind : kItemKinds)
        if (kind.name == name) return kind.type;
    // The result is the same as for an empty name. To tell a misspelling from an empty cell, check
    // whether the name was empty before calling.
    return ITEM_TYPE::NONE;
}
constexpr TILE_TYPE TileTypeFromName(std::string_view name) {
    // The cast is valid because IndexOf gives only positions within the list, 0 to 3 here, and
    // each of them is an enumerator of TILE_TYPE.
    return static_cast<TILE_TYPE>(vocabulary_detail::IndexOf(kTileNames, name));
}
constexpr WAFFLE_TYPE WaffleTypeFromName(std::string_view name) {
    return static_cast<WAFFLE_TYPE>(vocabulary_detail::IndexOf(kWaffleNames, name));
}
constexpr CAGE_TYPE CageTypeFromName(std::string_view name) {
    return static_cast<CAGE_TYPE>(vocabulary_detail::IndexOf(kCageNames, name));
}

// Kind → level-file name; empty for NONE and values outside the enumeration.
constexpr std::string_view ItemName(ITEM_TYPE t) { return KindOf(t).name; }
// NONE gives "none_tile" and not an empty view, so testing the name for emptiness doesn't detect a
// missing tile; only numbers outside the enumeration come back empty.
constexpr std::string_view TileName(TILE_TYPE t) { return vocabulary_detail::NameAt(kTileNames, ToInt(t)); }
// NONE and numbers outside the enumeration both come back empty, and WaffleTypeFromName turns that
// empty name into NONE again. Writing and rereading a bad value therefore ends in NONE.
constexpr std::string_view WaffleName(WAFFLE_TYPE t) { return vocabulary_detail::NameAt(kWaffleNames, ToInt(t)); }
// Behaves like WaffleName: only CAGE_1 has a spelling.
constexpr std::string_view CageName(CAGE_TYPE t) { return vocabulary_detail::NameAt(kCageNames, ToInt(t)); }

}  // namespace crumble
