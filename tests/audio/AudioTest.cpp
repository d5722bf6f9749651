// Sound events: clips per event, 0.3 s rate-limit windows, the sound switch; music fades and switch.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "HeadlessFixture.h"
#include "audio/AudioButtons.h"
#include "audio/AudioComponents.h"
#include "audio/AudioManager.h"
#include "audio/BackgroundMusic.h"
#include "core/Vocabulary.h"
#include "platform/Audio.h"
#include "platform/DataFolder.h"
#include "platform/SettingsStore.h"
#include "platform/TempFolder.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "screens/SpriteSwapper.h"

namespace crumble {
namespace {

// Drives the audio manager, the music controller and their switch buttons on a headless engine,
// then reads back what the platform recorded: one-shot plays with time and volume, ducks, and
// source volumes. The tests share one manager made by the fixture and a settings store kept in a
// temporary folder, so switch changes can be reloaded as after a restart. Time moves only when a
// test runs the engine, so calls made with no run between them fall in the same instant, and
// windows, fades, component starts and destruction need a run to progress. The music tests extend
// the fixture with a looping source.
class AudioTest : public testing::HeadlessTest {
protected:
    AudioTest() {
        // The folder comes before the reload, so the store reads this test's own data. The
        // switches are then set on explicitly, since tests here turn them off and save that.
        DataFolder::SetPath(folder.path());
        SettingsStore::Reload();
        SettingsStore::SetInt("music_on", 1);
        SettingsStore::SetInt("sound_on", 1);
        Audio::Reset();
        manager = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    }
    // One-shot plays of `clip` so far, with their times.
    static std::vector<double> Plays(const std::string& clip) {
        // Ducks and other kinds of event are left out, so sizes compared in the tests count real
        // starts of this one clip.
        std::vector<double> at;
        for (auto& p : Audio::History())
            if (p.kind == AUDIO_EVENT::ONE_SHOT && p.clip == clip) at.push_back(p.time);
        return at;
    }
    // Runs to absolute engine time `t`.
    void RunTo(double t) { Run(t - engine->time()); }

