// crumble-save against the game: what one writes the other reads, and check agrees with the loader.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "ProgressFixture.h"
#include "ToolRun.h"

namespace crumble::testing {
namespace {

// Each test runs the command-line save tool and checks its exit code and printed text against save
// files that the game's own classes write or read. Arguments go through a shell, so callers put
// single quotes round JSON, and the error stream is dropped. Exit code 0 means success, 1 a file
// or text that is refused, and 2 a command the tool does not know.
ToolRun Tool(const std::string& args) { return RunTool(std::string(CRUMBLE_SAVE_TOOL) + " " + args + " 2>/dev/null"); }

class SaveToolTest : public ProgressTest {};

TEST_F(SaveToolTest, DecodesWhatTheGameWritesAndEncodesWhatTheGameLoads) {
    GameData* data = StartStore();
    data->SavePlayerCoin(77);
    data->SaveLevelStatistics(1, 1200, 2);
    ToolRun decoded = Tool("decode " + SavePath().string());
    EXPECT_EQ(decoded.code, 0);
    // The tool ends its output with one newline; the rest must match the game's text byte for
    // byte.
    EXPECT_EQ(decoded.out, data->PrepareGameData() + "\n");

    // The way back uses other numbers than the 77 coins saved above, so after the restart they can
    // have come from the encoded file alone.
    const std::string json =
        R"({"player_coin":900,"opened_level":12,"single_breaker":3,"row_breaker":0,"column_breaker":0,)"
        R"("rainbow_breaker":0,"oven_breaker":0,"begin_five_moves":0,"begin_rainbow":0,"begin_bomb_breaker":0,)"
        R"("level_statistics":[]})";
    EXPECT_EQ(Tool("encode '" + json + "' " + SavePath().string()).code, 0);
    EXPECT_EQ(Tool("check " + SavePath().string()).code, 0);
    data = Restart();
    EXPECT_EQ(data->GetPlayerCoin(), 900);
    EXPECT_EQ(data->GetOpendedLevel(), 12);
    EXPECT_EQ(data->GetSingleBreaker(), 3);
}

TEST_F(SaveToolTest, EncodeRefusesWhatTheGameWouldNotLoadAndKeepsTheOldFile) {
    GameData* data = StartStore();
    data->SavePlayerCoin(55);
    const std::string before = *SafeFile::Read(SavePath());
    // Three refusals: text that is not JSON, an object lacking the other keys, and arrays nested
    // 100 deep instead of an object.
    for (const std::string& json :
         {std::string("not json"), std::string("{\"player_coin\":1}"), std::string(100, '[') + std::string(100, ']')}) {
        EXPECT_EQ(Tool("encode '" + json + "' " + SavePath().string()).code, 1) << json;
        EXPECT_EQ(*SafeFile::Read(SavePath()), before) << json;
        EXPECT_FALSE(std::filesystem::exists(SafeFile::TempPath(SavePath()))) << json;
    }
}

TEST_F(SaveToolTest, DecodeFailsWhenTheTextInsideIsNoSave) {
    const auto bad = folder / "bad.dat";
    // Write accepts any text, so the file itself is sound and just its content is wrong.
    ASSERT_TRUE(SaveFile::Write(bad, "not json").ok());
    ToolRun decoded = Tool("decode " + bad.string());
    EXPECT_EQ(decoded.code, 1);
    EXPECT_EQ(decoded.out, "not json\n");  // still shown, so it can be looked at
}

TEST_F(SaveToolTest, CheckSaysWhyAFileWouldNotLoad) {
    const auto bad = folder / "bad.dat";
    ASSERT_TRUE(SaveFile::Write(bad, "{\"player_coin\":1}").ok());
    ToolRun missing = Tool("check " + bad.string());
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.out.find("\"opened_level\" is missing"), std::string::npos) << missing.out;

    // A plain stream bypasses SaveFile, leaving ten raw characters.
    std::ofstream(folder / "junk.dat") << "not a save";
    ToolRun junk = Tool("check " + (folder / "junk.dat").string());
    EXPECT_EQ(junk.code, 1);
    EXPECT_NE(junk.out.find("too short"), std::string::npos) << junk.out;
    EXPECT_EQ(Tool("check " + (folder / "none.dat").string()).code, 1);
    EXPECT_EQ(Tool("frobnicate").code, 2);
}

}  // namespace
}  // namespace crumble::testing
