// Fuzz target: a template (prefab, popup or scene) with every component of the game registered,
// built, run for a few frames and destroyed; the store's values it may touch stay in range.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "RangeChecks.h"
#include "app/GameComponents.h"
#include "config/Configure.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "progress/GameData.h"

namespace {
std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path made = crumble::fuzz::MakeTempFolder("game-templates");
        std::filesystem::create_directories(made / "Prefabs");
        std::filesystem::create_directories(made / "data");
        crumble::DataFolder::SetPath(made / "data");
        crumble::app::RegisterGameComponents();
        return made;
    }();
    return folder;
}

// The store as a loaded game keeps it; a component may change it, never out of range.
void RequireStoreInRange() {
    const crumble::GameData* data = crumble::GameData::instance.get();
    if (!data) return;
    crumble::SaveRecord r;
    r.playerCoin = data->playerCoin;
    r.openedLevel = data->openedLevel;
    r.singleBreaker = data->singleBreaker;
    r.rowBreaker = data->rowBreaker;
    r.columnBreaker = data->columnBreaker;
    r.rainbowBreaker = data->rainbowBreaker;
    r.ovenBreaker = data->ovenBreaker;
    r.beginFiveMoves = data->beginFiveMoves;
    r.beginRainbow = data->beginRainbow;
    r.beginBombBreaker = data->beginBombBreaker;
    r.levelStatistics = data->levelStatistics;
    crumble::fuzz::RequireSaveInRange(r, crumble::Configure::kDefaultMaxLevel);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    crumble::fuzz::SetUpOnce();
    const std::filesystem::path folder = Folder();
    crumble::Resources::SetRoots({folder, CRUMBLE_BUILD_ASSETS_DIR, CRUMBLE_ASSETS_DIR});
    std::ofstream(folder / "Prefabs" / "Fuzz.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    crumble::Templates::ClearCache();
    // A fresh engine per input, so nothing built from one input outlives it.
    crumble::Engine engine(std::make_unique<crumble::HeadlessBackend>());
    engine.idleSkip = true;
    if (crumble::GameObject* made = crumble::Templates::Instantiate("Prefabs/Fuzz")) {
        for (int frame = 0; frame < 30; ++frame) engine.Tick(1.0 / 60);
        RequireStoreInRange();
        crumble::GameObject::Destroy(made);
        engine.Tick(1.0 / 60);
    }
    return 0;
}
