// The music and sound switches.
#include "audio/AudioButtons.h"

#include "platform/SettingsStore.h"

namespace crumble {

void MusicButton::Start() { m_on = SettingsStore::GetInt("music_on") == 1; }
void MusicButton::Toggle() {
    m_on = !m_on;
    SettingsStore::SetInt("music_on", m_on ? 1 : 0);
}
void MusicButton::ToggleSprite() { m_on = !m_on; }

void SoundButton::Start() { m_on = SettingsStore::GetInt("sound_on") == 1; }
void SoundButton::Toggle() {
    m_on = !m_on;
    SettingsStore::SetInt("sound_on", m_on ? 1 : 0);
}
void SoundButton::ToggleSprite() { m_on = !m_on; }

}  // namespace crumble
