// crumble-level as a designer runs it: validate, show, compare, encode refusing unsound sources, decode.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LevelFixture.h"
#include "ToolRun.h"
#include "level/Tileset.h"

namespace crumble {
namespace {

// Drives the level tool as a child process and judges it by exit code and printed text alone.
// Tests write sources through the fixture's Write or name shipped files under levels and built,
// paste those paths into a command line for Tool, then search or compare the returned out. The
// redirect folds the error stream into out, so errors and normal output are checked in one string.
// The exit codes tested are 0 for success, 1 for a refused or differing file, and 2 for a
// comparison that could not be made or an unknown option.
testing::ToolRun Tool(const std::string& args) {
    return testing::RunTool(std::string(CRUMBLE_LEVEL_TOOL) + " " + args + " 2>&1");
}

// dir is declared last among what the constructor needs, yet it is ready in time: default member
// initializers run before the constructor's body, and the destructor's body runs before the
// members go. The folder therefore exists for the whole test and vanishes with everything the tool
// left in it.
class LevelToolTest : public ::testing::Test {
protected:
    LevelToolTest() { std::filesystem::create_directories(dir); }
    ~LevelToolTest() override { std::filesystem::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& text) {
        const auto path = dir / name;
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the tool starts. Writing the same name again replaces the file, which the gap cases rely
        // on.
        std::ofstream(path) << text;
        return path.string();
    }
    // One folder per test and process: CTest may run the tests of this file side by side, and
    // other checkouts on the same machine run the same tests.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        (std::string("crumble-level-tool-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
         std::to_string(::getpid()));
    // Sources end in .json and built level files have no extension, so a level number is appended
    // to either prefix with or without the suffix.
    const std::string levels = std::string(CRUMBLE_ASSETS_DIR) + "/levels/";
    const std::string built = std::string(CRUMBLE_BUILD_ASSETS_DIR) + "/Levels/";
};

TEST_F(LevelToolTest, ValidateSaysOkOrNamesTheFaultPerFile) {
    auto foreign = testing::ExampleLevel();
    foreign["tilesets"][0]["tiles"]["2"] = {{"image", "items/red.png"}};  // loads, but not our tileset
    auto broken = testing::ExampleLevel();
    broken["properties"]["moves"] = "ten";
    const std::string foreignPath = Write("foreign.json", foreign.dump());
    const std::string brokenPath = Write("broken.json", broken.dump());

    auto good = Tool("validate " + levels + "9999.json " + built + "9999");
    EXPECT_EQ(good.code, 0) << good.out;
    EXPECT_NE(good.out.find("ok " + built + "9999"), std::string::npos) << good.out;

    // The sound file and both faulty ones share one run: the exit code must be 1, yet each file
    // still gets its own line, so a fault in one must not stop the others from being checked.
    auto bad = Tool("validate " + built + "1 " + foreignPath + " " + brokenPath);
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.out.find("ok " + built + "1"), std::string::npos) << bad.out;
    EXPECT_NE(bad.out.find("error " + foreignPath + ": tile id 2 is \"items/red.png\""), std::string::npos) << bad.out;
    EXPECT_NE(bad.out.find("error " + brokenPath + ": property \"moves\" is not a whole number"), std::string::npos)
        << bad.out;
}

