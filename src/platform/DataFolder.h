// The app's persistent per-user data folder (save file, settings store, ad cache).
#pragma once

#include <filesystem>

namespace crumble::DataFolder {
// The folder; created on first use. Tests and tools set their own before anything is saved.
// One folder for the process (every thread's game reads the same one).
std::filesystem::path Path();
void SetPath(std::filesystem::path folder);
}  // namespace crumble::DataFolder
