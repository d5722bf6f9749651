// The first run's sound switches.
#include "progress/InitialSettings.h"

#include "platform/SettingsStore.h"
#include "progress/SettingsKeys.h"

namespace crumble {

// Gives each missing switch the value 1 and saves once after the loop; a start that finds both
// keys present writes nothing.
void InitialSettings::Awake() {
    bool changed = false;
    for (const std::string* key : {&SettingsKeys::music_on, &SettingsKeys::sound_on}) {
        if (SettingsStore::HasKey(*key)) continue;
        SettingsStore::SetInt(*key, 1);
        changed = true;
    }
    if (changed) SettingsStore::Save();
}

}  // namespace crumble
