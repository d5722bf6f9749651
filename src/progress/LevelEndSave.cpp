// The level end's journal: written whole, carried out, removed; carried out again after a crash.
#include "progress/LevelEndSave.h"

#include <nlohmann/json.hpp>

#include "config/Configure.h"
#include "platform/JsonLimits.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "progress/SafeFile.h"
#include "progress/SaveFile.h"

namespace crumble::LevelEndSave {
namespace fs = std::filesystem;
namespace {

// These names are stored in journals that a later start reads. If `kSave` were renamed, Finish
// would take a journal left by a crash for an unreadable one.
constexpr const char* kSave = "save";
constexpr const char* kLives = "lives";

// Puts the journal's parts in their places and removes it. Every part holds whole values, so
// doing it twice gives what doing it once does.
Result<bool> CarryOut(const fs::path& saveFile, const fs::path& journal, const std::string& json,
                      std::optional<int> lives) {
    // If this write fails, the journal stays in place and the next start tries again.
    auto written = SaveFile::Write(saveFile, json);
    if (!written) return written;
    SafeFile::HookStep(SafeFile::WRITE_STEP::OTHER_STORE);
    if (lives) {
        SettingsStore::SetInt(Configure::stringLife, *lives);
        // Has to come before the journal is removed, as the journal is the only other record of
        // the new life count.
        SettingsStore::Save();
    }
    SafeFile::HookStep(SafeFile::WRITE_STEP::OTHER_STORE);
    if (!SafeFile::RemoveDurably(journal))
        return Result<bool>::Fail("cannot remove the level end's journal " + journal.string());
    return Result<bool>::Ok(true);
}

}  // namespace

fs::path JournalPath(const fs::path& saveFile) {
    fs::path p = saveFile;
    // Appends to the file name without a separator: "cookie.dat" becomes "cookie.dat.levelend" in
    // the same folder.
    p += ".levelend";
    return p;
}

Result<bool> Write(const fs::path& saveFile, const std::string& json, std::optional<int> lives) {
    const fs::path journal = JournalPath(saveFile);
    // The save goes in as one string, not as nested JSON, so its text comes back unchanged;
    // nlohmann::json would sort its members by key.
    nlohmann::json entry = {{kSave, json}};
    if (lives) entry[kLives] = *lives;
    auto placed = SafeFile::Write(journal, SaveFile::Encode(entry.dump()), false);
    if (!placed) return Result<bool>::Fail("cannot write the level end's journal: " + placed.error());
    // From here on a failure leaves the journal behind, for Finish to carry out at the next start.
    return CarryOut(saveFile, journal, json, lives);
}

bool Finish(const fs::path& saveFile) {
    const fs::path journal = JournalPath(saveFile);
    std::error_code ec;
    if (!fs::exists(journal, ec)) return false;
    auto bytes = SafeFile::Read(journal);
    auto text = bytes ? SaveFile::Decode(*bytes) : Result<std::string>::Fail(bytes.error());
    auto entry = text ? ParseOutsideJson<nlohmann::json>(*text) : Result<nlohmann::json>::Fail(text.error());
    // Each test guards the next: the types are checked before any value is taken out, and a key is
    // looked up only once it is known to exist. Lives stored as "5" instead of 5 reject the whole
    // journal, its save included.
    const bool whole = entry && entry->is_object() && entry->contains(kSave) && (*entry)[kSave].is_string() &&
                       (!entry->contains(kLives) || (*entry)[kLives].is_number_integer());
    if (!whole) {
        const fs::path aside = SafeFile::KeepAside(journal);
        Log::Warning("save", "The level end's journal " + journal.string() + " is unreadable; kept it as " +
                                 aside.string() + ".");
        return false;
    }
    std::optional<int> lives;
    if (entry->contains(kLives)) lives = (*entry)[kLives].get<int>();
    auto done = CarryOut(saveFile, journal, (*entry)[kSave].get<std::string>(), lives);
    if (!done)
        Log::Warning("save", "Could not finish the level end a crash cut short: " + done.error() + ".");
    else
        Log::Info("save", "Finished the level end a crash cut short.");
    // False also covers a journal that was found but could not be carried out.
    return done.ok();
}

}  // namespace crumble::LevelEndSave
