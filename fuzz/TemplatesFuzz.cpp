// Fuzz target: a template file (prefab, popup or scene JSON) built by the template reader.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/backend/headless/HeadlessBackend.h"

namespace {
std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path made = crumble::fuzz::MakeTempFolder("templates");
        std::filesystem::create_directories(made / "Prefabs");
        return made;
    }();
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    crumble::fuzz::SetUpOnce();
    const std::filesystem::path folder = Folder();
    crumble::Resources::SetRoots({folder, CRUMBLE_BUILD_ASSETS_DIR, CRUMBLE_ASSETS_DIR});
    std::ofstream(folder / "Prefabs" / "Fuzz.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    crumble::Templates::ClearCache();
    // A fresh engine per input, so nothing built from one input outlives it.
    crumble::Engine engine(std::make_unique<crumble::HeadlessBackend>());
    if (crumble::GameObject* made = crumble::Templates::Instantiate("Prefabs/Fuzz")) {
        engine.Tick(1.0 / 60);
        crumble::GameObject::Destroy(made);
        engine.Tick(1.0 / 60);
    }
    return 0;
}
