// Registers the goals' component types by the names templates use.
#include "goals/GoalsComponents.h"

#include "goals/LevelEndPopups.h"
#include "goals/UITarget.h"
#include "goals/UITop.h"
#include "platform/Templates.h"

namespace crumble {

void RegisterGoalsComponents() {
    Templates::RegisterComponent<UITop>("UITop");
    Templates::RegisterComponent<UITarget>("UITarget");
    Templates::RegisterComponent<UIWinPopup>("UIWinPopup");
    Templates::RegisterComponent<UILosePopup>("UILosePopup");
}

}  // namespace crumble
