// The music and sound switches.
#include "audio/AudioButtons.h"

#include "platform/Audio.h"
#include "platform/SettingsStore.h"
#include "screens/SpriteSwapper.h"

namespace crumble {

namespace {
// The switch must read the same after a restart, so it is written through at once.
void Store(const char* key, bool on) {
    SettingsStore::SetInt(key, on ? 1 : 0);
    SettingsStore::Save();
}
}  // namespace

// The swap below assumes that the picture starts out as "on", so only a stored "off" needs one.
// Any stored value other than 1 counts as off.
void MusicButton::Start() {
    m_spriteSwapper = Ref<SpriteSwapper>(GetComponent<SpriteSwapper>());
    m_on = SettingsStore::GetInt("music_on") == 1;
    if (!m_on && m_spriteSwapper) m_spriteSwapper->SwapSprite();
}

void MusicButton::Toggle() {
    m_on = !m_on;
    // The choice is stored below even when the scene has no music object to apply it to.
    if (auto* music = GameObject::Find("BackgroundMusic"))
        if (auto* source = music->GetComponent<AudioSource>()) source->SetVolume(m_on ? 1.0f : 0.0f);
    Store("music_on", m_on);
}

void MusicButton::ToggleSprite() {
    m_on = !m_on;
    if (m_spriteSwapper) m_spriteSwapper->SwapSprite();
}

void SoundButton::Start() {
    m_spriteSwapper = Ref<SpriteSwapper>(GetComponent<SpriteSwapper>());
    m_on = SettingsStore::GetInt("sound_on") == 1;
    if (!m_on && m_spriteSwapper) m_spriteSwapper->SwapSprite();
}

void SoundButton::Toggle() {
    m_on = !m_on;
    // This silences effects through the global volume; AudioManager also reads the stored
    // "sound_on" before each effect, so it stops starting new ones.
    Audio::SetVolume(m_on ? 1.0f : 0.0f);
    Store("sound_on", m_on);
}

void SoundButton::ToggleSprite() {
    m_on = !m_on;
    if (m_spriteSwapper) m_spriteSwapper->SwapSprite();
}

}  // namespace crumble
