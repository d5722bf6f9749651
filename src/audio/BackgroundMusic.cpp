// The scene's music: silent at start and faded in when the stored switch is on; fades in and out.
#include "audio/BackgroundMusic.h"

#include <algorithm>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "screens/Transition.h"

namespace crumble {

void BackgroundMusic::Start() {
    Instance = Ref<BackgroundMusic>(this);
    m_audioSource = Ref<AudioSource>(GetComponent<AudioSource>());
    if (auto* source = m_audioSource.get()) {
        source->ignoreListenerVolume = true;
        // A track that starts at full level after the silence of a switch jumps at the ear.
        source->SetVolume(0.0f);
    }
    FadeIn(startFadeIn);
}

void BackgroundMusic::FadeIn(float time) {
    if (SettingsStore::GetInt("music_on") != 1) return;
    // A new fade replaces one under way, so the two never fight over the volume.
    StopCoroutine(fade_);
    fade_ = StartCoroutine(FadeRoutine(time, Fade::In));
}

void BackgroundMusic::FadeOut(float time) {
    if (SettingsStore::GetInt("music_on") != 1) return;
    StopCoroutine(fade_);
    fade_ = StartCoroutine(FadeRoutine(time, Fade::Out));
}

void BackgroundMusic::Update() {
    // The music goes while the screen darkens, so the switch itself cuts nothing.
    if (leaving_ || !Transition::IsLeavingScene()) return;
    leaving_ = true;
    FadeOut(switchFadeOut);
}

Routine BackgroundMusic::FadeRoutine(float time, Fade direction) {
    const float start = direction == Fade::Out ? 1.0f : 0.0f;
    const float end = 1.0f - start;
    // How far the fade is follows the clock rather than a count of frames: waits of one frame
    // time come out as two frames now and then when frames arrive unevenly, which would stretch
    // the fade well past its length.
    const double began = Time::time();
    float i = 0;
    while (i <= 1) {
        // The switch turned off mid-fade has set the volume to 0; the fade must not lift it again.
        if (SettingsStore::GetInt("music_on") != 1) co_return;
        i = time > 0 ? static_cast<float>((Time::time() - began) / time) : 2.0f;
        if (auto* source = m_audioSource.get()) source->SetVolume(start + (end - start) * std::clamp(i, 0.0f, 1.0f));
        co_await WaitEndOfFrame{};
    }
}

}  // namespace crumble
