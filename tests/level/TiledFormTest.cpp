// Levels in the form Tiled saves: tile lists with ids, property lists, the project's class values;
// they load to what the plain form gives, and their own faults are named.
#include <functional>

#include "LevelFixture.h"

namespace crumble {
namespace {

using nlohmann::json;
using testing::ExampleLevel;

// The example level as Tiled 1.8 saves it once the level project's types are in use: members
// sorted, tiles listed with their ids and sizes, properties listed with their types.
json TiledExample() {
    // firstgid is 1, so a layer entry is the tile id plus one: the single 3 in item_layer is id 2,
    // the blue cookie at row 0, column 2. Property forms are mixed on purpose, with score_3_star
    // and target_3 as text beside numbers and class values, and unused targets written as an empty
    // value or only type 0. The fault cases index this list: moves is entry 3, target_1 is entry
    // 7, and an appended property becomes entry 12.
    return json::parse(R"({"compressionlevel":-1,"height":2,"infinite":false,
     "layers":[{"data":[1,1,1,1,1,1],"height":2,"id":1,"name":"tile_layer","opacity":1,
                "type":"tilelayer","visible":true,"width":3,"x":0,"y":0},
               {"data":[2,2,3,2,2,2],"height":2,"id":2,"name":"item_layer","opacity":1,
                "type":"tilelayer","visible":true,"width":3,"x":0,"y":0}],
     "nextlayerid":3,"nextobjectid":1,"orientation":"orthogonal",
     "properties":[
       {"name":"cake","type":"int","value":1},
       {"name":"cookies","propertytype":"Colours","type":"class",
        "value":{"blue":true,"green":true,"orange":true,"purple":true,"red":false}},
       {"name":"cookies_weight","propertytype":"ColourWeights","type":"class",
        "value":{"blue":10,"green":10,"orange":10,"purple":10}},
       {"name":"moves","type":"int","value":20},
       {"name":"score_1_star","type":"int","value":1000},
       {"name":"score_2_star","type":"int","value":2000},
       {"name":"score_3_star","type":"string","value":"3000"},
       {"name":"target_1","propertytype":"Target","type":"class","value":{"amount":15,"colour":1,"type":2}},
       {"name":"target_2","propertytype":"Target","type":"class","value":{}},
       {"name":"target_3","type":"string","value":"0,0"},
       {"name":"target_4","propertytype":"Target","type":"class","value":{"type":0}},
       {"name":"target_text","type":"string","value":"15 blue"}],
     "renderorder":"right-down","tiledversion":"1.8.2","tileheight":128,
     "tilesets":[{"columns":0,"firstgid":1,"margin":0,"name":"crumble","spacing":0,"tilecount":3,
                  "tileheight":128,"tilewidth":128,
                  "tiles":[{"id":0,"image":"tileset\/light_tile.svg","imageheight":128,"imagewidth":128},
                           {"id":1,"image":"tileset\/random_item.svg","imageheight":128,"imagewidth":128},
                           {"id":2,"image":"..\/pictures\/cookies\/blue.svg","imageheight":128,"imagewidth":128}]}],
     "tilewidth":128,"type":"map","version":"1.8","width":3})");
}

// Parses a document that is expected to be sound. A failure is recorded with its reason and gives
// an empty LevelData, so the caller can go on without touching a missing result. Two failed loads
// would compare equal, but the recorded failures still fail the test. ASSERT_TRUE is no option
// here, because it returns without a value.
LevelData Load(const json& doc) {
    auto parsed = LevelLoader::Parse(doc.dump(), {});
    EXPECT_TRUE(parsed) << parsed.error();
    return parsed ? parsed->data : LevelData{};
}

// Adds nothing to its base, which supplies the loader; it only gives these tests their own suite
// name.
class TiledFormTest : public testing::LevelTest {};

TEST_F(TiledFormTest, WhatTiledSavesLoadsAsThePlainForm) {
    const LevelData plain = Load(ExampleLevel());
    EXPECT_EQ(Load(TiledExample()), plain);

    // And through the game's own path, from an encrypted level file.
    WriteLevel(21, TiledExample());
    // The same number as written just above, since the loader finds its file by level.
    loader->level = 21;
    ASSERT_TRUE(loader->LoadLevel(false)) << loader->lastError;
    // The loader is itself a LevelData with more state around it; the cast limits the comparison
    // to the level's content.
    EXPECT_EQ(static_cast<const LevelData&>(*loader), plain);
    // Names are keyed by the tile id as text. "blue" is what remains of the image path once its
    // folders and extension are dropped.
    EXPECT_EQ(loader->tileNames().at("2"), "blue");
}

// Each class value or list entry against the plain text it stands for.
TEST_F(TiledFormTest, ClassValuesReadAsTheirCommaText) {
    struct Case {
        const char* what;
        json property;       // one entry of the Tiled property list
        json plainProperty;  // the same in the plain form
    };
    // Colours stand in the order blue, green, orange, purple, red, yellow. Flags for blue, green,
    // orange and yellow thus give "1,1,1,0,0,1", with 0 for the two absent colours. A target reads
    // as type, amount, then the colour or collectible if there is one: type 4 with amount 12 is
    // "4,12", not "4,12,0".
    const Case cases[] = {
        {"colour flags as numbers, absent colours 0",
         {{"name", "cookies"}, {"type", "class"}, {"value", {{"blue", 1}, {"green", 1}, {"orange", 1}, {"yellow", 1}}}},
         {"cookies", "1,1,1,0,0,1"}},
        {"a target without a colour has two pieces",
         {{"name", "target_2"}, {"type", "class"}, {"value", {{"type", 4}, {"amount", 12}}}},
         {"target_2", "4,12"}},
        {"a collectible target names its collectible",
         {{"name", "target_2"}, {"type", "class"}, {"value", {{"type", 5}, {"amount", 3}, {"collectible", 7}}}},
         {"target_2", "5,3,7"}},
        {"gingerbread flags and weights",
         {{"name", "gingerbread"}, {"type", "class"}, {"value", {{"green", true}, {"red", false}}}},
         {"gingerbread", "0,1,0,0,0,0"}},
        {"an int property is its number", {{"name", "moves"}, {"type", "int"}, {"value", 31}}, {"moves", 31}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto tiled = TiledExample();
        auto& list = tiled["properties"];
        // The example's own entry has to go first, because a property given twice is refused.
        // gingerbread is not in the example, so for that case the loop removes nothing.
        for (auto it = list.begin(); it != list.end(); ++it)
            if ((*it)["name"] == c.property["name"]) {
                // Erasing invalidates the iterator, so the loop must end here; names are unique in
                // the example, so one removal is enough.
                list.erase(it);
                break;
            }
        list.push_back(c.property);
        // Added in every case, so weights given for only some colours are read each time: green 2
        // and red 3 must equal "0,2,0,0,3,0", green second and red fifth.
        tiled["properties"].push_back(
            {{"name", "gingerbread_weight"}, {"type", "class"}, {"value", {{"green", 2}, {"red", 3}}}});
        auto plain = ExampleLevel();
        // Set by key: json{pair} is an object for GCC but a copy of the pair for clang.
        plain["properties"][c.plainProperty[0].get<std::string>()] = c.plainProperty[1];
        plain["properties"]["gingerbread_weight"] = "0,2,0,0,3,0";
        // Comparing whole levels also shows that the changed property disturbed nothing else.
        EXPECT_EQ(Load(tiled), Load(plain));
    }
}

TEST_F(TiledFormTest, FaultsOfTheTiledFormAreNamed) {
    // Every case changes its own fresh copy of the sound example, so the fault under test is the
    // only one in the document and cases cannot affect each other.
    auto tiledWith = [](const std::function<void(json&)>& change) {
        auto doc = TiledExample();
        change(doc);
        return doc;
    };
    // Appends a property. A name the example already holds, such as cake, therefore becomes a
    // duplicate, while gingerbread and gingerbread_weight are new and reach the check of their
    // members.
    auto withProperty = [&](json property) { return tiledWith([&](json& d) { d["properties"].push_back(property); }); };
    struct Case {
        const char* what;
        json doc;
        // Only a fragment of the message, so the wording around it may change without breaking the
        // case.
        const char* reason;
    };
    const Case cases[] = {
        {"a tile without an id", tiledWith([](json& d) { d["tilesets"][0]["tiles"][1].erase("id"); }),
         "tile 1 of \"tilesets\"[0].\"tiles\" has no \"id\""},
        {"a tile listed twice", tiledWith([](json& d) { d["tilesets"][0]["tiles"][2]["id"] = 0; }),
         "lists tile id 0 twice"},
        {"a separate tileset file", tiledWith([](json& d) {
             // Replaces the whole entry, since a tileset kept in its own file leaves just the
             // first number and the file name in the level.
             d["tilesets"][0] = {{"firstgid", 1}, {"source", "crumble.tsj"}};
         }),
         "separate tileset file \"crumble.tsj\""},
        {"a tileset that does not start at 1", tiledWith([](json& d) { d["tilesets"][0]["firstgid"] = 5; }),
         "\"firstgid\" must be 1, not 5"},
        {"a layer stored as Base64", tiledWith([](json& d) {
             // Both members change together, because an encoded layer holds its data as one text
             // instead of a list; the refusal must name the encoding.
             d["layers"][1]["encoding"] = "base64";
             d["layers"][1]["data"] = "AQAAAAEAAAA=";
         }),
         "layer \"item_layer\" is stored as \"base64\""},
        {"a property without a value", withProperty({{"name", "cake"}}), "property 12 of \"properties\" has no"},
        {"a property given twice", withProperty({{"name", "cake"}, {"type", "int"}, {"value", 2}}),
         "property \"cake\" is given twice"},
        {"a colour that is none of the six",
         withProperty({{"name", "gingerbread"}, {"type", "class"}, {"value", {{"pink", true}}}}),
         "property \"gingerbread\" has the member \"pink\""},
        {"a weight that is no number",
         withProperty({{"name", "gingerbread_weight"}, {"type", "class"}, {"value", {{"red", "many"}}}}),
         "member \"red\" must be a whole number, not \"many\""},
        {"a target with a colour and a collectible", tiledWith([](json& d) {
             // Entry 7 is target_1. Colour and collectible share the third place of a target's
             // text, so only one of them can be given.
             d["properties"][7]["value"] = {{"type", 2}, {"colour", 1}, {"collectible", 2}};
         }),
         "gives both a colour and a collectible"},
        {"a class value where a number belongs", tiledWith([](json& d) {
             // Entry 3 is moves. Its type stays "int", so the fault has to be found from the value
             // itself.
             d["properties"][3]["value"] = {{"blue", 1}};
         }),
         "property \"moves\" cannot hold a class value"},
        {"a bool where a number belongs", tiledWith([](json& d) { d["properties"][3]["value"] = true; }),
         "property \"moves\" must be text or a number, not true"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto parsed = LevelLoader::Parse(c.doc.dump(), {});
        // The reason exists only when parsing failed, so a document that loads must end the test
        // before error() is read. The trace set above tells which case it was.
        ASSERT_FALSE(parsed);
        EXPECT_NE(parsed.error().find(c.reason), std::string::npos) << parsed.error();
    }
}

}  // namespace
}  // namespace crumble
