// `crumble-level play` as a designer runs it: where it writes, the arguments it refuses, and
// lines that tell what each step did.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ToolRun.h"

namespace crumble {
namespace {

testing::ToolRun Tool(const std::string& env, const std::string& args) {
    return testing::RunTool(env + " " + CRUMBLE_LEVEL_TOOL + " play " + CRUMBLE_ASSETS_DIR + "/levels/test/9003.json " +
                            args + " 2>&1");
}

class RunnerToolTest : public ::testing::Test {
protected:
    RunnerToolTest() {
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
    }
    ~RunnerToolTest() override { std::filesystem::remove_all(home); }
    // The player's own data folder would be under here.
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() /
        ("crumble-runner-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(::getpid()));
    const std::string env = "HOME=" + home.string() + " XDG_DATA_HOME=" + (home / "xdg").string() +
                            " TMPDIR=" + home.string() + " CRUMBLE_ASSETS=" + CRUMBLE_BUILD_ASSETS_DIR + ":" +
                            CRUMBLE_ASSETS_DIR;
};

TEST_F(RunnerToolTest, WritesOnlyToTheDataFolderGivenOrATemporaryOne) {
    auto plain = Tool(env, "--seed 3 --swap 0,0,right --coins 500 --stock 9 --json");
    ASSERT_EQ(plain.code, 0) << plain.out;
    EXPECT_TRUE(std::filesystem::is_empty(home)) << "the player's save or a temporary folder was left behind";

    const auto data = home / "data";
    auto given = Tool(env, "--seed 3 --swap 0,0,right --coins 500 --data " + data.string() + " --json");
    ASSERT_EQ(given.code, 0) << given.out;
    EXPECT_TRUE(std::filesystem::exists(data / "cookie.dat"));
    EXPECT_FALSE(std::filesystem::exists(home / "xdg"));
}

// A play whose save cannot be written says so and fails, so a script never takes a result for
// one that was kept.
TEST_F(RunnerToolTest, FailsWhenItCannotWriteItsSave) {
    const auto data = home / "data";
    std::filesystem::create_directories(data / "cookie.dat.tmp" / "inside");  // every write has nowhere to go
    auto run = Tool(env, "--seed 3 --swap 0,0,right --data " + data.string());
    EXPECT_NE(run.code, 0) << run.out;
    EXPECT_NE(run.out.find("cannot write the save"), std::string::npos) << run.out;
    std::filesystem::remove_all(data / "cookie.dat.tmp");
    run = Tool(env, "--seed 3 --swap 0,0,right --data " + data.string());
    EXPECT_EQ(run.code, 0) << run.out;
}

TEST_F(RunnerToolTest, RefusesNumbersThatAreNotWhole) {
    for (const char* args : {"--seed -1", "--seed 12x", "--coins 12abc", "--coins -5", "--stock ''", "--stock 1e3"}) {
        auto run = Tool(env, args);
        EXPECT_EQ(run.code, 2) << args << ": " << run.out;
        EXPECT_NE(run.out.find("want a whole number"), std::string::npos) << args << ": " << run.out;
    }
}

// The JSON lines of a run (stderr dropped).
std::vector<nlohmann::json> Lines(const std::string& env, const std::string& level, const std::string& args,
                                  int& code) {
    auto run = testing::RunTool(env + " " + CRUMBLE_LEVEL_TOOL + " play " + level + " " + args + " --json 2>/dev/null");
    code = run.code;
    std::vector<nlohmann::json> lines;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST_F(RunnerToolTest, LinesTellWhatEachStepDid) {
    const std::string levels = std::string(CRUMBLE_ASSETS_DIR) + "/levels/";
    const std::string fixtures = RUNNER_FIXTURES;
    struct Case {
        const char* name;
        std::string level, args;
        std::size_t line;  // the line looked at, from 1
        std::function<void(const nlohmann::json&)> check;
    };
    const Case cases[] = {
        // Swap 3 ends in a reshuffle (and a late cascade unlocks the board during it): the line
        // waits for the recoloured board instead of reporting the reshuffle at rest.
        {"reshuffle", levels + "test/9004.json", "--seed 1047522 --swap 3,3,right 2,1,down 2,1,right", 3,
         [](const nlohmann::json& l) {
             EXPECT_EQ(l["state"], "WAITING_USER_SWAP");
             EXPECT_EQ(l["result"], "playing");
         }},
        // Two by two: no line can ever be made; the level is lost before the first swap.
        {"no move left", fixtures + "no_move.json", "--seed 1 --swap 0,0,right", 1,
         [](const nlohmann::json& l) {
             EXPECT_EQ(l["accepted"], false);
             EXPECT_EQ(l["moveLeft"], 20);
             EXPECT_EQ(l["result"], "lost");
             EXPECT_EQ(l["reason"], "no move left");
         }},
        // Twenty swaps use the twenty moves of a 3 x 2 level without the fifteen blue it asks for.
        {"out of moves", levels + "test/9002.json",
         "--seed 5 --swap 0,1,down 0,2,down 0,1,down 0,2,down 0,0,down 0,2,down 0,1,down 0,2,down 0,2,down 0,2,down "
         "0,2,down 0,0,down 0,0,down 0,0,down 0,0,down 0,0,down 0,2,down 0,1,down 0,0,down 0,2,down",
         20,
         [](const nlohmann::json& l) {
             EXPECT_EQ(l["moveLeft"], 0);
             EXPECT_EQ(l["result"], "lost");
             EXPECT_EQ(l["reason"], "out of moves");
         }},
        // The fifth swap wins with moves left; the bonus play turns them into breakers and fires them.
        {"bonus play", fixtures + "quick_win.json", "--seed 3 --swap 0,0,right 0,0,down 0,1,down 1,0,right 1,1,right",
         5,
         [](const nlohmann::json& l) {
             EXPECT_EQ(l["result"], "won");
             EXPECT_FALSE(l["created"].empty()) << "the bonus play's breakers";
             int destroyed = 0;
             for (const auto& [kind, n] : l["destroyed"].items()) destroyed += n.get<int>();
             EXPECT_GT(destroyed, 3) << "more than the winning line of three";
         }},
        // A row booster clears row 4 of the development level (nine cells, some of them obstacles).
        {"booster", levels + "9999.json", "--seed 7 --stock 2 --booster row,4,4", 1,
         [](const nlohmann::json& l) {
             EXPECT_EQ(l["booster"], "row");
             EXPECT_EQ(l["fired"], true);
             EXPECT_EQ(l["accepted"], true);
             EXPECT_FALSE(l.contains("refused"));
             int destroyed = 0;
             for (const auto& [kind, n] : l["destroyed"].items()) destroyed += n.get<int>();
             EXPECT_GE(destroyed, 3) << l["destroyed"];
         }},
        // Without stock the touch is refused, says so, and the board is left as it was.
        {"booster without stock", levels + "9999.json", "--seed 7 --booster column,4,4", 1,
         [](const nlohmann::json& l) {
             EXPECT_EQ(l["fired"], false);
             EXPECT_EQ(l["accepted"], false);
             EXPECT_EQ(l["refused"], "no stock");
             EXPECT_TRUE(l["destroyed"].empty()) << l["destroyed"];
             EXPECT_EQ(l["state"], "WAITING_USER_SWAP");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int code = -1;
        const auto lines = Lines(env, c.level, c.args, code);
        EXPECT_EQ(code, 0);
        if (lines.size() < c.line) {
            ADD_FAILURE() << "want at least " << c.line << " lines, got " << lines.size();
            continue;
        }
        for (const auto& l : lines) EXPECT_NE(l["state"], "NO_MATCHES_REGENERATING") << "a reshuffle is not rest";
        c.check(lines[c.line - 1]);
    }
}

}  // namespace
}  // namespace crumble
