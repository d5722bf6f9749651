// Registers the audio components for templates.
#include "audio/AudioComponents.h"

#include "audio/AudioButtons.h"
#include "audio/AudioManager.h"
#include "audio/BackgroundMusic.h"
#include "platform/Audio.h"
#include "platform/Templates.h"

namespace crumble {
void RegisterAudioComponents() {
    Templates::RegisterComponent<AudioManager>("AudioManager");
    Templates::RegisterComponent<BackgroundMusic>("BackgroundMusic");
    Templates::RegisterComponent<MusicButton>("MusicButton");
    Templates::RegisterComponent<SoundButton>("SoundButton");
    // The music object of a scene names its source in its template.
    if (!Templates::IsRegistered("AudioSource")) Templates::RegisterComponent<AudioSource>("AudioSource");
}
}  // namespace crumble
