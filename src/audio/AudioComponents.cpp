// Registers the audio components for templates.
#include "audio/AudioComponents.h"

#include "audio/AudioButtons.h"
#include "audio/AudioManager.h"
#include "audio/BackgroundMusic.h"
#include "platform/Templates.h"

namespace crumble {
void RegisterAudioComponents() {
    Templates::RegisterComponent<AudioManager>("AudioManager");
    Templates::RegisterComponent<BackgroundMusic>("BackgroundMusic");
    Templates::RegisterComponent<MusicButton>("MusicButton");
    Templates::RegisterComponent<SoundButton>("SoundButton");
}
}  // namespace crumble
