// A save killed (SIGKILL) at any step of its write leaves a file that loads whole, old or new.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ProgressFixture.h"
#include "config/Configure.h"
#include "platform/SettingsStore.h"
#include "progress/LevelEndSave.h"

namespace crumble::testing {
namespace {

namespace fs = std::filesystem;

SaveRecord Coins(int coins) {
    SaveRecord r;
    r.playerCoin = coins;
    r.openedLevel = coins / 10;
    for (int level = 1; level <= 12; ++level) {  // a few hundred bytes, so the write has many chunks
        LevelStatistic e = LevelStatistic::object();
        e["level_number"] = level;
        e["level_score"] = coins * level;
        e["level_star"] = 3;
        r.levelStatistics.push_back(e);
    }
    return r;
}

// Runs the save of `next` in a child that kills itself before hook event `killAt`.
// Returns false once the child got through every event (the write finished).
bool SaveKilledAt(const fs::path& file, const std::string& next, int killAt) {
    pid_t pid = ::fork();
    if (pid == 0) {
        int events = 0;
        SafeFile::SetWriteHook(
            [&](SafeFile::WRITE_STEP, std::size_t) {
                if (events++ == killAt) ::raise(SIGKILL);
            },
            16);
        bool ok = SaveFile::Write(file, next).ok();
        ::_exit(ok ? 0 : 3);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status)) {
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the write itself failed";
        return false;
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    return true;
}

class CrashSafetyTest : public ProgressTest {};

TEST_F(CrashSafetyTest, KilledAnywhereTheSaveLoadsAsTheOldOrTheNewState) {
    const fs::path file = SavePath();
    const std::string older = Coins(100).ToJson(), old = Coins(200).ToJson(), next = Coins(300).ToJson();
    for (bool firstRun : {true, false}) {
        int points = 0;
        for (int killAt = 0;; ++killAt) {
            fs::remove_all(folder);
            fs::create_directories(folder);
            if (!firstRun) {
                ASSERT_TRUE(SaveFile::Write(file, older).ok());
                ASSERT_TRUE(SaveFile::Write(file, old).ok());
            }
            const bool killed = SaveKilledAt(file, next, killAt);
            const auto loaded = SaveFile::Load(file);
            if (firstRun && loaded.result == SaveFile::LOAD_RESULT::NO_FILE) {
                EXPECT_TRUE(killed);
            } else {
                ASSERT_EQ(loaded.result, SaveFile::LOAD_RESULT::LOADED) << "killed at event " << killAt;
                const std::string& got = loaded.contents.json;
                EXPECT_TRUE(got == next || (!firstRun && got == old)) << "killed at event " << killAt;
                if (!killed) {
                    EXPECT_EQ(got, next);
                }
            }
            if (!killed) break;
            ++points;
        }
        EXPECT_GT(points, 20) << "the write should pass many kill points";
    }
}

// A level end cut short after its journal was written is finished by the next start: the save
// and the lives given back arrive together, and the journal goes.
TEST_F(CrashSafetyTest, TheNextStartFinishesALevelEndACrashCutShort) {
    GameData* data = StartStore();
    SettingsStore::SetInt(Configure::stringLife, 2);
    SettingsStore::Save();
    data->playerCoin = 70;
    data->openedLevel = 4;
    struct Crash {};
    SafeFile::SetWriteHook([](SafeFile::WRITE_STEP step, std::size_t) {
        if (step == SafeFile::WRITE_STEP::OTHER_STORE) throw Crash{};
    });
    EXPECT_THROW(data->SaveLevelEnd(3), Crash);
    SafeFile::SetWriteHook({});
    SettingsStore::Reload();
    EXPECT_EQ(SettingsStore::GetInt(Configure::stringLife, 0), 2) << "the crash came before the lives were stored";

    GameData* again = Restart();
    SettingsStore::Reload();
    EXPECT_EQ(again->playerCoin, 70);
    EXPECT_EQ(again->openedLevel, 4);
    EXPECT_EQ(SettingsStore::GetInt(Configure::stringLife, 0), 3);
    EXPECT_FALSE(fs::exists(LevelEndSave::JournalPath(SavePath())));
}

}  // namespace
}  // namespace crumble::testing
