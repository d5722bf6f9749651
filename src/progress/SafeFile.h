// Crash-safe replacement of a small file: temporary file, fsync, backup, rename, fsync the folder.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace crumble::SafeFile {

// The steps of a write, in order, as the hook sees them.
// OTHER_STORE marks the moments between files of a write that spans several (the level end).
enum class WRITE_STEP { OPEN_TEMP, WRITE_BYTES, SYNC_TEMP, KEEP_BACKUP, RENAME, SYNC_FOLDER, DONE, OTHER_STORE };

// Called before each step (WRITE_BYTES once per chunk, with the bytes written so far), so crash
// tests can stop the process anywhere. Chunks are `chunkSize` bytes while a hook is set.
using WriteHook = std::function<void(WRITE_STEP step, std::size_t bytesSoFar)>;
void SetWriteHook(WriteHook hook, std::size_t chunkSize = 16);

// Tells the hook about a step of a write made of several files.
void HookStep(WRITE_STEP step);

// Removes `file` and flushes its folder, so the removal stands after a crash; false when the
// file is still there.
bool RemoveDurably(const std::filesystem::path& file);

std::filesystem::path TempPath(const std::filesystem::path& file);    // "<file>.tmp"
std::filesystem::path BackupPath(const std::filesystem::path& file);  // "<file>.bak"

// Replaces `file` by `bytes` so that at every moment `file` holds either its old or its new
// content whole. The old content, when there is one, becomes the backup (unless `keepBackup` is
// false). A failed write leaves `file` as it was and no temporary file behind.
Result<bool> Write(const std::filesystem::path& file, std::string_view bytes, bool keepBackup = true);

// The whole file; fails when it is missing, a folder or unreadable.
Result<std::string> Read(const std::filesystem::path& file);

// Renames an unreadable file to "<file>.corrupt-<n>" (the first free n) so nothing is deleted;
// returns the new path, or an empty one when the rename failed.
std::filesystem::path KeepAside(const std::filesystem::path& file);

}  // namespace crumble::SafeFile
