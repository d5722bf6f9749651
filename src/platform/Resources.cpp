// Asset lookup under the asset folders: built assets first, then the source assets.
#include "platform/Resources.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#ifndef CRUMBLE_DEFAULT_ASSET_ROOTS
// Turns an asset path into a file by trying the root folders in order, and reads it whole on
// request. The process-wide root list is made on first use from the environment variable, or from
// this built-in list when that is unset or empty, until SetRoots replaces it.
#define CRUMBLE_DEFAULT_ASSET_ROOTS "assets"
#endif

namespace crumble::Resources {

namespace {

// Empty parts are dropped, so "a::b:" gives a and b.
std::vector<std::filesystem::path> Split(std::string_view list) {
    std::vector<std::filesystem::path> out;
    while (!list.empty()) {
        auto colon = list.find(':');
        std::string_view part = list.substr(0, colon);
        if (!part.empty()) out.emplace_back(std::string(part));
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    return out;
}

std::vector<std::filesystem::path>& RootList() {
    static std::vector<std::filesystem::path> roots = [] {
        const char* env = std::getenv("CRUMBLE_ASSETS");
        return Split(env && *env ? env : CRUMBLE_DEFAULT_ASSET_ROOTS);
    }();
    return roots;
}

bool IsFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

std::atomic<std::uint64_t> rootsVersion{0};

void SetRoots(std::vector<std::filesystem::path> roots) {
    RootList() = std::move(roots);
    // Raised after the list is replaced, so a thread that reads the new number also sees the new
    // list.
    rootsVersion.fetch_add(1, std::memory_order_release);
}

std::uint64_t RootsVersion() { return rootsVersion.load(std::memory_order_acquire); }

const std::vector<std::filesystem::path>& Roots() { return RootList(); }

std::optional<std::filesystem::path> Locate(std::string_view path) {
    if (path.empty()) return std::nullopt;
    static constexpr const char* kExtensions[] = {"", ".json", ".txt", ".png", ".wav", ".ogg"};
    // Roots are the outer loop, so a match with a later extension in an earlier root beats the
    // exact name in a later root.
    for (auto& root : RootList())
        for (const char* ext : kExtensions) {
            std::filesystem::path candidate = root / (std::string(path) + ext);
            if (IsFile(candidate)) return candidate;
        }
    return std::nullopt;
}

std::optional<std::string> LoadText(std::string_view path) {
    auto file = Locate(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on `text`, not the bad bit on `in`, so it comes back as an
    // empty string rather than none.
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace crumble::Resources
