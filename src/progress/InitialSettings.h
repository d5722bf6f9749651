// Start-up component that switches music and sound on for a first run.
#pragma once

#include "platform/Component.h"

namespace crumble {

class InitialSettings : public Component {
public:
    // Sets "music_on" and "sound_on" to 1 where the store has no value yet; a stored 0 stays.
    void Awake() override;
};

}  // namespace crumble
