// A headless engine with every game component registered, a scratch data folder and the built
// levels, loading the real Map scene over a progress store the test prepares.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "HeadlessFixture.h"
#include "ads/GoogleAdsController.h"
#include "audio/AudioComponents.h"
#include "board/BoardComponents.h"
#include "config/Configure.h"
#include "core/PlayComponents.h"
#include "goals/GoalsComponents.h"
#include "level/LevelLoader.h"
#include "menus/ExtrasComponents.h"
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
        RegisterBoardComponents();
        RegisterGoalsComponents();
        RegisterMenuComponents();
        RegisterExtrasComponents();
        RegisterTutorialComponents();
        Templates::InstallSceneBuilder(*engine);
        // The run-wide objects exist before the map, as when the splash screen made them.
        config = GameObject::Create("Configure")->AddComponent<Configure>();
        loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        data = GameObject::Create("GameData")->AddComponent<GameData>();
        GoogleAdsController::Service();  // as the game makes it at start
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

    // Presses and releases the middle of a widget as a finger would, then lets `after` seconds pass.
    void Tap(GameObject* object, double after = 0.6) {
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->activeInHierarchy()) << object->name;
        const Vector2 at = object->GetComponent<UIRect>()->ScreenRect().center();
        headless->Queue(engine->time() + 0.001, HeadlessBackend::POINTER_EVENT::DOWN, Vector3(at.x, at.y, 0));
        headless->Queue(engine->time() + 0.03, HeadlessBackend::POINTER_EVENT::UP, Vector3(at.x, at.y, 0));
        Run(after);
    }
    // The child at `path` under the open popup named `popup` ("LosePopup(Clone)").
    GameObject* InPopup(const char* popup, const char* path) {
        GameObject* open = GameObject::Find(popup);
        Transform* child = open ? open->transform().Find(path) : nullptr;
        return child ? &child->gameObject() : nullptr;
    }
    // Sits through the house video (it pays at its end) and taps its close button.
    void WatchHouseVideo() {
        GameObject* video = GameObject::Find("HouseVideo");
        ASSERT_NE(video, nullptr) << "no video is playing";
        Run(5.1);
        Tap(&video->transform().Find("Card/Close")->gameObject(), 0.1);
        ASSERT_EQ(GameObject::Find("HouseVideo"), nullptr);
    }

    std::filesystem::path folder;
    std::vector<std::filesystem::path> savedRoots;
    Configure* config = nullptr;
    LevelLoader* loader = nullptr;
    GameData* data = nullptr;
};

}  // namespace crumble::testing
