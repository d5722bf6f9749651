// Template names of the progress components.
#include "progress/ProgressComponents.h"

#include "platform/Templates.h"
#include "progress/CoinBalance.h"
#include "progress/GameData.h"
#include "progress/InitialSettings.h"
#include "progress/Life.h"
#include "progress/LifePopup.h"

namespace crumble {

// Binds each component class to the name under which templates refer to it, then installs the life
// handlers. A template can build these components by name only after this has run, so call it
// before loading any.
void RegisterProgressComponents() {
    Templates::RegisterComponent<GameData>("GameData");
    Templates::RegisterComponent<Life>("Life");
    Templates::RegisterComponent<LifePopup>("LifePopup");
    Templates::RegisterComponent<InitialSettings>("InitialSettings");
    Templates::RegisterComponent<UICoinBalance>("UICoinBalance");
    InstallLifeHandlers();
}

}  // namespace crumble
