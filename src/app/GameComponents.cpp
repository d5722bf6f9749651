// One place that knows every subsystem's component registration.
#include "app/GameComponents.h"

#include "ads/GoogleAdsController.h"
#include "audio/AudioComponents.h"
#include "board/BoardComponents.h"
#include "config/Configure.h"
#include "core/PlayComponents.h"
#include "goals/GoalsComponents.h"
#include "level/LevelLoader.h"
#include "menus/ExtrasComponents.h"
#include "menus/MenuComponents.h"
#include "progress/ProgressComponents.h"
#include "screens/ScreenComponents.h"
#include "tutorial/Help.h"

namespace crumble::app {
// Calls the registration function of each subsystem in turn, which fills the name tables that
// templates and scenes are later built from. RunWindowed runs it before the first scene loads.
// Order can matter: RegisterAudioComponents adds AudioSource only if no earlier call has already
// registered that name.
void RegisterGameComponents() {
    RegisterConfigComponents();
    RegisterLevelComponents();
    RegisterAudioComponents();
    RegisterScreenComponents();
    RegisterProgressComponents();
    RegisterPlayComponents();
    RegisterBoardComponents();
    RegisterGoalsComponents();
    RegisterMenuComponents();
    RegisterAdsComponents();
    RegisterExtrasComponents();
    RegisterTutorialComponents();
}
}  // namespace crumble::app
