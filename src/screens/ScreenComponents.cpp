// Registers the screen components for templates.
#include "screens/ScreenComponents.h"

#include "platform/Templates.h"
#include "screens/AnimatedButton.h"
#include "screens/ButtonActions.h"
#include "screens/Notice.h"
#include "screens/Popup.h"
#include "screens/ResourceManager.h"
#include "screens/ScreenHelpers.h"
#include "screens/SpriteSwapper.h"
#include "screens/Transition.h"
#include "screens/TurnPhoneScreen.h"

namespace crumble {
// Fills the two tables that template data is resolved against: component names to C++ types, and
// click action names to the calls they make. A button's data then needs only an action name and a
// target. Action names are looked up when the click happens, so they must be registered by then.
void RegisterScreenComponents() {
    Templates::RegisterComponent<Popup>("Popup");
    Templates::RegisterComponent<PopupOpener>("PopupOpener");
    Templates::RegisterComponent<SceneTransition>("SceneTransition");
    Templates::RegisterComponent<SplashScene>("SplashScene");
    Templates::RegisterComponent<AnimatedButton>("AnimatedButton");
    Templates::RegisterComponent<SpriteSwapper>("SpriteSwapper");
    Templates::RegisterComponent<ScaleToScreenSize>("ScaleToScreenSize");
    Templates::RegisterComponent<BackgroundRandom>("BackgroundRandom");
    Templates::RegisterComponent<ResourceManager>("ResourceManager");
    Templates::RegisterComponent<TurnPhoneScreen>("TurnPhoneScreen");
    Templates::RegisterComponent<UINotice>("UINotice");

    // The method form searches the target and then its ancestors, so a button deep inside a popup
    // can close it with "." as its target.
    ButtonActions::Register<Popup>("Popup.Close", &Popup::Close);
    // OpenPopup returns the popup object, so it does not fit the void method form and needs a
    // lambda. This one looks on the target alone, not above it.
    ButtonActions::Register("PopupOpener.OpenPopup", [](GameObject& target) {
        if (auto* opener = target.GetComponent<PopupOpener>()) opener->OpenPopup();
    });
    ButtonActions::Register<SceneTransition>("SceneTransition.PerformTransition", &SceneTransition::PerformTransition);
    ButtonActions::Register<SplashScene>("SplashScene.TouchStartClick", &SplashScene::TouchStartClick);
    ButtonActions::Register<SpriteSwapper>("SpriteSwapper.SwapSprite", &SpriteSwapper::SwapSprite);
}
}  // namespace crumble
