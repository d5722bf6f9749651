// Every catalogue path, exactly, and the mapping from item kinds to their templates.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "config/Configure.h"

namespace crumble {
namespace {

using C = Configure;

// The expected paths are written out in full instead of being built from a number or colour, so
// the test shares no logic with the functions it checks. A renamed folder, a changed capital or a
// lost space in an effect name such as "Effects/Cookie Explosion (Blue)" shows up as a mismatch.
// The functions are called on the class itself, so no Configure component, engine or asset root
// has to be set up first. Only the text is compared; whether an asset exists at the path is not
// looked at here.
TEST(Catalogue, EveryEntryIsExact) {
    // Left is what the catalogue returns, right is the wanted text. Colour numbers keep one order
    // across cookies, breakers and their effects: 1 blue, 2 green, 3 orange, 4 purple, 5 red, 6
    // yellow. So Cookie3RowBreaker ends in orange_row_breaker and BreakerExplosion3 names the
    // orange explosion. The four tile border entries end in a slash because they are prefixes, not
    // whole paths. Cake appends its argument to such a prefix, which is why an empty name gives
    // just "Cakes/". StarGold and ProgressGoldStar share one path on purpose of the table, so two
    // equal right-hand sides are not a copying slip.
    const std::vector<std::pair<std::string, std::string>> table = {
        {C::NodeTemplate(), "Prefabs/PlayScene/Node"},
        {C::LightTileTemplate(), "Prefabs/PlayScene/TileLayer/LightTile"},
        {C::DarkTileTemplate(), "Prefabs/PlayScene/TileLayer/DarkTile"},
        {C::NoneTileTemplate(), "Prefabs/PlayScene/TileLayer/NoneTile"},
        {C::TileBorderTop(), "Prefabs/PlayScene/TileLayer/Top/"},
        {C::TileBorderBottom(), "Prefabs/PlayScene/TileLayer/Bottom/"},
        {C::TileBorderLeft(), "Prefabs/PlayScene/TileLayer/Left/"},
        {C::TileBorderRight(), "Prefabs/PlayScene/TileLayer/Right/"},
        {C::Cookie1(), "Prefabs/Cookies/blue"},
        {C::Cookie2(), "Prefabs/Cookies/green"},
        {C::Cookie3(), "Prefabs/Cookies/orange"},
        {C::Cookie4(), "Prefabs/Cookies/purple"},
        {C::Cookie5(), "Prefabs/Cookies/red"},
        {C::Cookie6(), "Prefabs/Cookies/yellow"},
        {C::Cookie1ColumnBreaker(), "Prefabs/Cookies/blue_column_breaker"},
        {C::Cookie2ColumnBreaker(), "Prefabs/Cookies/green_column_breaker"},
        {C::Cookie3ColumnBreaker(), "Prefabs/Cookies/orange_column_breaker"},
        {C::Cookie4ColumnBreaker(), "Prefabs/Cookies/purple_column_breaker"},
        {C::Cookie5ColumnBreaker(), "Prefabs/Cookies/red_column_breaker"},
        {C::Cookie6ColumnBreaker(), "Prefabs/Cookies/yellow_column_breaker"},
        {C::Cookie1RowBreaker(), "Prefabs/Cookies/blue_row_breaker"},
        {C::Cookie2RowBreaker(), "Prefabs/Cookies/green_row_breaker"},
        {C::Cookie3RowBreaker(), "Prefabs/Cookies/orange_row_breaker"},
        {C::Cookie4RowBreaker(), "Prefabs/Cookies/purple_row_breaker"},
        {C::Cookie5RowBreaker(), "Prefabs/Cookies/red_row_breaker"},
        {C::Cookie6RowBreaker(), "Prefabs/Cookies/yellow_row_breaker"},
        {C::Cookie1BombBreaker(), "Prefabs/Cookies/blue_bomb_breaker"},
        {C::Cookie2BombBreaker(), "Prefabs/Cookies/green_bomb_breaker"},
        {C::Cookie3BombBreaker(), "Prefabs/Cookies/orange_bomb_breaker"},
        {C::Cookie4BombBreaker(), "Prefabs/Cookies/purple_bomb_breaker"},
        {C::Cookie5BombBreaker(), "Prefabs/Cookies/red_bomb_breaker"},
        {C::Cookie6BombBreaker(), "Prefabs/Cookies/yellow_bomb_breaker"},
        {C::Cookie1XBreaker(), "Prefabs/Cookies/blue_x_breaker"},
        {C::Cookie2XBreaker(), "Prefabs/Cookies/green_x_breaker"},
        {C::Cookie3XBreaker(), "Prefabs/Cookies/orange_x_breaker"},
        {C::Cookie4XBreaker(), "Prefabs/Cookies/purple_x_breaker"},
        {C::Cookie5XBreaker(), "Prefabs/Cookies/red_x_breaker"},
        {C::Cookie6XBreaker(), "Prefabs/Cookies/yellow_x_breaker"},
        {C::CookieRainbow(), "Prefabs/Cookies/rainbow"},
        {C::Marshmallow(), "Prefabs/Items/marshmallow"},
        {C::Gingerbread1(), "Prefabs/Items/gingerbread_1"},
        {C::Gingerbread2(), "Prefabs/Items/gingerbread_2"},
        {C::Gingerbread3(), "Prefabs/Items/gingerbread_3"},
        {C::Gingerbread4(), "Prefabs/Items/gingerbread_4"},
        {C::Gingerbread5(), "Prefabs/Items/gingerbread_5"},
        {C::Gingerbread6(), "Prefabs/Items/gingerbread_6"},
        {C::GingerbreadGeneric(), "Prefabs/Items/gingerbread_generic"},
        {C::Chocolate1(), "Prefabs/Items/chocolate_1"},
        {C::Chocolate2(), "Prefabs/Items/chocolate_2"},
        {C::Chocolate3(), "Prefabs/Items/chocolate_3"},
        {C::Chocolate4(), "Prefabs/Items/chocolate_4"},
        {C::Chocolate5(), "Prefabs/Items/chocolate_5"},
        {C::Chocolate6(), "Prefabs/Items/chocolate_6"},
        {C::RockCandy1(), "Prefabs/Items/rock_candy_1"},
        {C::RockCandy2(), "Prefabs/Items/rock_candy_2"},
        {C::RockCandy3(), "Prefabs/Items/rock_candy_3"},
        {C::RockCandy4(), "Prefabs/Items/rock_candy_4"},
        {C::RockCandy5(), "Prefabs/Items/rock_candy_5"},
        {C::RockCandy6(), "Prefabs/Items/rock_candy_6"},
        {C::RockCandyGeneric(), "Prefabs/Items/rock_candy_generic"},
        {C::Collectible1(), "Prefabs/Items/collectible_1"},
        {C::Collectible2(), "Prefabs/Items/collectible_2"},
        {C::Collectible3(), "Prefabs/Items/collectible_3"},
        {C::Collectible4(), "Prefabs/Items/collectible_4"},
        {C::Collectible5(), "Prefabs/Items/collectible_5"},
        {C::Collectible6(), "Prefabs/Items/collectible_6"},
        {C::Collectible7(), "Prefabs/Items/collectible_7"},
        {C::Collectible8(), "Prefabs/Items/collectible_8"},
        {C::Collectible9(), "Prefabs/Items/collectible_9"},
        {C::Collectible10(), "Prefabs/Items/collectible_10"},
        {C::Collectible11(), "Prefabs/Items/collectible_11"},
        {C::Collectible12(), "Prefabs/Items/collectible_12"},
        {C::Collectible13(), "Prefabs/Items/collectible_13"},
        {C::Collectible14(), "Prefabs/Items/collectible_14"},
        {C::Collectible15(), "Prefabs/Items/collectible_15"},
        {C::Collectible16(), "Prefabs/Items/collectible_16"},
        {C::Collectible17(), "Prefabs/Items/collectible_17"},
        {C::Collectible18(), "Prefabs/Items/collectible_18"},
        {C::Collectible19(), "Prefabs/Items/collectible_19"},
        {C::Collectible20(), "Prefabs/Items/collectible_20"},
        {C::CollectibleBox(), "Prefabs/Items/collectible_box"},
        {C::ColumnRowBreaker(), "Prefabs/Items/column_row_breaker"},
        {C::GenericBombBreaker(), "Prefabs/Items/generic_bomb_breaker"},
        {C::GenericXBreaker(), "Prefabs/Items/generic_x_breaker"},
        {C::Waffle1(), "Prefabs/Items/waffle_1"},
        {C::Waffle2(), "Prefabs/Items/waffle_2"},
        {C::Waffle3(), "Prefabs/Items/waffle_3"},
        {C::Cage1(), "Prefabs/Items/cage_1"},
        {C::BlueCookieExplosion(), "Effects/Cookie Explosion (Blue)"},
        {C::GreenCookieExplosion(), "Effects/Cookie Explosion (Green)"},
        {C::OrangeCookieExplosion(), "Effects/Cookie Explosion (Orange)"},
        {C::PurpleCookieExplosion(), "Effects/Cookie Explosion (Purple)"},
        {C::RedCookieExplosion(), "Effects/Cookie Explosion (Red)"},
        {C::YellowCookieExplosion(), "Effects/Cookie Explosion (Yellow)"},
        {C::BreakerExplosion1(), "Effects/Explosion (Blue)"},
        {C::BreakerExplosion2(), "Effects/Explosion (Green)"},
        {C::BreakerExplosion3(), "Effects/Explosion (Orange)"},
        {C::BreakerExplosion4(), "Effects/Explosion (Purple)"},
        {C::BreakerExplosion5(), "Effects/Explosion (Red)"},
        {C::BreakerExplosion6(), "Effects/Explosion (Yellow)"},
        {C::ColRowBreaker1(), "Effects/Striped (Blue)"},
        {C::ColRowBreaker2(), "Effects/Striped (Green)"},
        {C::ColRowBreaker3(), "Effects/Striped (Orange)"},
        {C::ColRowBreaker4(), "Effects/Striped (Purple)"},
        {C::ColRowBreaker5(), "Effects/Striped (Red)"},
        {C::ColRowBreaker6(), "Effects/Striped (Yellow)"},
        {C::RainbowExplosion(), "Effects/Rainbow"},
        {C::RingExplosion(), "Effects/Moves Ring"},
        {C::MarshmallowExplosion(), "Effects/Marshmallow Explosion"},
        {C::ChocolateExplosion(), "Effects/Chocolate Explosion"},
        {C::BoosterActive(), "Effects/Booster Active"},
        {C::StarExplode(), "Effects/StarExplode"},
        {C::ColumnBreakerAnimation1(), "StripeAnim/StripeAnim1"},
        {C::ColumnBreakerAnimation2(), "StripeAnim/StripeAnim2"},
        {C::ColumnBreakerAnimation3(), "StripeAnim/StripeAnim3"},
        {C::ColumnBreakerAnimation4(), "StripeAnim/StripeAnim4"},
        {C::ColumnBreakerAnimation5(), "StripeAnim/StripeAnim5"},
        {C::ColumnBreakerAnimation6(), "StripeAnim/StripeAnim6"},
        {C::BigColumnBreakerAnimation1(), "StripeAnim/BigStripeAnim1"},
        {C::BigColumnBreakerAnimation2(), "StripeAnim/BigStripeAnim2"},
        {C::BigColumnBreakerAnimation3(), "StripeAnim/BigStripeAnim3"},
        {C::BigColumnBreakerAnimation4(), "StripeAnim/BigStripeAnim4"},
        {C::BigColumnBreakerAnimation5(), "StripeAnim/BigStripeAnim5"},
        {C::BigColumnBreakerAnimation6(), "StripeAnim/BigStripeAnim6"},
        {C::StarGold(), "Prefabs/PlayScene/UI/StarGold"},
        {C::ProgressGoldStar(), "Prefabs/PlayScene/UI/StarGold"},
        {C::Mask(), "Prefabs/PlayScene/Mask"},
        {C::LoadingImage(), "Prefabs/MapScene/Loading Image"},
        {C::Cake(""), "Cakes/"},
        {C::Cake("cake_3_2"), "Cakes/cake_3_2"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports each wrong path. The
    // failures all carry this same source position, and the two printed strings are what tells the
    // rows apart. The table's length is not checked, so a new path function is covered only once a
    // row for it is added above.
    for (const auto& [got, want] : table) EXPECT_EQ(got, want);
}

// For tutorial steps the file name equals the function name, so the rows hold only that name and
// the common folder is added in the loop. Level10BeginStep1, for example, must give
// "Prefabs/PlayScene/Help/Level10BeginStep1". The word Begin is part of the name for levels 10, 20
// and 23 and has to stay in both places.
TEST(Catalogue, TutorialStepsAreNamedLikeTheirFiles) {
    // The level numbers have gaps, with no row for 8 or 11 for instance, so the names cannot be
    // produced by a simple count and are listed one by one. The right side can be a plain pointer
    // because string literals live as long as the program, while the left side owns its text.
    const std::vector<std::pair<std::string, const char*>> steps = {
        {C::Level1Step1(), "Level1Step1"},
        {C::Level1Step2(), "Level1Step2"},
        {C::Level1Step3(), "Level1Step3"},
        {C::Level2Step1(), "Level2Step1"},
        {C::Level2Step2(), "Level2Step2"},
        {C::Level2Step3(), "Level2Step3"},
        {C::Level3Step1(), "Level3Step1"},
        {C::Level3Step2(), "Level3Step2"},
        {C::Level3Step3(), "Level3Step3"},
        {C::Level3Step4(), "Level3Step4"},
        {C::Level3Step5(), "Level3Step5"},
        {C::Level4Step1(), "Level4Step1"},
        {C::Level4Step2(), "Level4Step2"},
        {C::Level4Step3(), "Level4Step3"},
        {C::Level5Step1(), "Level5Step1"},
        {C::Level5Step2(), "Level5Step2"},
        {C::Level6Step1(), "Level6Step1"},
        {C::Level7Step1(), "Level7Step1"},
        {C::Level7Step2(), "Level7Step2"},
        {C::Level9Step1(), "Level9Step1"},
        {C::Level10BeginStep1(), "Level10BeginStep1"},
        {C::Level12Step1(), "Level12Step1"},
        {C::Level12Step2(), "Level12Step2"},
        {C::Level13Step1(), "Level13Step1"},
        {C::Level13Step2(), "Level13Step2"},
        {C::Level15Step1(), "Level15Step1"},
        {C::Level15Step2(), "Level15Step2"},
        {C::Level16Step1(), "Level16Step1"},
        {C::Level18Step1(), "Level18Step1"},
        {C::Level18Step2(), "Level18Step2"},
        {C::Level20BeginStep1(), "Level20BeginStep1"},
        {C::Level23BeginStep1(), "Level23BeginStep1"},
        {C::Level25Step1(), "Level25Step1"},
        {C::Level25Step2(), "Level25Step2"},
        {C::Level31Step1(), "Level31Step1"},
        {C::Level61Step1(), "Level61Step1"},
        {C::Level76Step1(), "Level76Step1"},
    };
    // The count catches a row lost while editing, which the loop alone would pass over in silence.
    // Adding or removing a step means changing this number together with the list. The value is
    // unsigned to match what size() returns.
    EXPECT_EQ(steps.size(), 37u);
    // The folder is wrapped in std::string because a literal and a character pointer cannot be
    // joined with a plus sign.
    for (const auto& [got, name] : steps) EXPECT_EQ(got, std::string("Prefabs/PlayScene/Help/") + name);
}

// This checks the choice of template, not its spelling: the expected side calls the named path
// functions, whose exact text the first test pins down. Each family of kinds is sampled with one
// member, and the numbers vary between families, so a shifted index or two swapped families gives
// a different path and fails.
TEST(Catalogue, ItemKindsMapToTheirTemplatesByNumber) {
    EXPECT_EQ(C::ItemTemplate(ITEM_TYPE::COOKIE_4), C::Cookie4());
    // Column and row breakers are checked apart because their paths differ only in one word. Kind
    // 2 of the column family must give green_column_breaker, and kind 6 of the row family
    // yellow_row_breaker, the last colour.
    EXPECT_EQ(C::ItemTemplate(ITEM_TYPE::COOKIE_2_COLUMN_BREAKER), C::Cookie2ColumnBreaker());
    EXPECT_EQ(C::ItemTemplate(ITEM_TYPE::COOKIE_6_ROW_BREAKER), C::Cookie6RowBreaker());
    // Colour 1 is the low end of its family, where an index off by one would fall outside the bomb
    // breakers.
    EXPECT_EQ(C::ItemTemplate(ITEM_TYPE::COOKIE_1_BOMB_BREAKER), C::Cookie1BombBreaker());
    EXPECT_EQ(C::ItemTemplate(ITEM_TYPE::COOKIE_5_X_BREAKER), C::Cookie5XBreaker());
    // The rainbow and the marshmallow have no number, so each maps to a single path with no colour
    // or layer to add.
    EXPECT_EQ(C::ItemTemplate(ITEM_TYPE::COOKIE_RAINBOW), C::CookieRainbow());
    EXPECT_EQ(C::ItemTemplate(ITEM_TYPE::MARSHMALLOW), C::Marshmallow());
    EXPECT_EQ(C::ItemTemplate(ITEM_TYPE::GINGERBREAD_3), C::Gingerbread3());
    // The number in a chocolate kind is its layer count, and it picks the path with the same
    // number: six layers give chocolate_6, the highest in the table.
    EXPECT_EQ(C::ItemTemplate(ITEM_TYPE::CHOCOLATE_6_LAYER), C::Chocolate6());
    EXPECT_EQ(C::ItemTemplate(ITEM_TYPE::ROCK_CANDY_1), C::RockCandy1());
    // Twenty is the highest collectible in the table and has two digits, so it also covers numbers
    // beyond a single character.
    EXPECT_EQ(C::ItemTemplate(ITEM_TYPE::COLLECTIBLE_20), C::Collectible20());
    // Placeholders are never live items, so they have no template.
    for (auto t : {ITEM_TYPE::NONE, ITEM_TYPE::COOKIE_RAMDOM, ITEM_TYPE::GINGERBREAD_RANDOM,
                   ITEM_TYPE::ROCK_CANDY_RANDOM, ItemType(ToInt(kLastItemType) + 1), ItemType(-1)})
        EXPECT_EQ(C::ItemTemplate(t), "") << ToInt(t);
    // Waffles and cages have enums of their own, separate from the item kinds, and therefore their
    // own lookups.
    EXPECT_EQ(C::WaffleTemplate(WAFFLE_TYPE::WAFFLE_2), C::Waffle2());
    // NONE marks a cell without a waffle in the level's layer data; it gives an empty path, just
    // as the item placeholders do.
    EXPECT_EQ(C::WaffleTemplate(WAFFLE_TYPE::NONE), "");
    EXPECT_EQ(C::CageTemplate(CAGE_TYPE::CAGE_1), C::Cage1());
}

}  // namespace
}  // namespace crumble
