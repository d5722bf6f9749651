// A headless engine with every game component registered, a scratch data folder and the built
// levels, loading the real Map scene over a progress store the test prepares.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "HeadlessFixture.h"
#include "audio/AudioComponents.h"
#include "config/Configure.h"
#include "core/PlayComponents.h"
#include "goals/GoalsComponents.h"
#include "level/LevelLoader.h"
#include "menus/LevelPopup.h"
#include "menus/MapLevel.h"
#include "menus/MapScene.h"
#include "menus/MenuComponents.h"
#include "platform/DataFolder.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "progress/GameData.h"
#include "progress/ProgressComponents.h"
#include "screens/ScreenComponents.h"
#include "tutorial/Help.h"

namespace crumble::testing {

class MapTest : public HeadlessTest {
protected:
    MapTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "crumble-map-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        DataFolder::SetPath(folder);
        savedRoots = Resources::Roots();
        Resources::SetRoots({CRUMBLE_BUILD_ASSETS_DIR, CRUMBLE_ASSETS_DIR});
        Templates::ClearCache();
        RegisterConfigComponents();
        RegisterLevelComponents();
        RegisterAudioComponents();
        RegisterScreenComponents();
        RegisterProgressComponents();
        RegisterPlayComponents();
        RegisterGoalsComponents();
        RegisterMenuComponents();
        RegisterTutorialComponents();
        Templates::InstallSceneBuilder(*engine);
        // The run-wide objects exist before the map, as when the splash screen made them.
        config = GameObject::Create("Configure")->AddComponent<Configure>();
        loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        data = GameObject::Create("GameData")->AddComponent<GameData>();
        config->life = 5;
        config->maxLife = 5;
    }
    ~MapTest() override {
        engine.reset();
        MapScene::showHelpOnMap = nullptr;
        Resources::SetRoots(savedRoots);
        Templates::ClearCache();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Loads the Map scene and runs its first frames.
    MapScene* LoadMap() {
        engine->LoadScene("Map");
        engine->Tick(1.0 / 60);
        engine->Tick(1.0 / 60);
        GameObject* object = GameObject::Find("MapScene");
        return object ? object->GetComponent<MapScene>() : nullptr;
    }
    UILevel* Button(MapScene* map, int level) {
        GameObject* child = map->LevelChild(level);
        return child ? child->GetComponent<UILevel>() : nullptr;
    }
    UILevelPopup* OpenPopup() {
        GameObject* open = GameObject::Find("LevelPopup(Clone)");
        return open ? open->GetComponent<UILevelPopup>() : nullptr;
    }
    // Taps a level button as the player does and lets the click and the popup start.
    UILevelPopup* TapLevel(MapScene* map, int level) {
        Button(map, level)->LevelClick();
        Run(0.1);
        return OpenPopup();
    }

    std::filesystem::path folder;
    std::vector<std::filesystem::path> savedRoots;
    Configure* config = nullptr;
    LevelLoader* loader = nullptr;
    GameData* data = nullptr;
};

}  // namespace crumble::testing
