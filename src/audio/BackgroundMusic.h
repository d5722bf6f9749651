// A scene's music loop, with fades in and out; silent while the music switch is off.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace crumble {

class AudioSource;

class BackgroundMusic : public Component {
public:
    enum class Fade : int { In = 0, Out = 1 };

    // The controller created last; each scene's own replaces the previous one.
    static inline thread_local Ref<BackgroundMusic> Instance;
    Ref<AudioSource> m_audioSource;

    // How long the music takes to come in when its scene starts, and to go before a scene switch.
    static constexpr float startFadeIn = 0.3f;
    static constexpr float switchFadeOut = 0.18f;

    // Starts silent and fades in over `startFadeIn` when "music_on" is 1 (else stays at 0).
    void Start() override;

    // Only while "music_on" is 1: volume 0 → 1 (In) or 1 → 0 (Out) over `time` seconds. A fade
    // stops where it is when the music is switched off during it.
    void FadeIn(float time = 1.0f);
    void FadeOut(float time = 1.0f);
    // Fades out (over `switchFadeOut`) as soon as a scene fade starts leaving this scene.
    void Update() override;

private:
    Routine FadeRoutine(float time, Fade direction);
    RoutineId fade_ = 0;
    bool leaving_ = false;
};

}  // namespace crumble
