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

// One writer per folder. The first game to claim the folder writes to it; a second game on the
// same folder (another window, another browser tab) runs read-only and says so, so it never
// overwrites the first's progress.
inline constexpr const char* kAlreadyOpen = "Crumble is already open with this data folder";
// Claims the folder for this process, once per folder; later calls give the first answer. True
// when this process may write.
bool ClaimWriter();
// True once a claim found the folder taken by another game (until SetPath picks another folder).
bool ReadOnly();
// How a claim is made; the default holds a lock on "<folder>/crumble.lock" for as long as the
// process runs (the system lets go of it when the process ends, a crash included). A build
// whose folder lives elsewhere (the browser's storage) plugs in its own: true when claimed.
void SetClaimHook(std::function<bool(const std::filesystem::path& folder)> claim);
}  // namespace crumble::DataFolder
