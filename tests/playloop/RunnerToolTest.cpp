// `crumble-level play` as a designer runs it: where it writes, and the arguments it refuses.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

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
        ("crumble-runner-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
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

TEST_F(RunnerToolTest, RefusesNumbersThatAreNotWhole) {
    for (const char* args : {"--seed -1", "--seed 12x", "--coins 12abc", "--coins -5", "--stock ''", "--stock 1e3"}) {
        auto run = Tool(env, args);
        EXPECT_EQ(run.code, 2) << args << ": " << run.out;
        EXPECT_NE(run.out.find("want a whole number"), std::string::npos) << args << ": " << run.out;
    }
}

}  // namespace
}  // namespace crumble
