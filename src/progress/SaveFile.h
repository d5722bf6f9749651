// The save file as a whole: container, Base64, AES and JSON layers, safe writing, and loading
// with the backup as the fallback.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Result.h"
#include "progress/SaveRecord.h"

namespace crumble::SaveFile {

// The file's bytes for a JSON text under `key` (the build key when empty), and back.
std::string Encode(std::string_view jsonText, std::string_view key = {});
Result<std::string> Decode(std::string_view bytes, std::string_view key = {});

// Reads, decodes and checks one file: the record and the decrypted text, or why the game
// would not load it.
struct Contents {
    SaveRecord record;
    std::string json;
};
Result<Contents> Read(const std::filesystem::path& file, std::string_view key = {});

// Writes the JSON text to `file` crash-safely (the previous file becomes the backup).
Result<bool> Write(const std::filesystem::path& file, std::string_view jsonText);

enum class LOAD_RESULT {
    NO_FILE,      // neither the save nor a backup exists: a first run
    LOADED,       // the save was read
    FROM_BACKUP,  // the save was unreadable (kept aside); the backup was read
    FRESH,        // save and backup unreadable (both kept aside): start fresh
};
struct Loaded {
    LOAD_RESULT result = LOAD_RESULT::NO_FILE;
    Contents contents;  // valid for LOADED and FROM_BACKUP
};
// Never deletes a file and never throws; every fallback leaves one log line saying what
// happened and where the unreadable files went.
Loaded Load(const std::filesystem::path& file);

}  // namespace crumble::SaveFile
