// The data folder's write-back hook (the browser build's IndexedDB) runs after each file was
// replaced whole, and only then.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgressFixture.h"
#include "platform/SettingsStore.h"

namespace crumble::testing {
namespace {

class StoredFolderTest : public ProgressTest {
protected:
    StoredFolderTest() {
        DataFolder::SetChangedHook([this] {
            auto bytes = SafeFile::Read(folder / "file");
            seen.push_back(bytes ? *bytes : "");
        });
    }
    ~StoredFolderTest() override { DataFolder::SetChangedHook({}); }
    std::vector<std::string> seen;  // the file's content at each call of the hook
};

TEST_F(StoredFolderTest, RunsOnceTheNewContentIsInPlaceAndNotForAFailedWrite) {
    ASSERT_TRUE(SafeFile::Write(folder / "file", "first").ok());
    ASSERT_TRUE(SafeFile::Write(folder / "file", "second").ok());
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));

    EXPECT_FALSE(SafeFile::Write(folder / "missing-folder" / "file", "lost").ok());
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(StoredFolderTest, RunsAfterASettingsSaveThatWroteSomething) {
    SettingsStore::SetInt("coins", 5);
    SettingsStore::Save();
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(folder / "settings.json"));
    SettingsStore::Save();  // nothing changed: nothing written, nothing to store
    EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
}  // namespace crumble::testing
