// Save file layers and the load fallback chain: save, then backup, then a fresh start.
#include "progress/SaveFile.h"

#include <system_error>

#include "platform/Crypto.h"
#include "platform/Log.h"
#include "progress/SafeFile.h"
#include "progress/SaveContainer.h"

namespace crumble::SaveFile {
namespace fs = std::filesystem;

// Turns save text into file bytes and back, and picks which file a game starts from. Writing
// encrypts the JSON, wraps it in the container and replaces the file through SafeFile; reading
// undoes the layers in reverse and ends with the record check. A failure in one layer becomes the
// error of the whole read. Load tries the save first and its backup second, moving an unreadable
// file aside before going on.
std::string Encode(std::string_view jsonText, std::string_view key) {
    return SaveContainer::Wrap(Crypto::Encrypt(jsonText, key));
}

Result<std::string> Decode(std::string_view bytes, std::string_view key) {
    auto inner = SaveContainer::Unwrap(bytes);
    if (!inner) return inner;
    auto plain = Crypto::Decrypt(*inner, key);
    if (!plain) return Result<std::string>::Fail("cannot decrypt: " + plain.error());
    return plain;
}

// Passes only if the file can be read, unwrapped, decrypted and parsed into a complete record. The
// first layer to fail supplies the error text, which Load puts in its log line.
Result<Contents> Read(const fs::path& file, std::string_view key) {
    using R = Result<Contents>;
    auto bytes = SafeFile::Read(file);
    if (!bytes) return R::Fail(bytes.error());
    auto text = Decode(*bytes, key);
    if (!text) return R::Fail(text.error());
    auto record = SaveRecord::FromJson(*text);
    if (!record) return R::Fail(record.error());
    return R::Ok(Contents{std::move(record.value()), std::move(text.value())});
}

// Leaves keepBackup at its default, so the save being replaced becomes the backup that Load falls
// back on.
Result<bool> Write(const fs::path& file, std::string_view jsonText) { return SafeFile::Write(file, Encode(jsonText)); }

Loaded Load(const fs::path& file) {
    std::error_code ec;
    const fs::path backup = SafeFile::BackupPath(file);
    // Starts as NO_FILE, so the early return for a first run needs no assignment.
    Loaded out;
    std::string story;  // what went wrong so far, for the one log line
    if (fs::exists(file, ec)) {
        auto primary = Read(file);
        if (primary) {
            out.result = LOAD_RESULT::LOADED;
            out.contents = std::move(primary.value());
            return out;
        }
        // Once the damaged save has been renamed, the next Write finds no file under the save's
        // name and so does not put damaged content over the backup.
        fs::path aside = SafeFile::KeepAside(file);
        story = "Save file " + file.string() + " is unreadable (" + primary.error() + ")" +
                (aside.empty() ? "; it could not be renamed" : "; kept it as " + aside.string());
    }
    if (!fs::exists(backup, ec)) {
        // An empty story means the save did not exist either, since an unreadable one has already
        // filled it in.
        if (story.empty()) return out;  // a first run
        out.result = LOAD_RESULT::FRESH;
        Log::Warning("save", story + "; there is no backup; starting fresh with level 1 open.");
        return out;
    }
    auto second = Read(backup);
    if (second) {
        // The backup stays under its own name; nothing is written back here, so the save's name
        // stays free until the next Write.
        out.result = LOAD_RESULT::FROM_BACKUP;
        out.contents = std::move(second.value());
        if (story.empty()) story = "Save file " + file.string() + " is missing";
        Log::Warning("save", story + "; loaded the backup " + backup.string() + ".");
        return out;
    }
    // Reached only when the backup exists but cannot be read. It is renamed like the save, so its
    // bytes remain available under the new name.
    fs::path asideBackup = SafeFile::KeepAside(backup);
    if (story.empty()) story = "Save file " + file.string() + " is missing";
    out.result = LOAD_RESULT::FRESH;
    Log::Warning("save", story + "; the backup " + backup.string() + " is unreadable too (" + second.error() + ")" +
                             (asideBackup.empty() ? "" : ", kept it as " + asideBackup.string()) +
                             "; starting fresh with level 1 open.");
    return out;
}

}  // namespace crumble::SaveFile
