// Registration of the menu components and their button actions, so templates can name them.
#include "menus/MenuComponents.h"

#include "goals/Booster.h"
#include "menus/LevelPopup.h"
#include "menus/MapLevel.h"
#include "menus/MapScene.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "progress/LifePopup.h"
#include "screens/ButtonActions.h"

namespace crumble {

namespace {
// Connects the names used in templates to code: component names to classes, and button action
// names to the methods they run. Actions without an argument are plain member functions, while the
// begin booster click takes a number, so each booster gets its own named action that captures it
// and looks for the popup from the clicked object upwards. The hook for bought begin boosters is
// set here too, and it finds the level popup and the map by object name.
void RegisterBeginBooster(int booster) {
    // The number is part of the name, so booster 2 answers to "UILevelPopup.BeginBoosterClick2".
    ButtonActions::Register("UILevelPopup.BeginBoosterClick" + std::to_string(booster), [booster](GameObject& target) {
        // The search starts at the target itself and climbs through its parents, so the button may
        // sit at any depth below the popup; with no popup on the way up, the click does nothing.
        for (GameObject* at = &target; at; at = at->parentObject())
            if (auto* popup = at->GetComponent<UILevelPopup>()) {
                popup->BeginBoosterClick(booster);
                return;
            }
    });
}
}  // namespace

void RegisterMenuComponents() {
    Templates::RegisterComponent<MapScene>("MapScene");
    Templates::RegisterComponent<UILevel>("UILevel");
    Templates::RegisterComponent<UILevelPopup>("UILevelPopup");
    Templates::RegisterComponent<UIScrollContent>("UIScrollContent");
    Templates::RegisterComponent<UIScrollViewport>("UIScrollViewport");

    ButtonActions::Register<MapScene>("MapScene.ButtonClickAudio", &MapScene::ButtonClickAudio);
    ButtonActions::Register<MapScene>("MapScene.LifeButtonClick", &MapScene::LifeButtonClick);
    ButtonActions::Register<MapScene>("MapScene.DailyRewardsButtonClick", &MapScene::DailyRewardsButtonClick);
    ButtonActions::Register<MapScene>("MapScene.LuckySpinButtonClick", &MapScene::LuckySpinButtonClick);
    ButtonActions::Register<MapScene>("MapScene.PackageButtonClick", &MapScene::PackageButtonClick);
    ButtonActions::Register<MapScene>("MapScene.SettingsButtonClick", &MapScene::SettingsButtonClick);
    ButtonActions::Register<MapScene>("MapScene.ShopButtonClick", &MapScene::ShopButtonClick);
    ButtonActions::Register<MapScene>("MapScene.RateButtonClick", &MapScene::RateButtonClick);
    ButtonActions::Register<MapScene>("MapScene.FoundTargetButtonClick", &MapScene::FoundTargetButtonClick);
    ButtonActions::Register<UILevel>("UILevel.LevelClick", &UILevel::LevelClick);
    ButtonActions::Register<UILevelPopup>("UILevelPopup.PlayButtonClick", &UILevelPopup::PlayButtonClick);
    ButtonActions::Register<UILevelPopup>("UILevelPopup.ButtonClickAudio", &UILevelPopup::ButtonClickAudio);
    // One action per begin booster, for 1, 2 and 3; the loop must grow if a popup offers a further
    // number.
    for (int booster = 1; booster <= 3; ++booster) RegisterBeginBooster(booster);
    // The map's lives popup.
    ButtonActions::Register<LifePopup>("LifePopup.RecoveryButtonClick", &LifePopup::RecoveryButtonClick);
    ButtonActions::Register<LifePopup>("LifePopup.ButtonClickAudio", &LifePopup::ButtonClickAudio);
    ButtonActions::Register<LifePopup>("LifePopup.OpenShop", &LifePopup::OpenShop);

    // A begin booster bought from the level popup is shown there and chosen; the map's coin
    // label follows the purchase.
    UIBoosterPopup::onBeginBoosterBought = [](int booster, int count) {
        // Both objects are looked up at the time of the purchase, and either may be absent: the
        // popup part and the map part work independently.
        if (GameObject* open = GameObject::Find("LevelPopup(Clone)"))
            if (auto* popup = open->GetComponent<UILevelPopup>()) popup->BoosterBought(booster, count);
        if (GameObject* map = GameObject::Find("MapScene"))
            if (auto* scene = map->GetComponent<MapScene>()) scene->UpdateCoinAmountLabel();
    };
}

}  // namespace crumble
