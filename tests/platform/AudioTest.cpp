// Sound, ads and app services on the headless backend: what is recorded, volumes, sinks, house ads.
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include "platform/Ads.h"
#include "platform/App.h"
#include "platform/Audio.h"
#include "platform/Templates.h"
#include "platform/UI.h"

#include <nlohmann/json.hpp>

namespace crumble {
namespace {

using AudioTest = testing::HeadlessTest;

// Heard volume is the source's volume times the shot's own volume times the global volume, and a
// source with ignoreListenerVolume leaves the last factor out. The history keeps the value as it
// was at the moment of the play, so the later volume changes here don't alter entries already
// made.
TEST_F(AudioTest, PlaysAreRecordedWithTimeAndHeardVolume) {
    auto* player = GameObject::Create("AudioManager")->AddComponent<AudioSource>();
    auto* music = GameObject::Create("BackgroundMusic")->AddComponent<AudioSource>();
    music->clip = "Music/map";
    music->loop = true;
    music->ignoreListenerVolume = true;
    music->SetVolume(0.8f);
    music->Play();
    Run(0.5);
    player->PlayOneShot("Sounds/swap");
    Audio::SetVolume(0);  // the sound switch: effects go silent, music keeps its level
    player->PlayOneShot("Sounds/swap");
    // Played without a source, so only its own 0.5 and the global 0 count: 0.5 x 0 = 0.
    Audio::PlayOneShot("Sounds/click", 0.5f);
    Audio::SetVolume(1);
    player->SetVolume(0.5f);
    // Source 0.5 x shot 0.5 x global 1 = 0.25, the last entry checked below.
    player->PlayOneShot("Sounds/drop", 0.5f);

    const auto& h = Audio::History();
    // The music's start and four shots. The SetVolume calls add no entries, and a wrong count ends
    // the test here, before the indexing below could run past the end.
    ASSERT_EQ(h.size(), 5u);
    EXPECT_EQ(h[0].kind, AUDIO_EVENT::PLAY);
    EXPECT_TRUE(h[0].loop);
    EXPECT_FLOAT_EQ(h[0].volume, 0.8f);
    EXPECT_EQ(h[1].clip, "Sounds/swap");
    // Times are engine time: the half second run before the first shot, not wall clock.
    EXPECT_NEAR(h[1].time, 0.5, 1e-9);
    EXPECT_FLOAT_EQ(h[1].volume, 1);
    EXPECT_FLOAT_EQ(h[2].volume, 0);
    EXPECT_FLOAT_EQ(h[3].volume, 0);
    EXPECT_FLOAT_EQ(h[4].volume, 0.25f);
    // A play at volume 0 still counts: one swap was heard at 1, the other was muted.
    EXPECT_EQ(Audio::CountPlays("Sounds/swap"), 2u);
    EXPECT_TRUE(music->isPlaying());
    GameObject::Destroy(&music->gameObject());
    Run(0.1);
    EXPECT_EQ(Audio::History().back().kind, AUDIO_EVENT::STOP);  // a destroyed source stops
}

TEST_F(AudioTest, ThePluggedSinkHearsPlaysAndVolumeChanges) {
    // Writes each call down as a line of text. The lines live outside the sink because SetSink
    // takes ownership of it, while the test still has to read them at the end.
    struct Sink : AudioSink {
        std::vector<std::string>* lines;
        explicit Sink(std::vector<std::string>* l) : lines(l) {}
        void PlayOneShot(const std::string& c, float v) override {
            lines->push_back("shot " + c + " " + std::to_string(v));
        }
        void Play(std::uint64_t, const std::string& c, float v, bool) override {
            lines->push_back("play " + c + " " + std::to_string(v));
        }
        void Stop(std::uint64_t) override { lines->push_back("stop"); }
        void SetVolume(std::uint64_t, float v) override { lines->push_back("volume " + std::to_string(v)); }
    };
    std::vector<std::string> lines;
    Audio::SetSink(std::make_unique<Sink>(&lines));
    auto* source = GameObject::Create("Music")->AddComponent<AudioSource>();
    source->clip = "Music/play";
    source->Play();
    source->SetVolume(0.5f);  // a music fade step
    // The sink is handed the product, not the two factors: 0.5 x 0.5 = 0.25.
    Audio::SetVolume(0.5f);   // a playing source follows the global volume
    source->Stop();
    // Comparing the whole list also checks the order and that no call came twice. 0.5 and 0.25 are
    // exact in binary, so their six-decimal texts are too.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"play Music/play 1.000000", "volume 0.500000", "volume 0.250000", "stop"}));
}

TEST_F(AudioTest, SourceFieldsComeFromItsTemplate) {
    // The template names its component by this string, so the type is registered before the
    // template is built.
    Templates::RegisterComponent<AudioSource>("AudioSource");
    GameObject* o = Templates::InstantiateFromJson(
        nlohmann::json::parse(R"({"name":"BackgroundMusic","components":[{"type":"AudioSource","fields":
            {"clip":"Music/map","volume":0.7,"loop":true,"playOnAwake":true,"ignoreListenerVolume":true}}]})"));
    ASSERT_NE(o, nullptr);
    auto* s = o->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    // No frame has run since the template was built: playOnAwake has to start the source during
    // instantiation, and the history below shows it started once.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->volume(), 0.7f);
    ASSERT_EQ(Audio::History().size(), 1u);
    EXPECT_EQ(Audio::History()[0].clip, "Music/map");
}

