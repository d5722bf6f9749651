// Assets by path ("Levels/3", "Prefabs/Cookies/blue"): looked up under the asset folders.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crumble::Resources {

// Folders searched in order (built assets first, then the source assets). Tools and tests may
// set their own; by default they come from CRUMBLE_ASSETS environment or the build's locations.
// One list for the process: set it before games start on other threads.
void SetRoots(std::vector<std::filesystem::path> roots);
const std::vector<std::filesystem::path>& Roots();
// Moves on with every SetRoots, so a cache of what the roots hold can tell cheaply that it may
// be out of date.
std::uint64_t RootsVersion();

// The file for `path`, trying the path as given and then with the extensions ".json", ".txt",
// ".png", ".wav", ".ogg"; none if no root holds it.
std::optional<std::filesystem::path> Locate(std::string_view path);
// The whole text of the asset at `path`; none if missing or unreadable.
std::optional<std::string> LoadText(std::string_view path);

}  // namespace crumble::Resources
