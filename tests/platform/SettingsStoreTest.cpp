// The settings store: values across a restart, kinds of values, corrupt files kept aside, newer sections kept.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "HeadlessFixture.h"
#include "TempFolder.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace crumble {
namespace {

// Checks what the static settings store holds in memory against what reaches settings.json. Since
// the store and the log outlive a single test, the constructor empties the log, points the data
// folder at a fresh temporary one and only then reloads, which drops values left by an earlier
// test. The tests either write the file by hand and reload, or set values, save and reload, with
// Reload standing in for a restart.
class SettingsStoreTest : public ::testing::Test {
protected:
    SettingsStoreTest() {
        Log::SetEcho(false);
        Log::Clear();
        DataFolder::SetPath(folder.path());
        SettingsStore::Reload();
    }
    testing::TempFolder folder;
};

TEST_F(SettingsStoreTest, SavedValuesSurviveARestartAndUnsavedOnesDoNot) {
    EXPECT_FALSE(SettingsStore::HasKey("music_on"));
    EXPECT_EQ(SettingsStore::GetInt("music_on", 7), 7);
    SettingsStore::SetInt("music_on", 0);
    SettingsStore::SetFloat("volume", 0.25f);
    SettingsStore::SetString("string_exit_date_time", "2026-01-02T03:04:05.0000000+00:00");
    SettingsStore::SetString("gone", "x");
    SettingsStore::DeleteKey("gone");
    SettingsStore::SetString("kind", "text");
    SettingsStore::SetInt("kind", 5);  // a key holds one kind of value
    SettingsStore::Save();
    // Once Save returns, no temporary file may be left beside the real one.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "settings.json.tmp"));

    SettingsStore::SetInt("unsaved", 1);
    SettingsStore::Reload();
    // The fallback 1 differs from the stored 0, so a lost key would fail here instead of passing
    // by chance.
    EXPECT_EQ(SettingsStore::GetInt("music_on", 1), 0);
    EXPECT_FLOAT_EQ(SettingsStore::GetFloat("volume"), 0.25f);
    EXPECT_EQ(SettingsStore::GetString("string_exit_date_time"), "2026-01-02T03:04:05.0000000+00:00");
    EXPECT_FALSE(SettingsStore::HasKey("gone"));
    EXPECT_FALSE(SettingsStore::HasKey("unsaved"));
    EXPECT_EQ(SettingsStore::GetInt("kind"), 5);
    // Setting the int replaced the text under the same key, so a string read falls back to its
    // default.
    EXPECT_EQ(SettingsStore::GetString("kind", "none"), "none");
    EXPECT_EQ(SettingsStore::GetFloat("music_on", -1), -1);  // an int is not read as a float

    SettingsStore::DeleteAll();
    SettingsStore::Save();
    SettingsStore::Reload();
    EXPECT_FALSE(SettingsStore::HasKey("music_on"));
}

TEST_F(SettingsStoreTest, AnUntouchedStoreWritesNothing) {
    // Reading an absent key does not count as a change, so the Save that follows creates no file.
    SettingsStore::GetInt("music_on");
    SettingsStore::Save();
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "settings.json"));
}

TEST_F(SettingsStoreTest, CorruptFilesAreKeptAsideAndTheStoreStartsEmpty) {
    // Two corruptions in a row: neither earlier copy is overwritten.
    for (const char* garbage : {"{ not json", "[1, 2, 3]"}) {
        // The second text is valid JSON but an array, not an object, and is treated as corrupt as
        // well.
        folder.Write("settings.json", garbage);
        Log::Clear();
        SettingsStore::Reload();
        EXPECT_FALSE(SettingsStore::HasKey("music_on"));
        ASSERT_EQ(Log::Lines().size(), 1u);
        EXPECT_NE(Log::Lines()[0].find((folder.path() / "settings.json").string()), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "settings.json"));
    }
    EXPECT_EQ(folder.Read("settings.json.corrupt-1"), "{ not json");
    EXPECT_EQ(folder.Read("settings.json.corrupt-2"), "[1, 2, 3]");

    SettingsStore::SetInt("sound_on", 1);
    SettingsStore::Save();
    SettingsStore::Reload();
    EXPECT_EQ(SettingsStore::GetInt("sound_on"), 1);
}

TEST_F(SettingsStoreTest, NumbersOutOfRangeAreSkippedAndTheRestLoads) {
    // An int ends at 2147483647, so 99999999999 does not fit, and 18446744073709551615 is the
    // largest unsigned 64-bit value. A float ends near 3.4e38, far below 1e300. A bad number loses
    // only its own key; the file is still accepted.
    folder.Write("settings.json",
                 R"({"ints":{"big":99999999999,"small":-99999999999,"huge":18446744073709551615,"ok":7},)"
                 R"("floats":{"string_timer":1e300,"low":-1e300,"fine":2.5}})");
    SettingsStore::Reload();
    for (const char* key : {"big", "small", "huge", "string_timer", "low"})
        EXPECT_FALSE(SettingsStore::HasKey(key)) << key;
    EXPECT_EQ(SettingsStore::GetInt("ok"), 7);
    EXPECT_EQ(SettingsStore::GetFloat("fine"), 2.5f);

    folder.Write("settings.json", std::string(1000, '[') + std::string(1000, ']'));
    Log::Clear();
    SettingsStore::Reload();
    EXPECT_TRUE(Log::Contains("nested deeper than 64 levels"));
    // The suffix is 1 because the file with out-of-range numbers was loaded and not set aside.
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "settings.json.corrupt-1"));
}

TEST_F(SettingsStoreTest, SectionsANewerBuildWroteAreKeptWhenSavingAgain) {
    folder.Write("settings.json", R"({"ints":{"music_on":1},"bools":{"haptics":true},"layout":[1,{"dock":"left"}]})");
    SettingsStore::Reload();
    SettingsStore::SetInt("sound_on", 0);
    SettingsStore::Save();
    SettingsStore::Reload();
    EXPECT_EQ(SettingsStore::GetInt("music_on"), 1);
    // This second round starts from a file the store itself wrote, so the unknown sections must
    // survive being loaded and saved twice.
    SettingsStore::SetInt("music_on", 0);
    SettingsStore::Save();
    const auto saved = nlohmann::json::parse(folder.Read("settings.json"));
    EXPECT_EQ(saved["bools"], nlohmann::json::parse(R"({"haptics":true})"));
    EXPECT_EQ(saved["layout"], nlohmann::json::parse(R"([1,{"dock":"left"}])"));
    EXPECT_EQ(saved["ints"], nlohmann::json::parse(R"({"music_on":0,"sound_on":0})"));
}

// Lives and timers are written to the store when the app pauses; the engine then saves the store.
class PauseWriter : public Component {
public:
    void OnApplicationPause(bool paused) override {
        if (paused) SettingsStore::SetString("string_life", "4");
    }
};

TEST_F(SettingsStoreTest, PausingTheAppSavesWhatItsHandlersStored) {
    Engine engine(std::make_unique<HeadlessBackend>());
    GameObject::Create("Life")->AddComponent<PauseWriter>();
    engine.Tick(1.0 / 60);
    engine.SendApplicationPause(true);
    // The reload discards what is in memory, so the value can only come from a file written during
    // the pause; the test never calls Save itself.
    SettingsStore::Reload();
    EXPECT_EQ(SettingsStore::GetString("string_life"), "4");
}

}  // namespace
}  // namespace crumble
