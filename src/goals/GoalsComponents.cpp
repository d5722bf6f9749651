// Registers the goals' component types and button actions by the names templates use.
#include "goals/GoalsComponents.h"

#include <string>

#include "goals/Booster.h"
#include "goals/Celebration.h"
#include "goals/LevelEndPopups.h"
#include "goals/UITarget.h"
#include "goals/UITop.h"
#include "platform/Templates.h"
#include "screens/ButtonActions.h"

namespace crumble {

// Ties the names used in templates to the C++ types and methods behind them. The first group maps
// component names to types, and the second maps "Type.Method" names to the member function a
// button click runs. The names are plain text, so renaming one here breaks the templates that
// still use the old spelling without a compile error. The two buy buttons share one method that
// needs a package number, so they are registered through a lambda.
void RegisterGoalsComponents() {
    Templates::RegisterComponent<UITop>("UITop");
    Templates::RegisterComponent<UITarget>("UITarget");
    Templates::RegisterComponent<UIWinPopup>("UIWinPopup");
    Templates::RegisterComponent<UILosePopup>("UILosePopup");
    Templates::RegisterComponent<Booster>("Booster");
    Templates::RegisterComponent<WordWobble>("WordWobble");
    Templates::RegisterComponent<UIBoosterPopup>("UIBoosterPopup");

    ButtonActions::Register<UIWinPopup>("UIWinPopup.ButtonClick", &UIWinPopup::ButtonClick);
    ButtonActions::Register<UIWinPopup>("UIWinPopup.ShareOnFacebook", &UIWinPopup::ShareOnFacebook);
    ButtonActions::Register<UILosePopup>("UILosePopup.KeepButtonClick", &UILosePopup::KeepButtonClick);
    ButtonActions::Register<UILosePopup>("UILosePopup.SkipButtonClick", &UILosePopup::SkipButtonClick);
    ButtonActions::Register<UILosePopup>("UILosePopup.ReplayButtonClick", &UILosePopup::ReplayButtonClick);
    ButtonActions::Register<UILosePopup>("UILosePopup.ExitButtonClick", &UILosePopup::ExitButtonClick);
    ButtonActions::Register<Booster>("Booster.SingleBoosterClick", &Booster::SingleBoosterClick);
    ButtonActions::Register<Booster>("Booster.RowBoosterClick", &Booster::RowBoosterClick);
    ButtonActions::Register<Booster>("Booster.ColumnBoosterClick", &Booster::ColumnBoosterClick);
    ButtonActions::Register<Booster>("Booster.RainbowBoosterClick", &Booster::RainbowBoosterClick);
    ButtonActions::Register<Booster>("Booster.OvenBoosterClick", &Booster::OvenBoosterClick);
    ButtonActions::Register<UIBoosterPopup>("UIBoosterPopup.CloseButtonClick", &UIBoosterPopup::CloseButtonClick);
    // Makes "UIBoosterPopup.BuyPackage1" and "UIBoosterPopup.BuyPackage2". The number is captured
    // by value, because the action runs long after this loop variable is gone.
    for (int package : {1, 2})
        ButtonActions::Register("UIBoosterPopup.BuyPackage" + std::to_string(package), [package](GameObject& target) {
            // The search starts at the target itself and climbs its parents; the nearest popup
            // gets the click, and without one the click does nothing.
            for (GameObject* at = &target; at; at = at->parentObject())
                if (auto* popup = at->GetComponent<UIBoosterPopup>()) {
                    popup->BuyButtonClick(package);
                    return;
                }
        });
}

}  // namespace crumble
