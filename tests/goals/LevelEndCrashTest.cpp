// A level end killed (SIGKILL) at any step of its writing leaves the old or the new state whole:
// coins, stars, score, the next level and the life given back, never a part of them.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "goals/GoalsFixture.h"
#include "platform/SettingsStore.h"
#include "progress/LevelEndSave.h"
#include "progress/SafeFile.h"
#include "progress/SaveFile.h"

namespace crumble::testing {
namespace {

class LevelEndCrashTest : public GoalsTest {};

// Runs the win's save in a child that kills itself before hook event `killAt`; false once the
// child got through every event.
bool WinKilledAt(Board& board, int killAt) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        int events = 0;
        SafeFile::SetWriteHook(
            [&](SafeFile::WRITE_STEP, std::size_t) {
                if (events++ == killAt) ::raise(SIGKILL);
            },
            16);
        board.SaveLevelInfo();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status)) return false;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    return true;
}

TEST_F(LevelEndCrashTest, KilledAnywhereTheWinIsKeptWholeOrNotAtAll) {
    Level({"L"});
    Stars(100, 200, 300);
    Build();
    config->bonus3Star = 30;
    config->maxLife = 5;
    loader->level = 5;
    board->score = 300;
    data->SaveOpendedLevel(5);
    data->SaveLevelStatistics(4, 250, 2);
    data->SavePlayerCoin(1000);
    config->life = 3;
    const std::filesystem::path save = GameData::SavePath();
    const std::string before = data->PrepareGameData();

    int points = 0;
    for (int killAt = 0;; ++killAt) {
        ASSERT_TRUE(SaveFile::Write(save, before).ok());
        SettingsStore::SetInt(Configure::stringLife, 3);
        SettingsStore::Save();
        const bool killed = WinKilledAt(*board, killAt);
        // The next start: what a crash cut short is finished, then the save and the lives are read.
        SettingsStore::Reload();
        LevelEndSave::Finish(save);
        SettingsStore::Reload();
        GameData reread;
        ASSERT_TRUE(reread.LoadGameData().has_value()) << "killed at event " << killAt;
        const int lives = SettingsStore::GetInt(Configure::stringLife, -1);
        const bool old = reread.playerCoin == 1000 && reread.openedLevel == 5 && reread.GetLevelStar(5) == 0 &&
                         reread.GetLevelScore(5) == 0 && lives == 3;
        const bool won = reread.playerCoin == 1030 && reread.openedLevel == 6 && reread.GetLevelStar(5) == 3 &&
                         reread.GetLevelScore(5) == 300 && lives == 4;
        EXPECT_TRUE(old || won) << "killed at event " << killAt << ": " << reread.PrepareGameData() << ", lives "
                                << lives;
        if (!killed) {
            EXPECT_TRUE(won) << reread.PrepareGameData() << ", lives " << lives;
            // One write of the save: its backup is the state before the win, not a half-way one.
            auto backup = SaveFile::Read(SafeFile::BackupPath(save));
            ASSERT_TRUE(backup.ok());
            EXPECT_EQ(backup->json, before);
            EXPECT_FALSE(std::filesystem::exists(LevelEndSave::JournalPath(save)));
            break;
        }
        ++points;
    }
    EXPECT_GT(points, 20) << "the level end should pass many kill points";
}

}  // namespace
}  // namespace crumble::testing
