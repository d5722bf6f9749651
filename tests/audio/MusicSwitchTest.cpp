// Music at a scene switch: the old track fades out before the scene goes, the new one fades in.
#include <gtest/gtest.h>

#include "audio/AudioComponents.h"
#include "audio/BackgroundMusic.h"
#include "platform/Audio.h"
#include "platform/DataFolder.h"
#include "platform/SettingsStore.h"
#include "platform/TempFolder.h"
#include "screens/ScreensFixture.h"
#include "screens/Transition.h"

namespace crumble {
namespace {

class MusicSwitchTest : public testing::ScreensTest {
protected:
    MusicSwitchTest() {
        DataFolder::SetPath(folder.path());
        SettingsStore::Reload();
        SettingsStore::SetInt("music_on", 1);
        Audio::Reset();
        RegisterAudioComponents();
        for (const char* scene : {"Map", "Play"})
            WriteAsset(std::string("Scenes/") + scene + ".json",
                       std::string(R"({"name": ")") + scene + R"(", "children": [{"name": "BackgroundMusic",
                 "components": [{"type": "AudioSource", "fields": {"clip": "Sounds/music_)" +
                           (scene[0] == 'M' ? "map" : "play") + R"(", "loop": true, "playOnAwake": true}},
                                {"type": "BackgroundMusic"}]}]})");
    }
    static float Volume() { return BackgroundMusic::Instance->m_audioSource->volume(); }
    // The history's last record of `kind` for `clip`.
    static const AudioPlay* Last(AUDIO_EVENT kind, const std::string& clip) {
        const AudioPlay* found = nullptr;
        for (auto& p : Audio::History())
            if (p.kind == kind && p.clip == clip) found = &p;
        return found;
    }

    testing::TempFolder folder;
};

TEST_F(MusicSwitchTest, TrackFadesOutBeforeTheSwitchAndTheNextFadesIn) {
    engine->LoadScene("Map");
    Run(0.5);
    ASSERT_TRUE(BackgroundMusic::Instance);
    EXPECT_FLOAT_EQ(Volume(), 1.0f);

    Transition::LoadLevel("Play", 1.0f, Color{0, 0, 0, 1});
    Run(0.1);
    EXPECT_GT(Volume(), 0.3f);  // on its way out, not cut
    EXPECT_LT(Volume(), 0.7f);
    Run(0.15);  // 0.25 s: gone, while the screen is still darkening over the old scene
    EXPECT_FLOAT_EQ(Volume(), 0.0f);
    EXPECT_EQ(engine->sceneName(), "Map");

    Run(0.32);  // 0.57 s: the switch has happened
    ASSERT_EQ(engine->sceneName(), "Play");
    const AudioPlay* stop = Last(AUDIO_EVENT::STOP, "Sounds/music_map");
    ASSERT_NE(stop, nullptr);
    EXPECT_FLOAT_EQ(stop->volume, 0.0f);  // stopped only once silent
    const AudioPlay* play = Last(AUDIO_EVENT::PLAY, "Sounds/music_play");
    ASSERT_NE(play, nullptr);
    EXPECT_GE(play->time, stop->time);
    EXPECT_LT(Volume(), 0.5f);
    Run(0.35);
    EXPECT_FLOAT_EQ(Volume(), 1.0f);
    // The new scene's music does not take the still-running screen fade for its own exit.
    Run(0.5);
    EXPECT_FALSE(Transition::IsRunning());
    EXPECT_FLOAT_EQ(Volume(), 1.0f);
}

TEST_F(MusicSwitchTest, WithMusicOffTheNextSceneStaysSilent) {
    SettingsStore::SetInt("music_on", 0);
    engine->LoadScene("Map");
    Run(0.5);
    Transition::LoadLevel("Play", 1.0f, Color{0, 0, 0, 1});
    Run(1.5);
    ASSERT_EQ(engine->sceneName(), "Play");
    EXPECT_FLOAT_EQ(Volume(), 0.0f);
}

}  // namespace
}  // namespace crumble
