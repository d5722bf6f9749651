// The music and sound switches of the settings and map screens, stored as "music_on"/"sound_on".
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace crumble {

class SpriteSwapper;

// Toggle flips the switch, applies it and stores it; ToggleSprite flips the switch and its
// picture. Both flip `m_on`, so a press calls one of them: a control that calls Toggle swaps
// its picture with the SpriteSwapper directly.
class MusicButton : public Component {
public:
    Ref<SpriteSwapper> m_spriteSwapper;

    void Start() override;
    void Toggle();  // music volume of "BackgroundMusic" 1 or 0; stores "music_on"
    void ToggleSprite();
    bool isOn() const { return m_on; }

private:
    bool m_on = true;
};

class SoundButton : public Component {
public:
    Ref<SpriteSwapper> m_spriteSwapper;

    void Start() override;
    void Toggle();  // global effects volume 1 or 0; stores "sound_on"
    void ToggleSprite();
    bool isOn() const { return m_on; }

private:
    bool m_on = true;
};

}  // namespace crumble
