// Two games on one data folder, as two processes: the second one runs read-only and says so, so
// neither overwrites the other's progress; once the first has ended, the folder is free again.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

#include "ProgressFixture.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace crumble::testing {
namespace {

namespace fs = std::filesystem;

// A game in a process of its own, which runs its steps one at a time when told to.
class Game {
public:
    Game(const fs::path& folder, std::vector<std::function<bool(GameData&)>> steps) {
        int down[2], up[2];
        if (::pipe(down) != 0 || ::pipe(up) != 0) std::abort();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(down[1]);
            ::close(up[0]);
            DataFolder::SetPath(folder);  // a fresh claim: the test's own process holds none on it
            Log::Clear();
            GameData* data = GameObject::Create("GameData")->AddComponent<GameData>();
            char ok = 1;
            for (auto& step : steps) {
                char go = 0;
                if (::read(down[0], &go, 1) != 1) ::_exit(2);
                ok = step(*data) ? 1 : 0;
                if (::write(up[1], &ok, 1) != 1) ::_exit(2);
            }
            ::_exit(0);
        }
        ::close(down[0]);
        ::close(up[1]);
        to_ = down[1];
        from_ = up[0];
    }
    ~Game() { Quit(); }
    // Runs the next step; its answer.
    bool Next() {
        char go = 1, ok = 0;
        if (::write(to_, &go, 1) != 1 || ::read(from_, &ok, 1) != 1) return false;
        return ok == 1;
    }
    void Quit() {
        if (pid_ <= 0) return;
        ::close(to_);
        ::close(from_);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
};

bool Win(GameData& data, int level) {
    data.playerCoin += 10;
    data.RecordLevelStatistics(level, 100 * level, 3);
    if (data.openedLevel == level) data.openedLevel = level + 1;
    return data.SaveLevelEnd(std::nullopt);
}

class OneWriterTest : public ProgressTest {};

TEST_F(OneWriterTest, ASecondGameOnTheFolderNeverOverwritesTheFirstsProgress) {
    const fs::path shared = folder / "shared";
    fs::create_directories(shared);
    auto says = [](const char* words) {
        return [words](GameData&) {
            for (const auto& line : Log::LinesOf("save"))
                if (line.find(words) != std::string::npos) return true;
            return false;
        };
    };
    Game first(shared, {[](GameData& d) { return d.openedLevel == 1; }, [](GameData& d) { return Win(d, 1); },
                        says(DataFolder::kAlreadyOpen)});
    ASSERT_TRUE(first.Next()) << "the first game loads a fresh store";
    Game second(shared, {says(DataFolder::kAlreadyOpen), [](GameData& d) { return !Win(d, 2); },
                         [](GameData& d) { return d.SaveError() == DataFolder::kAlreadyOpen; },
                         [](GameData&) {
                             SettingsStore::Reload();  // this game's own store, read from the folder
                             SettingsStore::SetInt("string_life", 1);
                             SettingsStore::Save();
                             return true;
                         }});
    EXPECT_TRUE(second.Next()) << "the second game says the folder is taken";
    EXPECT_TRUE(first.Next()) << "the first game's win is written";
    EXPECT_TRUE(second.Next()) << "the second game's win is not written";
    EXPECT_TRUE(second.Next()) << "and it says why";
    EXPECT_TRUE(second.Next());
    EXPECT_FALSE(first.Next()) << "the first game is the writer and says nothing";
    second.Quit();
    first.Quit();

    auto saved = SaveFile::Read(shared / "cookie.dat");
    ASSERT_TRUE(saved.ok()) << saved.error();
    EXPECT_EQ(saved->record.playerCoin, 10);
    EXPECT_EQ(saved->record.openedLevel, 2);
    ASSERT_EQ(saved->record.levelStatistics.size(), 1u) << saved->json;
    EXPECT_EQ(saved->record.levelStatistics[0]["level_number"], 1);
    EXPECT_FALSE(fs::exists(shared / "settings.json") &&
                 SafeFile::Read(shared / "settings.json")->find("string_life") != std::string::npos)
        << "the second game wrote the settings";

    // With the first game gone, the next one is the writer and goes on from its progress.
    Game third(shared, {[](GameData& d) { return d.openedLevel == 2 && d.playerCoin == 10; },
                        [](GameData& d) { return Win(d, 2); }});
    EXPECT_TRUE(third.Next());
    EXPECT_TRUE(third.Next());
    third.Quit();
    EXPECT_EQ(SaveFile::Read(shared / "cookie.dat")->record.playerCoin, 20);
}

}  // namespace
}  // namespace crumble::testing
