// A level end written as one step: the save file and the lives a win gives back, together.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/Result.h"

namespace crumble::LevelEndSave {

// "<save file>.levelend": the journal of a level end under way.
std::filesystem::path JournalPath(const std::filesystem::path& saveFile);

// Writes `json` as the save and, when given, `lives` as the stored life count, so that a kill
// at any moment leaves both as they were or both as they are now: the two go first into one
// journal file (its rename is the step that counts), then each to its place, then the journal
// goes. Fails, changing nothing on disk, when the journal cannot be written.
Result<bool> Write(const std::filesystem::path& saveFile, const std::string& json, std::optional<int> lives);

// At start, before the save is read: carries out a level end that a crash cut short after its
// journal was written. True when there was one; an unreadable journal is kept aside.
bool Finish(const std::filesystem::path& saveFile);

}  // namespace crumble::LevelEndSave
