// The scene's music: volume from the stored switch at start, and one-second fades.
#include "audio/BackgroundMusic.h"

#include <algorithm>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/SettingsStore.h"

namespace crumble {

void BackgroundMusic::Start() {
    Instance = Ref<BackgroundMusic>(this);
    m_audioSource = Ref<AudioSource>(GetComponent<AudioSource>());
    if (auto* source = m_audioSource.get()) {
        source->ignoreListenerVolume = true;
        source->SetVolume(SettingsStore::GetInt("music_on") == 1 ? 1.0f : 0.0f);
    }
}

void BackgroundMusic::FadeIn() {
    if (SettingsStore::GetInt("music_on") != 1) return;
    // A new fade replaces one under way, so the two never fight over the volume.
    StopCoroutine(fade_);
    fade_ = StartCoroutine(FadeRoutine(1.0f, Fade::In));
}

void BackgroundMusic::FadeOut() {
    if (SettingsStore::GetInt("music_on") != 1) return;
    StopCoroutine(fade_);
    fade_ = StartCoroutine(FadeRoutine(1.0f, Fade::Out));
}

Routine BackgroundMusic::FadeRoutine(float time, Fade direction) {
    const float start = direction == Fade::Out ? 1.0f : 0.0f;
    const float end = 1.0f - start;
    const float step = 1.0f / time;
    float i = 0;
    while (i <= 1) {
        i += step * Time::deltaTime();
        if (auto* source = m_audioSource.get()) source->SetVolume(start + (end - start) * std::clamp(i, 0.0f, 1.0f));
        co_await WaitSeconds(step * Time::deltaTime());
    }
}

}  // namespace crumble