TEST_F(LevelToolTest, ValidateWarnsOnAPropertyTheGameDoesNotReadWithTheNearestKnownName) {
    auto level = testing::ExampleLevel();
    // One underscore short of the known name, and "Moves" below differs only in case; both are
    // near enough for a suggestion, while "designer_note" is not.
    level["properties"]["gingerbread_max_onboard"] = "3";
    level["properties"]["Moves"] = "10";
    level["properties"]["designer_note"] = "far from every known name";
    const std::string path = Write("misspelt.json", level.dump());

    auto run = Tool("validate " + path);
    EXPECT_EQ(run.code, 0) << run.out;  // the game still loads it: a warning, not a fault
    // The line break ending the designer_note text matters: it proves that no "did you mean"
    // follows. The last entry checks that a file with warnings is still reported as ok.
    for (const std::string& line :
         {"warning " + path +
              ": unknown property \"gingerbread_max_onboard\", which the game ignores (did you mean "
              "\"gingerbread_max_on_board\"?)",
          "warning " + path + ": unknown property \"Moves\", which the game ignores (did you mean \"moves\"?)",
          "warning " + path + ": unknown property \"designer_note\", which the game ignores\n", "ok " + path})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;

    // The shipped levels use only names the game reads.
    std::string all;
    // Each path brings its own leading space, so the hundred files go to a single run of the tool.
    for (int n = 1; n <= 100; ++n) all += " " + levels + std::to_string(n) + ".json";
    auto shipped = Tool("validate" + all);
    EXPECT_EQ(shipped.code, 0) << shipped.out;
    EXPECT_EQ(shipped.out.find("warning"), std::string::npos) << shipped.out;
}

TEST_F(LevelToolTest, ValidateNamesACellUnderAHoleThatNothingRefills) {
    // A 5 x 4 board with a gap in row 1 ('_'): a piece reaches a cell under the gap only by
    // sliding from a cell diagonally above it, so under a gap three wide the middle cell is dead.
    struct Case {
        // Three marks with blanks between them, for row 1, columns 1 to 3; mark j is at character
        // 2 * j.
        const char* gap;
        const char* fault;  // nullptr: sound
    } cases[] = {{"_ _ _", "tile_layer cell (row 2, column 2) is never refilled once cleared"}, {"_ _ .", nullptr}};
    for (const Case& c : cases) {
        auto level = testing::ExampleLevel();
        // Width, height and both layers change together, since 5 x 4 needs 20 entries in each
        // layer.
        level["width"] = 5;
        level["height"] = 4;
        std::vector<int> tiles(20, 1), items(20, 2);
        // Cell 5 + 1 + j is row 1, column 1 + j. "_ _ _" empties cells 6, 7 and 8, leaving row 2,
        // column 2 nothing above it to slide from; "_ _ ." keeps cell 8, diagonally above it, and
        // the board is sound. Both layers are set to 0 so that no item is left on a missing tile.
        for (int j = 0; j < 3; ++j)
            if (c.gap[2 * j] == '_')
                tiles[static_cast<std::size_t>(5 + 1 + j)] = 0, items[static_cast<std::size_t>(5 + 1 + j)] = 0;
        level["layers"][0]["data"] = tiles;
        level["layers"][1]["data"] = items;
        const std::string path = Write("gap.json", level.dump());
        auto run = Tool("validate " + path);
        if (c.fault == nullptr) {
            EXPECT_EQ(run.code, 0) << c.gap << "\n" << run.out;
            continue;
        }
        EXPECT_EQ(run.code, 1) << c.gap << "\n" << run.out;
        EXPECT_NE(run.out.find(std::string("error ") + path + ": " + c.fault), std::string::npos) << run.out;
        // Searching from one past the first "error" skips that hit, so any further match is a
        // second fault.
        EXPECT_EQ(run.out.find("error", run.out.find("error") + 1), std::string::npos) << "one dead cell only\n"
                                                                                       << run.out;
    }
}