    // Built before the constructor body runs, which needs its path at once.
    testing::TempFolder folder;
    // Belongs to its GameObject, not to the fixture. The catalogue test destroys that object, and
    // from then on must use the manager built from the template instead.
    AudioManager* manager = nullptr;
};

TEST_F(AudioTest, EveryEventPlaysItsOwnClip) {
    using Event = void (AudioManager::*)();
    const std::vector<std::pair<Event, std::string>> table = {
        {&AudioManager::SwapAudio, "Sounds/swap"},
        {&AudioManager::CookieCrushAudio, "Sounds/cookieCrush"},
        {&AudioManager::BombBreakerAudio, "Sounds/bomb"},
        {&AudioManager::ColRowBreakerExplodeAudio, "Sounds/colRowBreakerExplode"},
        {&AudioManager::RockCandyExplodeAudio, "Sounds/rockCandyExplode"},
        {&AudioManager::gingerbread_movingAudio, "Sounds/gingerbread_moving"},
        {&AudioManager::PopupTargetAudio, "Sounds/UIPopupTarget"},
        {&AudioManager::PopupNoMatchesAudio, "Sounds/UIPopupNoMatches"},
        {&AudioManager::Star3Audio, "Sounds/star3"},
        {&AudioManager::PopupWinAudio, "Sounds/UIPopupWin"},
        {&AudioManager::kid_oh_noooAudio, "Sounds/kid_oh_nooo"},
        {&AudioManager::kid_lets_goAudio, "Sounds/kid_lets_go"},
    };
    AudioManager& player = *manager;
    // History is emptied before each call, so a size of one shows both that the event sounded and
    // that it set off nothing else. The rows need no time between them because each calls a
    // different event.
    for (auto& [event, clip] : table) {
        Audio::ClearHistory();
        (player.*event)();
        ASSERT_EQ(Audio::History().size(), 1u) << clip;
        EXPECT_EQ(Audio::History()[0].clip, clip);
    }
    // The catalogue names every clip field once.
    std::set<std::string> names;
    for (auto& [name, field] : AudioManager::Clips()) {
        names.insert(name);
        EXPECT_EQ(manager->*field, std::string("Sounds/") + name);
    }
    // The set drops repeats, so equal sizes mean that no name is listed twice.
    EXPECT_EQ(names.size(), AudioManager::Clips().size());
}

// A kind's row names its sound: the named event when there is one, else the clip of that name in
// a window of its own.
TEST_F(AudioTest, ASoundNamedByAKindsRowPlaysItsClip) {
    for (const ItemKind& kind : kItemKinds) {
        if (kind.sound.empty()) continue;
        // Kinds may share a sound, and a window left open by an earlier row would swallow this
        // one.
        RunTo(engine->time() + 1.0);  // every window closed
        Audio::ClearHistory();
        manager->PlayNamed(kind.sound);
        EXPECT_EQ(Plays("Sounds/" + std::string(kind.sound)).size(), 1u) << kind.sound;
    }
    RunTo(engine->time() + 1.0);
    Audio::ClearHistory();
    const double start = engine->time();
    // The call at 0.0 plays and opens a window until 0.3, the one at 0.1 is dropped, and the one
    // at 0.35 plays again: two starts in all.
    for (double t : {0.0, 0.1, 0.35}) {
        RunTo(start + t);
        manager->PlayNamed("biscuitExplode");  // no field or event of its own
    }
    // An empty name must play nothing; the total history size below would be three if it did.
    manager->PlayNamed("");
    EXPECT_EQ(Plays("Sounds/biscuitExplode").size(), 2u) << "once per window, the 0.1 s call dropped";
    EXPECT_EQ(Audio::History().size(), 2u);
}

TEST_F(AudioTest, RateLimitedEventPlaysOncePerWindowAndDropsCallsInside) {
    RunTo(1.0);
    manager->DropAudio();
    RunTo(1.1);
    manager->DropAudio();  // inside the window: dropped, not queued
    RunTo(1.35);
    manager->DropAudio();  // the window closed at 1.3
    // Runs well past the last call, so that a call wrongly queued at 1.1 would have had time to
    // sound and be counted.
    RunTo(2.0);
    auto plays = Plays("Sounds/drop");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_NEAR(plays[0], 1.0, 1e-6);
    // The second start may be one 60 Hz frame off, since time advances in frames.
    EXPECT_NEAR(plays[1], 1.35, 1.0 / 60 + 1e-6);
}

TEST_F(AudioTest, LimitedEventStartingAgainRightAfterItsWindowIsSofterUntilTheCascadeRests) {
    // A cascade: a drop every 0.35 s, then a rest, then a new move.
    for (double t : {1.0, 1.35, 1.7, 3.0}) {
        RunTo(t);
        manager->DropAudio();
    }
    std::vector<float> volumes;
    for (auto& p : Audio::History())
        if (p.clip == "Sounds/drop") volumes.push_back(p.volume);
    ASSERT_EQ(volumes.size(), 4u);
    EXPECT_FLOAT_EQ(volumes[0], 1.0f);
    EXPECT_FLOAT_EQ(volumes[1], AudioManager::repeatVolume);
    // The same level as the repeat before it: softening does not build up along the cascade.
    EXPECT_FLOAT_EQ(volumes[2], AudioManager::repeatVolume);
    EXPECT_FLOAT_EQ(volumes[3], 1.0f);
}

TEST_F(AudioTest, EachLimitedEventHasItsOwnWindowAndPlainEventsAreNotLimited) {
    // No time passes in this test, so repeated calls of a limited event all meet the window its
    // first call opened. Five different events each still get their one play, which shows the
    // windows are separate.
    for (int i = 0; i < 10; ++i) manager->CookieCrushAudio();
    for (int i = 0; i < 3; ++i) manager->ChocolateExplodeAudio();
    // Per-piece sounds: a rainbow's dozen pieces reaching the target panel play one collect.
    for (int i = 0; i < 12; ++i) manager->CollectTargetAudio();
    for (int i = 0; i < 3; ++i) manager->GingerbreadExplodeAudio();
    for (int i = 0; i < 3; ++i) manager->CollectibleExplodeAudio();
    // Two calls stay within the limit of two starts per clip in a frame, which the next test pins;
    // a longer run of swaps here would mix the two rules.
    manager->SwapAudio();
    manager->SwapAudio();
    for (const char* clip :
         {"cookieCrush", "chocolateExplode", "collectTarget", "gingerbreadExplode", "collectibleExplode"})
        EXPECT_EQ(Plays(std::string("Sounds/") + clip).size(), 1u) << clip;
    EXPECT_EQ(Plays("Sounds/swap").size(), 2u);
}

TEST_F(AudioTest, OneClipStartsAtMostTwiceAFrame) {
    // Pieces turning into gingerbread men together: more copies in one instant only add level.
    for (int i = 0; i < 5; ++i) manager->GingerbreadAudio();
    for (int i = 0; i < 3; ++i) manager->CoinAddAudio();
    EXPECT_EQ(Plays("Sounds/gingerbread").size(), 2u);
    EXPECT_EQ(Plays("Sounds/coinAdd").size(), 2u);  // each clip has its own count
    Run(1.0 / 60);
    manager->GingerbreadAudio();
    EXPECT_EQ(Plays("Sounds/gingerbread").size(), 3u);  // a new frame starts a new count
}

TEST_F(AudioTest, BigMomentsDuckTheMusicEverydayOnesDoNot) {
    manager->SwapAudio();
    manager->CookieCrushAudio();
    manager->DropAudio();
    manager->CollectTargetAudio();
    EXPECT_TRUE(Audio::Ducks().empty());
    manager->BombExplodeAudio();
    manager->BombExplodeAudio();  // inside its window: not played, so no second duck
    manager->RowBoosterAudio();
    manager->PopupCompletedAudio();
    manager->kid_amazingAudio();
    // Four from five calls: one for the bomb, whose second call is dropped, and one each for the
    // row booster, the completed popup and the voice.
    EXPECT_EQ(Audio::Ducks().size(), 4u);

    // Empties the recorded ducks too; the check for none below relies on the four above being
    // gone.
    Audio::ClearHistory();
    // Just past the 0.3 s windows, so the absence of ducks below is due to the switch and not to a
    // window still open.
    Run(0.31);
    SettingsStore::SetInt("sound_on", 0);  // nothing sounds, so nothing to make room for
    manager->ColRowBreakerExplodeAudio();
    manager->PopupWinAudio();
    EXPECT_TRUE(Audio::Ducks().empty());
}

TEST_F(AudioTest, SoundOffSilencesEffectsButWindowsStillOpenAndClose) {
    SettingsStore::SetInt("sound_on", 0);
    manager->BombExplodeAudio();
    manager->SwapAudio();
    EXPECT_TRUE(Audio::History().empty());
    // This flag is the window itself: true while further calls are dropped. It is set even though
    // nothing sounded, and the engine's time clears it.
    EXPECT_TRUE(manager->playingBombExplode);
    Run(0.31);
    EXPECT_FALSE(manager->playingBombExplode);
    SettingsStore::SetInt("sound_on", 1);
    manager->BombExplodeAudio();
    EXPECT_EQ(Plays("Sounds/bombExplode").size(), 1u);
}

TEST_F(AudioTest, SecondPlayerDestroysItselfAndTheFirstStaysTheInstance) {
    auto* second = GameObject::Create("AudioManager2")->AddComponent<AudioManager>();
    // The raw pointer dangles once the duplicate is gone, so the check goes through a Ref, which
    // then reads as empty.
    Ref<AudioManager> secondRef(second);
    Run(0.05);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(AudioManager::instance.get(), manager);
}

TEST_F(AudioTest, CatalogueTemplateGivesEveryClipAndAMusicSceneObjectBuildsFromData) {
    // Templates name components by type, so the audio types must be registered before one is
    // instantiated.
    RegisterAudioComponents();
    // The first manager has to be gone before the template is built, or the new one would count as
    // a second player and destroy itself. The short run lets the destruction take effect.
    GameObject::Destroy(&manager->gameObject());
    Run(0.02);
    GameObject* catalogue = Templates::Instantiate("Prefabs/AudioManager");
    ASSERT_NE(catalogue, nullptr);
    auto* fromData = catalogue->GetComponent<AudioManager>();
    ASSERT_NE(fromData, nullptr);
    EXPECT_EQ(AudioManager::instance.get(), fromData);
    fromData->PopupCompletedAudio();
    EXPECT_EQ(Plays("Sounds/UIPopupCompleted").size(), 1u);

    // Switched off before the music object is built, so its start has to read the setting; a
    // source that plays on awake must still end up silent.
    SettingsStore::SetInt("music_on", 0);
    GameObject* music = Templates::InstantiateFromJson(nlohmann::json::parse(R"({"name": "BackgroundMusic",
        "components": [{"type": "AudioSource", "fields": {"clip": "Music/map", "loop": true, "playOnAwake": true}},
                       {"type": "BackgroundMusic"}]})"));
    Run(0.02);
    auto* controller = music->GetComponent<BackgroundMusic>();
    // The JSON sets no source on the controller, so it has to find the one on its own object.
    ASSERT_NE(controller->m_audioSource.get(), nullptr);
    EXPECT_FLOAT_EQ(controller->m_audioSource->volume(), 0.0f);
}

class MusicTest : public AudioTest {
protected:
    // The scene's "BackgroundMusic" object with its looping source, started.
    BackgroundMusic* MakeMusic() {
        auto* object = GameObject::Create("BackgroundMusic");
        auto* source = object->AddComponent<AudioSource>();
        source->clip = "Music/map";
        source->loop = true;
        source->Play();
        auto* music = object->AddComponent<BackgroundMusic>();
        // A little over one frame: the music has started but is barely into its 0.3 s fade-in.
        // Tests that want full level run on for about 0.4 s.
        Run(0.02);
        return music;
    }
    // The source's own level, before the listener volume that the sound switch changes.
    static float Volume(BackgroundMusic* music) { return music->m_audioSource->volume(); }
};

TEST_F(MusicTest, FadesRunOverOneSecondAndDoNothingWithMusicOff) {
    BackgroundMusic* music = MakeMusic();
    EXPECT_EQ(BackgroundMusic::Instance.get(), music);
    // Keeps music apart from the sound switch, which works by setting the listener volume to zero.
    EXPECT_TRUE(music->m_audioSource->ignoreListenerVolume);
    // A scene's music comes in over 0.3 s rather than jumping in at full level.
    EXPECT_LT(Volume(music), 0.2f);
    Run(0.15);
    // About 0.17 s of the 0.3 s fade has passed, which gives roughly 0.57; the tolerance covers
    // whole frames.
    EXPECT_NEAR(Volume(music), 0.55f, 0.1f);
    Run(0.2);
    EXPECT_FLOAT_EQ(Volume(music), 1.0f);

    music->FadeOut();
    Run(0.5);
    EXPECT_NEAR(Volume(music), 0.5f, 0.05f);
    Run(0.6);
    EXPECT_FLOAT_EQ(Volume(music), 0.0f);
    music->FadeIn();
    Run(1.1);
    EXPECT_FLOAT_EQ(Volume(music), 1.0f);

    SettingsStore::SetInt("music_on", 0);
    // The setting was written straight to the store, with no button to silence the source, so the
    // level is still 1 from the last fade. Starting from zero makes any lift by FadeIn visible.
    music->m_audioSource->SetVolume(0);
    music->FadeIn();
    Run(1.1);
    EXPECT_FLOAT_EQ(Volume(music), 0.0f);
}

TEST_F(MusicTest, MusicSwitchOffDuringTheFadeInSilencesAtOnceAndTheFadeDoesNotLiftItAgain) {
    BackgroundMusic* music = MakeMusic();  // fading in
    auto* button = GameObject::Create("MusicButton")->AddComponent<MusicButton>();
    // Starts the button while the fade is still running, at about 0.07 s of 0.3.
    Run(0.05);
    button->Toggle();
    EXPECT_FLOAT_EQ(Volume(music), 0.0f);
    // Longer than what was left of the fade, so a fade still at work would have raised the volume
    // by now.
    Run(0.5);
    EXPECT_FLOAT_EQ(Volume(music), 0.0f);
}

TEST_F(MusicTest, MusicSwitchOffSilencesAtOnceAndStaysOffAfterARestart) {
    BackgroundMusic* music = MakeMusic();
    Run(0.4);
    auto* buttonObject = GameObject::Create("MusicButton");
    auto* image = buttonObject->AddComponent<Image>();
    auto* swapper = buttonObject->AddComponent<SpriteSwapper>();
    swapper->enabledSprite = "ui/music_on";
    swapper->disabledSprite = "ui/music_off";
    auto* button = buttonObject->AddComponent<MusicButton>();
    Run(0.02);
    EXPECT_TRUE(button->isOn());

    button->Toggle();
    EXPECT_FLOAT_EQ(Volume(music), 0.0f);
    EXPECT_FALSE(button->isOn());

    // A restart: the store is read back and the scene is built again.
    SettingsStore::Reload();
    EXPECT_EQ(SettingsStore::GetInt("music_on"), 0);
    GameObject::Destroy(&music->gameObject());
    GameObject::Destroy(buttonObject);
    Run(0.02);
    BackgroundMusic* again = MakeMusic();
    // With music on, the fade would already have lifted the level above zero at this point.
    EXPECT_FLOAT_EQ(Volume(again), 0.0f);
    auto* object = GameObject::Create("MusicButton");
    // The old pointers refer to components of the destroyed button, so all three are taken anew.
    image = object->AddComponent<Image>();
    swapper = object->AddComponent<SpriteSwapper>();
    swapper->enabledSprite = "ui/music_on";
    swapper->disabledSprite = "ui/music_off";
    button = object->AddComponent<MusicButton>();
    Run(0.02);
    EXPECT_FALSE(button->isOn());
    EXPECT_EQ(image->sprite, "ui/music_off");  // shows the off state
    EXPECT_FALSE(swapper->IsEnabled());
}

TEST_F(MusicTest, SoundSwitchOffSilencesEffectsNotMusicAndStaysOffAfterARestart) {
    BackgroundMusic* music = MakeMusic();
    Run(0.4);  // faded in
    auto* button = GameObject::Create("SoundButton")->AddComponent<SoundButton>();
    Run(0.02);
    button->Toggle();
    EXPECT_FLOAT_EQ(Audio::volume(), 0.0f);
    EXPECT_FLOAT_EQ(music->m_audioSource->EffectiveVolume(), 1.0f);  // music keeps playing
    SettingsStore::Reload();
    EXPECT_EQ(SettingsStore::GetInt("sound_on"), 0);
    Audio::ClearHistory();
    manager->ButtonClickAudio();
    EXPECT_TRUE(Plays("Sounds/buttonClick").empty());

    button->Toggle();
    EXPECT_FLOAT_EQ(Audio::volume(), 1.0f);
    // No time has passed since the silenced click, yet this one sounds: a click is not held back
    // by a window, which would have opened even with sound off.
    manager->ButtonClickAudio();
    EXPECT_EQ(Plays("Sounds/buttonClick").size(), 1u);
}

TEST_F(MusicTest, ToggleSpriteFlipsStateAndPictureButStoresNothing) {
    auto* object = GameObject::Create("SoundButton");
    object->AddComponent<Image>();
    auto* swapper = object->AddComponent<SpriteSwapper>();
    auto* button = object->AddComponent<SoundButton>();
    Run(0.02);
    button->ToggleSprite();
    EXPECT_FALSE(button->isOn());
    EXPECT_FALSE(swapper->IsEnabled());
    // Only Toggle writes the setting; here the button and the store deliberately disagree.
    EXPECT_EQ(SettingsStore::GetInt("sound_on"), 1);
}

}  // namespace
}  // namespace crumble
