// Log levels and categories: every line is kept for tests to read by category; the filter decides
// only what reaches standard error, and a bad filter is refused with the reason.
#include <gtest/gtest.h>

#include "platform/Log.h"

namespace crumble {
namespace {

// Runs the static Log through three questions: what it keeps, what its filter lets out, and what
// it does with a filter it can't read. The kept lines and the filter belong to Log itself, so they
// carry over from test to test. The fixture therefore empties the lines before each test and sets
// the filter back to "*:warning" afterwards.
class LogTest : public ::testing::Test {
protected:
    LogTest() { Log::Clear(); }
    ~LogTest() override { Log::SetFilter("*:warning"); }
};

TEST_F(LogTest, EveryLineIsKeptAndReadByCategory) {
    Log::SetFilter("*:warning");
    Log::Info("ads", "video loaded");
    Log::Debug("save", "written");
    Log::Line("something broke");
    EXPECT_EQ(Log::Lines().size(), 3u);
    EXPECT_EQ(Log::LinesOf("ads"), std::vector<std::string>{"video loaded"});
    // Log::Line takes no category; its text is found under "game".
    EXPECT_EQ(Log::LinesOf("game"), std::vector<std::string>{"something broke"});
    EXPECT_TRUE(Log::LinesOf("sound").empty());
}

TEST_F(LogTest, TheFilterChoosesWhatIsWrittenOut) {
    struct Case {
        const char* filter;
        Log::LOG_LEVEL level;
        const char* category;
        bool written;
    } cases[] = {
        {"", Log::LOG_LEVEL::WARNING, "save", true},
        {"", Log::LOG_LEVEL::INFO, "save", false},
        {"save:debug,ads:info", Log::LOG_LEVEL::DEBUG, "save", true},
        {"save:debug,ads:info", Log::LOG_LEVEL::DEBUG, "ads", false},
        {"save:debug,ads:info", Log::LOG_LEVEL::INFO, "ads", true},
        {"save:debug,ads:info", Log::LOG_LEVEL::INFO, "map", false},
        {"*:info,level:error", Log::LOG_LEVEL::INFO, "map", true},
        {"*:info,level:error", Log::LOG_LEVEL::WARNING, "level", false},
        {"ads", Log::LOG_LEVEL::DEBUG, "ads", true},
    };
    // An entry naming the category wins over "*": with "*:info,level:error" a warning from "level"
    // is held back though "*" alone would pass it. A bare "ads" lets even debug lines through.
    for (const Case& c : cases) {
        ASSERT_TRUE(Log::SetFilter(c.filter)) << c.filter;
        EXPECT_EQ(Log::Enabled(c.level, c.category), c.written) << c.filter << " / " << c.category;
    }
}

TEST_F(LogTest, AnUnknownLevelIsRefusedAndTheFilterStays) {
    ASSERT_TRUE(Log::SetFilter("save:debug"));
    std::string problem;
    EXPECT_FALSE(Log::SetFilter("save:loud", &problem));
    EXPECT_NE(problem.find("\"loud\""), std::string::npos) << problem;
    // Still enabled only because the refused call left "save:debug" in force.
    EXPECT_TRUE(Log::Enabled(Log::LOG_LEVEL::DEBUG, "save"));
}

}  // namespace
}  // namespace crumble