TEST_F(LevelToolTest, EncodeRefusesAnUnsoundSourceAndDecodeGivesTheSourceBack) {
    auto broken = testing::ExampleLevel();
    // Three tiles for a board that needs more, so the source fails before anything is written.
    broken["layers"][0]["data"] = {1, 1, 1};
    const std::string out = (dir / "out").string();
    EXPECT_EQ(Tool("encode " + Write("broken.json", broken.dump()) + " " + out).code, 1);
    EXPECT_FALSE(std::filesystem::exists(out));

    ASSERT_EQ(Tool("encode " + levels + "test/9003.json " + out).code, 0);
    std::ifstream source(levels + "test/9003.json");
    const std::string text((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    // The whole output is compared, so a stray message on either stream would also fail this.
    EXPECT_EQ(Tool("decode " + out).out, text);  // sources are kept in the decoded layout
}

TEST_F(LevelToolTest, DeepNestingIsRefusedByEveryCommand) {
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    std::string text = testing::ExampleLevel().dump();
    // The search text is 14 characters long, so the insertion lands just behind the opening brace.
    // It relies on dump() writing no blanks, and the trailing comma on other properties following.
    text.insert(text.find("\"properties\":{") + 14, "\"x\":" + deep + ",");
    const std::string source = Write("deep.json", text);
    // decode reads encrypted text, so it gets the same nested document in that form; the other
    // commands take the plain source.
    const std::string cipher = Write("deep", Crypto::Encrypt(text));
    for (const std::string& command : {"validate " + source, "encode " + source + " " + (dir / "out").string(),
                                       "decode " + cipher, "show " + source}) {
        auto run = Tool(command);
        EXPECT_EQ(run.code, 1) << command;
        EXPECT_NE(run.out.find("nested deeper than 64 levels"), std::string::npos) << command;
    }
}

TEST_F(LevelToolTest, EncodeThatCannotWriteKeepsThePreviousFile) {
    const std::string out = (dir / "out").string();
    // This must succeed first, or there would be no earlier file to preserve.
    ASSERT_EQ(Tool("encode " + levels + "test/9003.json " + out).code, 0);
    std::ifstream before(out);
    const std::string good((std::istreambuf_iterator<char>(before)), std::istreambuf_iterator<char>());
    std::filesystem::create_directories(out + ".tmp/inside");  // the new text has nowhere to go
    // A different level from the first one, so that a replaced file could not pass for the kept
    // one.
    auto run = Tool("encode " + levels + "test/9002.json " + out);
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("cannot write"), std::string::npos) << run.out;
    std::ifstream after(out);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()), good);
}

// The reason a write failed is the system's own, not one overwritten by the clean-up after it.
TEST_F(LevelToolTest, EncodeOverAFolderSaysWhyAndLeavesNoTemporaryFile) {
    const std::string out = (dir / "out").string();
    std::filesystem::create_directories(out + "/inside");
    auto run = Tool("encode " + levels + "test/9003.json " + out);
    EXPECT_EQ(run.code, 1);
    // "Success" is how a cleared system error code reads, which would mean the real reason had
    // been lost.
    EXPECT_EQ(run.out.find("Success"), std::string::npos) << run.out;
    // The search is case-sensitive: the path holds this test's name with "Folder" in capitals, so
    // a lower-case match has to come from the message itself.
    EXPECT_NE(run.out.find("folder"), std::string::npos) << run.out;
    EXPECT_FALSE(std::filesystem::exists(out + ".tmp"));
    EXPECT_TRUE(std::filesystem::exists(out + "/inside"));
}

TEST_F(LevelToolTest, CompareNamesWhatDiffersBetweenTwoLevelFiles) {
    // A source and its encrypted level file are one level.
    auto same = Tool("compare " + levels + "31.json " + built + "31");
    EXPECT_EQ(same.code, 0) << same.out;
    EXPECT_EQ(same.out, "same " + levels + "31.json " + built + "31\n");

    auto changed = testing::ExampleLevel();
    // With three columns, entry 4 is 1 * 3 + 1. The report shows the loaded itemLayerData values,
    // not the tile numbers written in the file.
    changed["layers"][1]["data"][4] = 3;  // row 1, column 1: a blue cookie instead of a random one
    changed["properties"]["moves"] = "21";
    const std::string a = Write("a.json", testing::ExampleLevel().dump());
    const std::string b = Write("b.json", changed.dump());
    auto differs = Tool("compare " + a + " " + b);
    EXPECT_EQ(differs.code, 1);
    // Exact text fixes the order too: the item layer first, then moves, with both differences
    // listed instead of stopping at the first.
    EXPECT_EQ(differs.out, "differs " + a + " " + b + ": itemLayerData: row 1, column 1 is 1 against 3\n" + "differs " +
                               a + " " + b + ": moves: 20 against 21\n");

    // A file that cannot be loaded gives 2, so a script can tell it from two sound levels that
    // differ, which give 1.
    auto unsound = Tool("compare " + a + " " + Write("c.json", "{}"));
    EXPECT_EQ(unsound.code, 2);
    EXPECT_NE(unsound.out.find("c.json: missing \"width\""), std::string::npos) << unsound.out;
}

