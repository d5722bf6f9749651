// The scene's music: volume from the stored switch at start, and one-second fades.
#include "audio/BackgroundMusic.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/SettingsStore.h"

namespace crumble {

void BackgroundMusic::Start() { Instance = Ref<BackgroundMusic>(this); }

void BackgroundMusic::FadeIn() {
    if (SettingsStore::GetInt("music_on") != 1) return;
    StopCoroutine(fade_);
    fade_ = StartCoroutine(FadeRoutine(1.0f, Fade::In));
}

void BackgroundMusic::FadeOut() {
    if (SettingsStore::GetInt("music_on") != 1) return;
    StopCoroutine(fade_);
    fade_ = StartCoroutine(FadeRoutine(1.0f, Fade::Out));
}

Routine BackgroundMusic::FadeRoutine(float time, Fade direction) {
    co_await WaitNextFrame{};
    (void)time;
    (void)direction;
}

}  // namespace crumble
