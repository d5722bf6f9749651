// Registers the audio components for templates.
#include "audio/AudioComponents.h"

#include "audio/AudioButtons.h"
#include "audio/AudioManager.h"
#include "audio/BackgroundMusic.h"
#include "audio/SoundCheck.h"
#include "platform/Audio.h"
#include "platform/Templates.h"
#include "screens/ButtonActions.h"

namespace crumble {
// Ties names to the audio code: component names to the types a template can create, and action
// names to what a button press runs. The switch actions are member functions of the button
// components, while the click sound goes to the run's one manager.
void RegisterAudioComponents() {
    Templates::RegisterComponent<AudioManager>("AudioManager");
    Templates::RegisterComponent<BackgroundMusic>("BackgroundMusic");
    Templates::RegisterComponent<MusicButton>("MusicButton");
    Templates::RegisterComponent<SoundButton>("SoundButton");
    Templates::RegisterComponent<SoundCheck>("SoundCheck");
    // The music object of a scene names its source in its template.
    ButtonActions::Register("AudioManager.ButtonClickAudio", [](GameObject&) {
        // The instance is looked up at each press, not at registration, so a press without a
        // manager is silent.
        if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
    });
    ButtonActions::Register<MusicButton>("MusicButton.Toggle", &MusicButton::Toggle);
    ButtonActions::Register<MusicButton>("MusicButton.ToggleSprite", &MusicButton::ToggleSprite);
    ButtonActions::Register<SoundButton>("SoundButton.Toggle", &SoundButton::Toggle);
    ButtonActions::Register<SoundButton>("SoundButton.ToggleSprite", &SoundButton::ToggleSprite);
    // Registered only if the name is still free, so an earlier registration stays in force.
    if (!Templates::IsRegistered("AudioSource")) Templates::RegisterComponent<AudioSource>("AudioSource");
}
}  // namespace crumble
