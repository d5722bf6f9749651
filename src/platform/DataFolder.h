// The app's persistent per-user data folder (save file, settings store, ad cache).
#pragma once

#include <filesystem>
#include <functional>

namespace crumble::DataFolder {
// The folder; created on first use. Tests and tools set their own before anything is saved.
// One folder for the process (every thread's game reads the same one).
std::filesystem::path Path();
void SetPath(std::filesystem::path folder);

// Where the folder is kept beyond the file system (the browser build keeps it in IndexedDB),
// the hook writes it back; Changed() is called after each file in it was replaced whole.
// No hook (desktop, tests): nothing to do.
void SetChangedHook(std::function<void()> hook);
void Changed();
}  // namespace crumble::DataFolder