TEST_F(AudioTest, HouseAdsLoadOnTheNextFrameAndTheVideoPaysOnlyWhenItsCountdownEnds) {
    std::vector<std::string> events;
    auto rewarded = Ads::CreateRewardedAd("unit-rewarded");
    rewarded->LoadAd(AdRequest{}.AddTestDevice("SIMULATOR"));
    // Handlers subscribed after the load still hear it, as from a network.
    rewarded->onAdLoaded = [&] { events.push_back("loaded"); };
    rewarded->onUserEarnedReward = [&](const AdReward& r) { events.push_back("reward " + std::to_string(r.amount)); };
    rewarded->onAdClosed = [&] { events.push_back("closed"); };
    // LoadAd doesn't finish within the call; the ad becomes ready, and onAdLoaded is heard, only
    // once frames run.
    EXPECT_FALSE(rewarded->IsLoaded());
    rewarded->Show();  // not loaded yet: nothing
    Run(0.05);
    ASSERT_TRUE(rewarded->IsLoaded());
    // Set after the load and before Show, and this is the reward that gets paid.
    Ads::SetHouseReward({"coins", 20});
    rewarded->Show();
    EXPECT_FALSE(rewarded->IsLoaded());  // watched once
    Run(0.1);
    GameObject* video = GameObject::Find("HouseVideo");
    ASSERT_NE(video, nullptr);
    Text* countdown = video->transform().Find("Card/Countdown")->gameObject().GetComponent<Text>();
    // The countdown shows whole seconds rounded up: 0.1 s into a 5 s video leaves 4.9, shown as 5;
    // at 4.8 s the 0.2 left shows as 1.
    EXPECT_EQ(countdown->text, "Reward in 5");
    GameObject* close = &video->transform().Find("Card/Close")->gameObject();
    EXPECT_FALSE(close->activeSelf());  // no way out before the end
    Run(4.7);
    EXPECT_EQ(countdown->text, "Reward in 1");
    EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));
    // Now 5.1 s in, just past the end: the reward comes by itself, before the video is closed.
    Run(0.3);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "reward 20.000000"}));
    EXPECT_TRUE(close->activeSelf());
    // The close button ends it.
    const Vector2 at = close->GetComponent<Image>()->ScreenRect().center();
    // Stamped just after the current time so that the next run picks it up; the press alone is
    // enough to close.
    headless->Queue(engine->time() + 0.001, HeadlessBackend::POINTER_EVENT::DOWN, Vector3(at.x, at.y, 0));
    Run(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "reward 20.000000", "closed"}));
    EXPECT_EQ(GameObject::Find("HouseVideo"), nullptr);

    auto banner = Ads::CreateBanner("unit-banner");
    banner->LoadAd({});
    banner->Show();
    EXPECT_TRUE(banner->visible());
    banner->Hide();
    EXPECT_FALSE(banner->visible());
    // "rewarded show" stands here once although Show was called twice: the call made before the ad
    // had loaded leaves no entry.
    EXPECT_EQ(Ads::History(), (std::vector<std::string>{"rewarded load unit-rewarded", "rewarded show",
                                                        "banner load unit-banner", "banner show", "banner hide"}));
}

TEST_F(AudioTest, AHouseVideoCutShortPaysNothing) {
    bool paid = false, closed = false;
    auto rewarded = Ads::CreateRewardedAd("unit-rewarded");
    rewarded->onUserEarnedReward = [&](const AdReward&) { paid = true; };
    rewarded->onAdClosed = [&] { closed = true; };
    rewarded->LoadAd({});
    Run(0.05);
    rewarded->Show();
    Run(2);
    // Gone after 2 of its 5 seconds. The run that follows goes well past the point where the
    // countdown would have ended, so a late reward would be caught.
    GameObject::Destroy(GameObject::Find("HouseVideo"));
    Run(5);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(paid);
}

TEST_F(AudioTest, HouseAdFailuresReachTheFailureHandler) {
    // Set before LoadAd, and it reaches the ad's own handler as the message, again only after
    // frames have run.
    Ads::SetHouseLoadFailure("No fill");
    auto interstitial = Ads::CreateInterstitial("unit-interstitial");
    std::string failed;
    interstitial->onAdFailedToLoad = [&](const std::string& m) { failed = m; };
    interstitial->LoadAd({});
    auto dropped = Ads::CreateRewardedAd("unit-rewarded");
    dropped->LoadAd({});
    dropped.reset();  // an ad dropped before its report is simply forgotten
    Run(0.05);
    EXPECT_EQ(failed, "No fill");
    EXPECT_FALSE(interstitial->IsLoaded());
}

TEST_F(AudioTest, AppRecordsAddressesAndQuitAndPassesLogLines) {
    std::string handed;
    // The handler gets the address in addition to the record: both are checked below, and OpenURL
    // reports true here.
    App::SetOpenHandler([&](const std::string& a) {
        handed = a;
        return true;
    });
    EXPECT_TRUE(App::OpenURL("market://details?id=crumble"));
    // Quit only raises a flag that can be read back; the process goes on, so the rest of the test
    // still runs.
    App::Quit();
    App::Log("Can not load level data");
    EXPECT_EQ(App::OpenedAddresses(), (std::vector<std::string>{"market://details?id=crumble"}));
    EXPECT_EQ(handed, "market://details?id=crumble");
    EXPECT_TRUE(App::quitRequested());
    EXPECT_TRUE(Log::Contains("Can not load level data"));
}

}  // namespace
}  // namespace crumble
