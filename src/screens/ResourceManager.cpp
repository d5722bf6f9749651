// Replacing pictures at start with the variant that suits the screen.
#include "screens/ResourceManager.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Templates.h"

namespace crumble {

namespace {
// Loads the listed replacement pictures one after another in a coroutine started by Awake, and
// keeps their encoded bytes in `replaced` without decoding them. A picture is recognised by its
// leading bytes, not by its file name. The first failure ends the run, so `done` only says that
// loading has stopped; `error` tells whether it failed.
bool IsPicture(const std::vector<std::uint8_t>& b) {
    const bool png = b.size() >= 8 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G';
    const bool jpeg = b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
    return png || jpeg;
}
}  // namespace

std::string ResourceManager::Prefix() { return Screen::height() < 700 ? "360p/" : ""; }

void ResourceManager::BindFields(FieldBinder& fields) {
    const nlohmann::json* list = fields.Raw("ReplacementTextures");
    if (!list || !list->is_array()) return;
    // Cleared only once a valid array is found; otherwise the existing list stays.
    ReplacementTextures.clear();
    for (const auto& entry : *list)
        if (entry.is_object())
            ReplacementTextures.push_back(
                {entry.value("TextAssetPath", std::string()), entry.value("TextureRef", std::string())});
}

void ResourceManager::Awake() { StartCoroutine(Replace()); }

Routine ResourceManager::Replace() {
    const std::string prefix = Prefix();
    for (const MyTexture& texture : ReplacementTextures) {
        // On a 640-pixel-high screen "ui/logo" becomes "360p/ui/logo"; at exactly 700 pixels the
        // path is used unchanged.
        const std::string path = prefix + texture.TextAssetPath;
        auto file = Resources::Locate(path);
        std::vector<std::uint8_t> bytes;
        if (file) {
            std::ifstream in(*file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        // Loading is asynchronous on a device; the picture is ready on a later frame.
        co_await WaitNextFrame{};
        // A file that could not be read leaves `bytes` empty, which IsPicture rejects by its size
        // checks.
        if (!file || !IsPicture(bytes)) {
            error = "Replacement texture \"" + path + "\" is missing or not a picture";
            Log::Line(error);
            done = true;
            co_return;
        }
        replaced.push_back({texture.TextureRef, path, std::move(bytes)});
        co_await WaitNextFrame{};
    }
    done = true;
}

}  // namespace crumble
