// A headless engine with its own empty data folder, for the progress tests.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "HeadlessFixture.h"
#include "platform/DataFolder.h"
#include "platform/GameObject.h"
#include "progress/DateText.h"
#include "progress/GameData.h"
#include "progress/SafeFile.h"
#include "progress/SaveFile.h"

namespace crumble::testing {

class ProgressTest : public HeadlessTest {
protected:
    ProgressTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "crumble-progress-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        DataFolder::SetPath(folder);
    }
    ~ProgressTest() override {
        SafeFile::SetWriteHook({});
        DateText::SetClock({});
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    GameData* StartStore() { return GameObject::Create("GameData")->AddComponent<GameData>(); }
    // A new run of the app: a fresh engine, so the store is created (and loaded) again.
    GameData* Restart() {
        engine.reset();
        auto backend = std::make_unique<HeadlessBackend>();
        headless = backend.get();
        engine = std::make_unique<Engine>(std::move(backend));
        return StartStore();
    }
    std::filesystem::path SavePath() const { return folder / "cookie.dat"; }
    // The JSON text inside the save file, or the reason it does not read.
    std::string SavedJson() const {
        auto bytes = SafeFile::Read(SavePath());
        if (!bytes) return bytes.error();
        auto text = SaveFile::Decode(*bytes);
        return text ? *text : text.error();
    }

    std::filesystem::path folder;
};

}  // namespace crumble::testing