TEST_F(LevelToolTest, ShowDrawsTheBoardFromASourceOrALevelFile) {
    // Source and built file must give the same drawing.
    for (const std::string& file : {levels + "test/9002.json", built + "9002"}) {
        auto shown = Tool("show " + file);
        EXPECT_EQ(shown.code, 0) << shown.out;
        EXPECT_NE(shown.out.find("3 x 2, 20 moves"), std::string::npos) << shown.out;
        EXPECT_NE(shown.out.find("  0   ?  ?  B\n  1   ?  ?  ?\n"), std::string::npos) << shown.out;
        EXPECT_NE(shown.out.find("targets: 15 cookie (blue);"), std::string::npos) << shown.out;
        EXPECT_NE(shown.out.find("stars: 1000 / 2000 / 3000"), std::string::npos) << shown.out;
    }
    auto obstacles = Tool("show " + levels + "test/9003.json");
    // Cells are five characters wide here but three in the drawing above, which leaves room for a
    // four-character cell such as "?~2#" and a blank.
    EXPECT_NE(obstacles.out.find("  1     ?    M    :   C1    ?\n"), std::string::npos) << obstacles.out;
    EXPECT_NE(obstacles.out.find("?~2#"), std::string::npos) << obstacles.out;
}

TEST_F(LevelToolTest, KindsGivesTheLevelToolsEveryKindWithItsColumnsAndTheTileset) {
    auto run = Tool("kinds --json");
    ASSERT_EQ(run.code, 0) << run.out;
    const auto doc = nlohmann::json::parse(run.out);
    // doc is const, and indexing a const array past its end is undefined, so a wrong size has to
    // stop the test here.
    ASSERT_EQ(doc["kinds"].size(), kItemKinds.size());
    for (const ItemKind& k : kItemKinds) {
        // The array is indexed by the kind's number, so its rows must follow the numbering of
        // ITEM_TYPE.
        const auto& row = doc["kinds"][static_cast<std::size_t>(ToInt(k.type))];
        EXPECT_EQ(row["name"], std::string(k.name));
        EXPECT_EQ(row["template"], std::string(k.templatePath));
        EXPECT_EQ(row["hitBecomes"], std::string(ItemName(k.hitBecomes)));
        EXPECT_EQ(row["movable"], (k.flags & kMovable) != 0);
        EXPECT_EQ(row["falls"], (k.flags & kFalls) != 0);
        EXPECT_EQ(row["sound"], std::string(k.sound));
    }
    // hurtBy, target and blast are not covered by the loop, so they are checked on known kinds by
    // their printed words.
    const auto& chocolate = doc["kinds"][static_cast<std::size_t>(ToInt(ITEM_TYPE::CHOCOLATE_2_LAYER))];
    EXPECT_EQ(chocolate["hurtBy"], "beside");
    EXPECT_EQ(chocolate["target"], "chocolate");
    EXPECT_EQ(doc["kinds"][static_cast<std::size_t>(ToInt(ITEM_TYPE::COOKIE_3_BOMB_BREAKER))]["blast"], "bomb");
    ASSERT_EQ(doc["tileset"].size(), CanonicalTileset().size());
    for (const CanonicalTile& t : CanonicalTileset())
        EXPECT_EQ(doc["tileset"][static_cast<std::size_t>(t.id)]["name"], t.name);
    EXPECT_EQ(doc["targets"][ToInt(TARGET_TYPE::COLLECTIBLE)], "collectible");
    EXPECT_EQ(doc["colours"][1], "blue");

    EXPECT_NE(Tool("kinds").out.find("chocolate_2"), std::string::npos);
    EXPECT_EQ(Tool("kinds --yaml").code, 2);
}

}  // namespace
}  // namespace crumble
