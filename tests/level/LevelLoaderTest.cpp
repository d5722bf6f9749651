// LevelLoader: the example document, the property rules, failed loads that keep the level whole,
// the run-wide tile names and the weighted draws.
#include <functional>
#include <map>

#include "LevelFixture.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace crumble {
namespace {

// The first stored number that names no target type (so a type added to the table moves it).
const std::string kPastLastTarget = std::to_string(ToInt(kLastTargetType) + 1);

using testing::ExampleLevel;
using T = ITEM_TYPE;

// Feeds level documents to the loader and checks the fields it ends up with, the errors it reports
// and the draws it makes from them. Documents arrive by two routes: LoadLevel reads an encrypted
// file chosen by the level number, while LoadDocument takes the plain JSON text directly. Most
// cases start from the same small example and change one thing, so a failure points at that
// change. The loader keeps state between loads, such as tile names and refill lists, and several
// tests load twice on one loader to pin down what stays and what starts over.
class LevelLoaderTest : public testing::LevelTest {};

TEST_F(LevelLoaderTest, ExampleDocumentLoadsToItsValues) {
    WriteLevel(12, ExampleLevel());
    // LoadLevel(false) picks the file by this field, so it must match the number just written.
    loader->level = 12;
    ASSERT_TRUE(loader->LoadLevel(false)) << loader->lastError;
    EXPECT_EQ(loader->level, 12);
    EXPECT_EQ(loader->column, 3);
    EXPECT_EQ(loader->row, 2);
    // A stored cell value is the tile id plus one: 1 stands for id 0, the light tile, and the 3 ×
    // 2 board gives six cells.
    EXPECT_EQ(loader->tileLayerData, std::vector<TILE_TYPE>(6, TILE_TYPE::LIGHT_TILE));
    // By the same offset 2 is id 1, the random cookie, and the 3 at index 2 is id 2, the blue one.
    EXPECT_EQ(loader->itemLayerData, (std::vector<T>{T::COOKIE_RAMDOM, T::COOKIE_RAMDOM, T::COOKIE_1, T::COOKIE_RAMDOM,
                                                     T::COOKIE_RAMDOM, T::COOKIE_RAMDOM}));
    // The example has no waffle or cage layer; a layer left out loads as an empty list and is not
    // a fault.
    EXPECT_TRUE(loader->waffleLayerData.empty());
    EXPECT_TRUE(loader->cageLayerData.empty());
    // The flags "1,1,1,1,0,0" switch on the first four colours. The weights of the two switched
    // off are dropped, so both lists keep the same length here.
    EXPECT_EQ(loader->usingCookies, (std::vector<T>{T::COOKIE_1, T::COOKIE_2, T::COOKIE_3, T::COOKIE_4}));
    EXPECT_EQ(loader->usingColors, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(loader->cookieWeight, (std::vector<int>{10, 10, 10, 10}));
    EXPECT_EQ(loader->moves, 20);
    // "2,15,1" reads as type, amount and colour.
    EXPECT_EQ(loader->target1Type, TARGET_TYPE::COOKIE);
    EXPECT_EQ(loader->target1Amount, 15);
    EXPECT_EQ(loader->target1Color, 1);
    EXPECT_EQ(loader->target2Type, TARGET_TYPE::NONE);
    EXPECT_EQ(loader->target4Amount, 0);
    EXPECT_EQ(loader->score3Star, 3000);
    EXPECT_EQ(loader->cake, 1);
    EXPECT_EQ(loader->targetText, "15 blue");
    EXPECT_TRUE(loader->usingGingerbreads.empty());
    EXPECT_EQ(loader->DataToItemType(3), T::COOKIE_1);
    // Since stored values are offset by one, 0 is left to mean an empty cell.
    EXPECT_EQ(loader->DataToTileType(0), TILE_TYPE::NONE);
    EXPECT_EQ(loader->DataToTileType(3), TILE_TYPE::NONE);  // the tile "blue" is no tile kind
    // Asked directly, an unknown value gives NONE; inside a layer of a loaded document an unknown
    // value fails the load.
    EXPECT_EQ(loader->DataToCageType(99), CAGE_TYPE::NONE);
    EXPECT_FALSE(Log::Contains("Can not load level data"));
}

// Each case changes the example's properties and checks what the loader made of them.
TEST_F(LevelLoaderTest, PropertyRules) {
    struct Case {
        const char* what;
        nlohmann::json properties;
        std::function<void(const LevelLoader&)> check;
    };
    // The cases run on one loader in turn, so a value that a case expects to be empty or 0 also
    // shows that the load before it left nothing behind.
    const Case cases[] = {
        {"two zeros give an empty target",
         {{"target_1", "0,0"}},
         [](const LevelLoader& l) {
             EXPECT_EQ(l.target1Type, TARGET_TYPE::NONE);
             EXPECT_EQ(l.target1Amount, 0);
         }},
        {"a score target asks for points, beyond a piece count",
         {{"target_2", "1,5000"}},
         [](const LevelLoader& l) {
             EXPECT_EQ(l.target2Type, TARGET_TYPE::SCORE);
             EXPECT_EQ(l.target2Amount, 5000);
         }},
        {"a type past the last is NONE",
         {{"target_2", kPastLastTarget + ",0"}},
         [](const LevelLoader& l) {
             // This number is accepted only because its amount is 0; the same type with an amount
             // of 5 is among the faults further down.
             EXPECT_EQ(l.target2Type, TARGET_TYPE::NONE);
             EXPECT_EQ(l.target2Amount, 0);
         }},
        {"no third piece leaves the colour at 0",
         {{"target_1", "4,15"}},
         [](const LevelLoader& l) {
             // A missing colour is fine for a waffle target, but a cookie target without one is
             // refused.
             EXPECT_EQ(l.target1Type, TARGET_TYPE::WAFFLE);
             EXPECT_EQ(l.target1Amount, 15);
             EXPECT_EQ(l.target1Color, 0);
         }},
        {"a single number leaves the target empty",
         {{"target_1", "7"}},
         [](const LevelLoader& l) {
             // The text "7" loads as no target, while the bare JSON number 2 in the same property
             // is a fault.
             EXPECT_EQ(l.target1Type, TARGET_TYPE::NONE);
             EXPECT_EQ(l.target1Amount, 0);
         }},
        {"flags select colours and their weights",
         {{"cookies", "1,0,1,0,1,0"}, {"cookies_weight", "3,9,1,0,5,0"}},
         [](const LevelLoader& l) {
             // Weights are matched by position with the flags: from "3,9,1,0,5,0" positions 1, 3
             // and 5 give 3, 1 and 5, and the 9 goes with its switched-off colour.
             EXPECT_EQ(l.usingCookies, (std::vector<T>{T::COOKIE_1, T::COOKIE_3, T::COOKIE_5}));
             EXPECT_EQ(l.usingColors, (std::vector<int>{1, 3, 5}));
             EXPECT_EQ(l.cookieWeight, (std::vector<int>{3, 1, 5}));
         }},
        {"markers skip empty pieces",
         {{"gingerbread_generate_marker", "0,,2,"},
          {"collectible_collect_marker", ",1"},
          {"collectible_collect_node_marker", ""}},
         [](const LevelLoader& l) {
             // "0,,2," has two empty pieces and yields 0 and 2. The cookies list is stricter: an
             // empty piece there fails the load.
             EXPECT_EQ(l.gingerbreadMarkers, (std::vector<int>{0, 2}));
             EXPECT_EQ(l.collectibleCollectColumnMarkers, (std::vector<int>{1}));
             EXPECT_TRUE(l.collectibleCollectNodeMarkers.empty());
         }},
        {"empty gingerbread enables none and skips the weights",
         {{"gingerbread", ""}, {"gingerbread_weight", "x"}},
         [](const LevelLoader& l) {
             // The weight "x" is no number, so the load can succeed only because weights are not
             // read when no gingerbread is listed.
             EXPECT_TRUE(l.usingGingerbreads.empty());
             EXPECT_TRUE(l.gingerbreadWeight.empty());
         }},
        {"gingerbread men with weights and a cap",
         {{"gingerbread", "0,1,0,0,0,1"}, {"gingerbread_weight", "5,2,5,5,5,4"}, {"gingerbread_max_on_board", 3}},
         [](const LevelLoader& l) {
             // Flags 2 and 6 are set, so weights 2 and 4 are kept from their positions.
             EXPECT_EQ(l.usingGingerbreads, (std::vector<T>{T::GINGERBREAD_2, T::GINGERBREAD_6}));
             EXPECT_EQ(l.gingerbreadWeight, (std::vector<int>{2, 4}));
             EXPECT_EQ(l.maxGingerbread, 3);
         }},
        {"numbers count as their text; empty optional integers are skipped",
         {{"moves", 25}, {"collectible_max_on_board", ""}, {"marshmallow_more_than_target", "4"}},
         [](const LevelLoader& l) {
             // 25 is a JSON number and "4" a text, and both are read alike; the empty text leaves
             // the count at 0.
             EXPECT_EQ(l.moves, 25);
             EXPECT_EQ(l.collectibleMaxOnBoard, 0);
             EXPECT_EQ(l.marshmallowMoreThanTarget, 4);
         }},
        {"a 1 past the sixth colour adds only a weight",
         {{"cookies", "1,1,1,0,0,0,1"}, {"cookies_weight", "2,2,2,0,0,0,7"}},
         [](const LevelLoader& l) {
             // The seventh flag has no cookie, yet its weight 7 is kept, so the weights can be
             // longer than the cookies. Code that walks the weights must not use that index on the
             // cookies unchecked.
             EXPECT_EQ(l.usingCookies, (std::vector<T>{T::COOKIE_1, T::COOKIE_2, T::COOKIE_3}));
             EXPECT_EQ(l.cookieWeight, (std::vector<int>{2, 2, 2, 7}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = ExampleLevel();
        // Merges the case's keys over the example's, so properties it does not name keep their
        // example values.
        doc["properties"].update(c.properties);
        ASSERT_TRUE(loader->LoadDocument(doc.dump(), "case")) << loader->lastError;
        c.check(*loader);
    }
}

// With true the loader ignores the 3 and sets its level to 9999. No file is written here, so the
// document has to come from the asset roots behind the scratch directory.
TEST_F(LevelLoaderTest, DebugLoadsTheDevelopmentLevelWhateverLevelHeld) {
    loader->level = 3;
    ASSERT_TRUE(loader->LoadLevel(true)) << loader->lastError;
    EXPECT_EQ(loader->level, 9999);
    EXPECT_EQ(loader->column, 9);
    EXPECT_EQ(loader->row, 9);
    EXPECT_EQ(loader->itemLayerData.size(), 81u);
}

// Names are collected by tile id across loads, and the first name given to an id wins. Layer data
// of later documents is read through those names, so a tileset that reuses an id for another
// picture does not change it.
TEST_F(LevelLoaderTest, TileNamesOfTheFirstLevelStandForTheRun) {
    ASSERT_TRUE(loader->LoadDocument(ExampleLevel().dump(), "first"));
    // A second tileset that names id 2 differently and adds id 3.
    auto second = ExampleLevel();
    second["tilesets"][0]["tiles"]["2"] = {{"image", "items/red.png"}};
    second["tilesets"][0]["tiles"]["3"] = {{"image", "items/marshmallow.png"}};
    // 3 and 4 stand for ids 2 and 3: one already named by the first document, one new.
    second["layers"][1]["data"] = {3, 4, 2, 2, 2, 2};
    ASSERT_TRUE(loader->LoadDocument(second.dump(), "second")) << loader->lastError;
    EXPECT_EQ(loader->itemLayerData[0], T::COOKIE_1);  // id 2 is still "blue"
    EXPECT_EQ(loader->itemLayerData[1], T::MARSHMALLOW);
    EXPECT_EQ(loader->tileNames().at("2"), "blue");
}

// Each case must fail with its own reason, log it, and leave the loader holding the level loaded
// before the loop. The helpers change one part of the example and encrypt the result properly, so
// those cases get past decryption and fail on their content.
TEST_F(LevelLoaderTest, EveryFaultIsReportedAndKeepsThePreviousLevel) {
    // Cutting this to 20 characters, a multiple of four, leaves valid Base64, so the truncated
    // case fails on the length of the decoded bytes and not on the encoding.
    const std::string goodCipher = Crypto::Encrypt(ExampleLevel().dump());
    auto withProperty = [](const char* key, nlohmann::json value) {
        auto doc = ExampleLevel();
        doc["properties"][key] = std::move(value);
        return Crypto::Encrypt(doc.dump());
    };
    auto without = [](const char* key) {
        auto doc = ExampleLevel();
        doc["properties"].erase(key);
        return Crypto::Encrypt(doc.dump());
    };
    // The second layer is the item layer; the tile layer stays at its six valid values.
    auto withItems = [](nlohmann::json data) {
        auto doc = ExampleLevel();
        doc["layers"][1]["data"] = std::move(data);
        return Crypto::Encrypt(doc.dump());
    };
    auto withTop = [](const char* key, nlohmann::json value) {
        auto doc = ExampleLevel();
        doc[key] = std::move(value);
        return Crypto::Encrypt(doc.dump());
    };
    // Built as text: a value this deep cannot be built, copied or printed without deep recursion.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    // Inserts the nested value right after the first match of the given text, which must be
    // spelled as dump() writes it, without spaces. In the cell case the layer also grows to seven
    // values, yet the expected reason is the depth, so nesting is checked before the layer's
    // length.
    auto deepIn = [&](const std::string& before, const std::string& member) {
        std::string text = ExampleLevel().dump();
        text.insert(text.find(before) + before.size(), member + deep + ",");
        return Crypto::Encrypt(text);
    };
    struct Case {
        const char* what;
        std::string file;  // empty: no file at all
        // A part of the expected message, matched anywhere in lastError.
        const char* reason;
    };
    // Many values sit just past a limit of the 3 × 2 board: columns run 0 to 2, so 3 is refused;
    // node orders run 0 to 5, so 6 is refused; six cells make 7 collectibles too many. In the case
    // without a cookie to draw, the weights "0,0,0,0,5,5" are positive only where the flags are 0,
    // so no colour remains. A change to the example's size or flags would shift these limits and
    // the expected messages.
    const Case cases[] = {
        {"missing file", "", "missing"},
        {"bad Base64", "not base64 at all!", "Base64"},
        {"truncated ciphertext", goodCipher.substr(0, 20), "length"},
        {"wrong key", Crypto::Encrypt(ExampleLevel().dump(), "11111111111111111111111111111111"), "padding"},
        {"not JSON", Crypto::Encrypt("{\"width\":3,"), "not JSON"},
        {"root not an object", Crypto::Encrypt("[1,2,3]"), "not a JSON object"},
        {"missing moves", without("moves"), "missing property \"moves\""},
        {"moves in words", withProperty("moves", "ten"), "\"moves\" is not a whole number: \"ten\""},
        {"layer of the wrong length", withItems({2, 2, 3, 2, 2}), "has 5 values, the board needs 6"},
        {"unknown tile id", withItems({2, 2, 3, 2, 2, 9}), "value 9 names no tile"},
        {"empty piece in cookies", withProperty("cookies", "1,,1,1,0,0"), "piece 2 is not a whole number"},
        {"too few weights", withProperty("cookies_weight", "10,10"), "2 weights for 6 cookies"},
        {"no cookie to draw", withProperty("cookies_weight", "0,0,0,0,5,5"), "no cookie"},
        // With fewer than three colours the refills make runs so often that a cascade need not end.
        {"one colour", withProperty("cookies", "1,0,0,0,0,0"),
         "\"cookies\": 1 colour with a positive weight; a level needs at least 3"},
        {"two colours with a weight", withProperty("cookies_weight", "10,0,10,0,0,0"), "2 colours with a positive"},
        {"target not a list", withProperty("target_1", 2), "comma list"},
        {"negative moves", withProperty("moves", "-3"), "\"moves\" must be 1 to 999, not -3"},
        {"no moves", withProperty("moves", "0"), "\"moves\" must be 1 to 999, not 0"},
        {"moves near the integer limit", withProperty("moves", "2147483647"), "must be 1 to 999, not 2147483647"},
        {"too wide", withTop("width", 100000), "\"width\" must be 1 to 12, not 100000"},
        {"too tall", withTop("height", "13"), "\"height\" must be 1 to 12, not 13"},
        {"a list in a cell", withItems({2, 2, {{{{1, 2, 3}}}}, 2, 2, 2}), "cell 2: a list of 1 is not a tile number"},
        {"a long text in a cell", withItems({2, 2, std::string(5000, 'x'), 2, 2, 2}),
         "cell 2: \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx... is not"},
        {"deep nesting in a cell", deepIn("\"data\":[2,2,", ""), "nested deeper than 64 levels"},
        {"deep nesting in a property", deepIn("\"properties\":{", "\"x\":"), "nested deeper than 64 levels"},
        {"a long text where a number belongs", withProperty("moves", std::string(5000, '9') + "x"),
         "\"moves\" is not a whole number: \"999"},
        // Numbers the board cannot mean, each refused with its member named.
        {"a negative target", withProperty("target_1", "2,-10,1"), "\"target_1\": -10 is not an amount"},
        {"a target of two billion", withProperty("target_2", "5,2000000000,1"), "\"target_2\": 2000000000 is not"},
        {"a cookie target of colour 77", withProperty("target_1", "2,15,77"),
         "\"target_1\": 77 is not a cookie colour"},
        {"a cookie target of no colour", withProperty("target_1", "2,15"), "\"target_1\": 0 is not a cookie colour"},
        {"a collectible target of number 21", withProperty("target_3", "5,2,21"), "21 is not a collectible number"},
        {"an amount on a target of no type", withProperty("target_2", kPastLastTarget + ",5"),
         "\"target_2\": it has no target type"},
        {"a negative weight", withProperty("cookies_weight", "10,-1,10,10,0,0"),
         "\"cookies_weight\": -1 is not a weight"},
        {"star scores that fall", withProperty("score_2_star", "500"), "must rise"},
        {"a star score of 0", withProperty("score_1_star", "0"), "\"score_1_star\": 0 is not a star score"},
        {"a cake with no picture", withProperty("cake", "9"), "\"cake\": 9 is not a cake picture"},
        {"a gingerbread column off the board", withProperty("gingerbread_generate_marker", "1,3"),
         "\"gingerbread_generate_marker\": 3 is not a column"},
        {"a collect column off the board", withProperty("collectible_collect_marker", "-1"), "-1 is not a column"},
        {"a refill column off the board", withProperty("collectible_generate_marker", "0,7"), "7 is not a column"},
        {"an exit node off the board", withProperty("collectible_collect_node_marker", "6"), "6 is not a node order"},
        {"more collectibles than cells", withProperty("collectible_max_on_board", "7"), "7 is not a count"},
        {"a negative marshmallow surplus", withProperty("marshmallow_more_than_target", "-2"), "-2 is not a count"},
    };
    // The level that has to survive the failures; its items are copied now to compare after each
    // one.
    ASSERT_TRUE(loader->LoadDocument(ExampleLevel().dump(), "good"));
    const auto items = loader->itemLayerData;
    int n = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Log::Clear();
        // Each case gets a fresh number from 101 on, so it cannot pick up an earlier case's file.
        // The missing-file case relies on no asset root having a level with its number.
        loader->level = ++n;
        if (!c.file.empty()) WriteLevelFile(n, c.file);
        EXPECT_FALSE(loader->LoadLevel(false));
        EXPECT_TRUE(Log::Contains("Can not load level data"));
        // The message has to name the file as well as the fault.
        EXPECT_NE(loader->lastError.find("Levels/" + std::to_string(n)), std::string::npos) << loader->lastError;
        EXPECT_NE(loader->lastError.find(c.reason), std::string::npos) << loader->lastError;
        EXPECT_TRUE(Log::Contains(loader->lastError));
        // The cases with 5000-character texts are what test this limit: the loader must shorten a
        // quoted value.
        EXPECT_LT(loader->lastError.size(), 300u) << "a message names the fault, it does not print the file";
        // The previous level is whole.
        EXPECT_EQ(loader->moves, 20);
        // Layers and properties are both compared, because a load that stored values while still
        // reading could leave a mix of two levels.
        EXPECT_EQ(loader->itemLayerData, items);
        EXPECT_EQ(loader->usingCookies.size(), 4u);
        EXPECT_EQ(loader->target1Amount, 15);
    }
}

// Colours 1, 3 and 5 are on with weights 3, 1 and 1, so 60000 draws should give about 36000, 12000
// and 12000. The 9 belongs to a switched-off colour and must not count.
TEST_F(LevelLoaderTest, RandomCookieFollowsTheWeights) {
    auto doc = ExampleLevel();
    doc["properties"]["cookies"] = "1,0,1,0,1,0";
    doc["properties"]["cookies_weight"] = "3,9,1,0,1,0";
    ASSERT_TRUE(loader->LoadDocument(doc.dump(), "weights"));
    // A fixed seed makes the counts repeatable. The tolerance of 2 percent is narrow for this many
    // draws, so another seed or a different order of draws may need it looked at again.
    Random::Seed(20240601);
    std::map<T, int> counts;
    std::map<int, int> colors;
    for (int i = 0; i < 60000; ++i) ++counts[loader->RandomCookie()];
    for (int i = 0; i < 600; ++i) ++colors[loader->RandomColor()];
    // Checked before the ratio, because reading a missing key from the map would add it with a
    // count of 0 and the division would then mean nothing.
    ASSERT_EQ(counts.size(), 3u);
    const double ratio = static_cast<double>(counts[T::COOKIE_1]) / counts[T::COOKIE_3];
    EXPECT_NEAR(ratio, 3.0, 3.0 * 0.02);
    EXPECT_EQ(colors.size(), 3u);
    // RandomColor returns the colour's own number, not its position in the list: 1, 3 and 5
    // instead of 0, 1 and 2.
    EXPECT_TRUE(colors.count(1) && colors.count(3) && colors.count(5));
}

TEST_F(LevelLoaderTest, DrawsFromNothingGiveNone) {
    // Fresh loader: nothing loaded.
    EXPECT_EQ(loader->RandomCookie(), T::NONE);
    // Colours count from 1, so 0 is free to mean none.
    EXPECT_EQ(loader->RandomColor(), 0);
    EXPECT_EQ(loader->RandomGingerbread(), T::NONE);
    ASSERT_TRUE(loader->LoadDocument(ExampleLevel().dump(), "no gingerbread"));
    EXPECT_EQ(loader->RandomGingerbread(), T::NONE);
    // Set by hand to get a kind in the list whose weights add up to 0; the draw must give NONE and
    // not fall back to the only entry.
    loader->gingerbreadWeight = {0};
    loader->usingGingerbreads = {T::GINGERBREAD_1};
    EXPECT_EQ(loader->RandomGingerbread(), T::NONE);
}

// A tutorial's fixed refills come per column in order, then the column draws at random again;
// a level without them never has a fixed refill; a bad letter or too many columns is a fault.
TEST_F(LevelLoaderTest, TutorialRefillGivesEachColumnsColoursInOrder) {
    ASSERT_TRUE(loader->LoadDocument(ExampleLevel().dump(), "plain"));
    EXPECT_TRUE(loader->tutorialRefill.empty());
    // Asking is allowed when no list was loaded, and the answer is NONE, which leaves the column
    // to its random draw.
    EXPECT_EQ(loader->NextTutorialRefill(0), T::NONE);

    auto doc = ExampleLevel();
    // Commas separate columns and the letters in a piece are successive refills: column 0 gets B
    // then G, column 1 nothing, column 2 gets Y.
    doc["properties"]["tutorial_refill"] = "BG,,Y";
    ASSERT_TRUE(loader->LoadDocument(doc.dump(), "refill")) << loader->lastError;
    EXPECT_EQ(loader->NextTutorialRefill(0), CookieOfColor(1));
    // Drawn between column 0's two colours to show that each column keeps its own place.
    EXPECT_EQ(loader->NextTutorialRefill(2), CookieOfColor(6));
    EXPECT_EQ(loader->NextTutorialRefill(0), CookieOfColor(2));
    EXPECT_EQ(loader->NextTutorialRefill(0), T::NONE);  // used up
    EXPECT_EQ(loader->NextTutorialRefill(1), T::NONE);  // none for this column
    EXPECT_EQ(loader->NextTutorialRefill(3), T::NONE);  // past the board
    // A new load starts the lists again.
    ASSERT_TRUE(loader->LoadDocument(doc.dump(), "again"));
    // Column 0 had run out, so getting its first colour back shows that loading refills the lists
    // even from the same text.
    EXPECT_EQ(loader->NextTutorialRefill(0), CookieOfColor(1));

    // "BX" has a letter that names no colour; "B,G,O,P" has four columns for a board three wide.
    for (const char* bad : {"BX", "B,G,O,P"}) {
        SCOPED_TRACE(bad);
        doc["properties"]["tutorial_refill"] = bad;
        EXPECT_FALSE(loader->LoadDocument(doc.dump(), "bad"));
        EXPECT_NE(loader->lastError.find("tutorial_refill"), std::string::npos) << loader->lastError;
    }
}

// The first loader stays the shared instance, and a later one removes its whole game object, not
// just the component.
TEST_F(LevelLoaderTest, ASecondLoaderDestroysItself) {
    auto* second = GameObject::Create("Second")->AddComponent<LevelLoader>();
    // Time has to pass before the lookup by name comes back empty. The pointer to the second
    // loader must not be followed after this.
    Run(0.1);
    EXPECT_EQ(LevelLoader::instance.get(), loader);
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
    (void)second;
}

}  // namespace
}  // namespace crumble
