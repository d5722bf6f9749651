// Fuzz target: the settings store file ("settings.json") as the game reads it at start.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "platform/DataFolder.h"
#include "platform/SettingsStore.h"

namespace {
std::filesystem::path Folder() {
    // Made once per process and shared by all inputs. The first call also points the data folder
    // here, so Folder must run before the store is reloaded.
    static const std::filesystem::path folder = [] {
        std::filesystem::path made = crumble::fuzz::MakeTempFolder("settings");
        crumble::DataFolder::SetPath(made);
        return made;
    }();
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    crumble::fuzz::SetUpOnce();
    const std::filesystem::path folder = Folder();
    std::error_code ec;
    // Clears what the previous input left behind, so that a result depends on the current bytes.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove_all(entry.path(), ec);
    // The stream is a temporary that closes at the end of this statement, so the bytes are written
    // out before Reload.
    std::ofstream(folder / "settings.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    crumble::SettingsStore::Reload();
    // Whatever was read, a value set now is saved and read back.
    crumble::SettingsStore::SetFloat("string_timer", 12.5f);
    crumble::SettingsStore::SetInt("string_life", 3);
    crumble::SettingsStore::Save();
    // Reloading makes the values below come from the saved file rather than from memory.
    crumble::SettingsStore::Reload();
    // 12.5 has an exact float form, so plain equality holds, and the default of 0 cannot pass for
    // a saved value.
    crumble::fuzz::Require(crumble::SettingsStore::GetFloat("string_timer", 0) == 12.5f, "a saved float is lost");
    crumble::fuzz::Require(crumble::SettingsStore::GetInt("string_life", 0) == 3, "a saved int is lost");
    return 0;
}
