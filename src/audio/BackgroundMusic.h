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

    void Start() override;

    // Only while "music_on" is 1: volume 0 → 1 (In) or 1 → 0 (Out) over one second.
    void FadeIn();
    void FadeOut();

private:
    Routine FadeRoutine(float time, Fade direction);
    RoutineId fade_ = 0;
};

}  // namespace crumble
