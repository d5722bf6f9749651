// A scene that plays the music alone, then each named clip alone, then a pile of voices at once: what the sound-mix
// stage records and measures.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace crumble {

// Lives in the "SoundCheck" scene, beside a "BackgroundMusic" object with a looping source. The
// clips go out as the effect player's do (one-shots at the global volume), the music through
// its source, so the recording holds the game's own levels, channels and limiter. The sink logs
// each start with its frame of the mix (category "sound", debug), which is how the measuring
// script finds them.
class SoundCheck : public Component {
public:
    float musicSeconds = 8.0f;  // the music alone
    float gap = 0.9f;           // from one clip's start to the next
    std::vector<std::string> clips;
    std::vector<std::string> pile;  // started in one frame

    void BindFields(FieldBinder& fields) override;
    void Start() override;

private:
    Routine Play();
};

}  // namespace crumble
