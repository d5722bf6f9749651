// A headless engine with the screen components registered, a "Canvas" and a scratch asset folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "HeadlessFixture.h"
#include "platform/Resources.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "screens/ScreenComponents.h"

namespace crumble::testing {

class ScreensTest : public HeadlessTest {
protected:
    ScreensTest() {
        RegisterScreenComponents();
        Templates::InstallSceneBuilder(*engine);
        scratch =
            std::filesystem::temp_directory_path() / ("crumble-screens-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(scratch);
        savedRoots = Resources::Roots();
        Resources::SetRoots({scratch, CRUMBLE_ASSETS_DIR});
        Templates::ClearCache();
    }
    ~ScreensTest() override {
        engine.reset();
        std::filesystem::remove_all(scratch);
        Resources::SetRoots(savedRoots);
        Templates::ClearCache();
    }

    // Writes an asset file under the scratch root ("Prefabs/X.json").
    void WriteAsset(const std::string& path, const std::string& text) {
        auto file = scratch / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // A "Canvas" holding one ordinary child, as the map and play screens have.
    GameObject* MakeCanvas() {
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        auto* panel = GameObject::Create("Panel", &canvas->transform());
        panel->AddComponent<UIRect>();
        return canvas;
    }

    std::filesystem::path scratch;
    std::vector<std::filesystem::path> savedRoots;
};

}  // namespace crumble::testing
