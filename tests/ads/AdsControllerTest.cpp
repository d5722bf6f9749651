// The ad controller on the house ads and on a scripted network that reports from other threads.
#include <algorithm>
#include <fstream>
#include <thread>

#include "ads/GoogleAdsController.h"
#include "config/Configure.h"
#include "level/LevelLoader.h"
#include "platform/UI.h"
#include "progress/ProgressFixture.h"

namespace crumble::testing {
namespace {

// A network whose rewarded ads load at once and report only when the test says so.
struct ScriptedRewarded final : RewardedAd {
    void LoadAd(const AdRequest&) override { loaded = true; }
    bool IsLoaded() const override { return loaded; }
    // Raises no opening, reward or close event; the tests fire onUserEarnedReward and onAdClosed
    // on the ad themselves.
    void Show() override { shown = true; }
    bool loaded = false, shown = false;
};
struct ScriptedBanner final : BannerView {
    void LoadAd(const AdRequest&) override {}
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    bool visible() const override { return shown; }
    bool shown = false;
};
// Install it with Ads::SetProvider before StartAds, because the controller asks for its first
// rewarded ad while it is being started.
struct ScriptedNetwork final : AdsProvider {
    std::shared_ptr<BannerView> CreateBanner(const std::string&, AD_POSITION) override {
        return std::make_shared<ScriptedBanner>();
    }
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string&) override {
        made.push_back(std::make_shared<ScriptedRewarded>());
        return made.back();
    }
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string&) override { return nullptr; }
    // Every rewarded ad handed out, in order. Shared ownership keeps a replaced ad alive, so a
    // test can still fire events on it, and the size counts the requests made.
    std::vector<std::shared_ptr<ScriptedRewarded>> made;
};

// SetUp leaves the ad controller out, so that each test can first choose the house reward, a load
// failure or another provider and then call StartAds.
class AdsTest : public ProgressTest {
protected:
    // The hook is static and may hold references to a test's local variables, so it must not
    // outlive that test.
    ~AdsTest() override { GoogleAdsController::onRewardCredited = nullptr; }  // a test's hook sees its own run only
    void SetUp() override {
        GameObject::Create("Configure")->AddComponent<Configure>();
        GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        data = StartStore();
    }
    // Each call builds another object with its own controller; the duplicate test relies on that.
    GoogleAdsController* StartAds() {
        return GameObject::Create("GoogleAdsController")->AddComponent<GoogleAdsController>();
    }
    // Matches whole history lines, so a line that carries a unit id has to be given with the id.
    long Count(const std::string& line) const {
        const auto& h = Ads::History();
        return std::count(h.begin(), h.end(), line);
    }
    // Sits through the house video and taps its close button.
    void WatchHouseVideo() {
        // The Close button is looked up only after 5.1 simulated seconds. A failed ASSERT here
        // leaves just this helper, and the calling test goes on.
        Run(5.1);
        GameObject* close = GameObject::Find("Close");
        ASSERT_NE(close, nullptr);
        const Vector2 at = close->GetComponent<Image>()->ScreenRect().center();
        // The press is due a millisecond from now, so it falls inside the 0.1 s run that follows.
        // A pointer-down alone is enough to close the video.
        headless->Queue(engine->time() + 0.001, HeadlessBackend::POINTER_EVENT::DOWN, Vector3(at.x, at.y, 0));
        Run(0.1);
    }
    // Set by SetUp. A test that destroys the store must assign it again before reading it.
    GameData* data = nullptr;
};

// Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, and an amount too large for an
// int stops at INT_MAX.
TEST_F(AdsTest, RewardAmountsRoundToNearestWithHalvesToEven) {
    struct Case {
        double amount;
        int coins;
    } cases[] = {{20.0, 20}, {2.5, 2}, {3.5, 4}, {0.49, 0}, {1e300, INT_MAX}};
    for (auto c : cases) EXPECT_EQ(GoogleAdsController::RewardCoins(c.amount), c.coins) << c.amount;
}

TEST_F(AdsTest, HouseVideoPaysOnceAtItsEndAndTheNextVideoLoadsWhenItCloses) {
    Ads::SetHouseReward({"coins", 20.0});
    // A balance other than zero tells adding from overwriting: 3 + 20 must give 23.
    data->SavePlayerCoin(3);
    std::vector<int> credited;
    GoogleAdsController::onRewardCredited = [&](GoogleAdsController&, int coins) { credited.push_back(coins); };
    auto* ads = StartAds();
    Run(0.1);
    EXPECT_EQ(Count("banner load " + GoogleAdsController::BannerUnitId()), 1);
    EXPECT_EQ(Count("banner show"), 1);
    EXPECT_EQ(Count("rewarded load " + GoogleAdsController::RewardedUnitId()), 1);
    ASSERT_TRUE(ads->rewardedAd->IsLoaded());

    ads->ShowRewardBasedVideo();
    Run(0.1);
    EXPECT_EQ(data->playerCoin, 3) << "the video is still playing";
    WatchHouseVideo();
    // Credited to the stored balance by the controller itself, whatever screen is shown.
    EXPECT_EQ(data->playerCoin, 23);
    EXPECT_EQ(credited, std::vector<int>{20});
    // One load came from the start and the second from closing the video.
    EXPECT_EQ(Count("rewarded load " + GoogleAdsController::RewardedUnitId()), 2);
    EXPECT_TRUE(Log::Contains("HandleRewardedAdOpening event received"));
    // A further second of frames would expose a reward that is paid again later.
    Run(1.0);
    EXPECT_EQ(data->playerCoin, 23);
    EXPECT_EQ(credited.size(), 1u);
}

TEST_F(AdsTest, VideoNotLoadedLogsAndLoadsAnew) {
    Ads::SetHouseLoadFailure("no fill");
    auto* ads = StartAds();
    Run(0.1);
    EXPECT_TRUE(Log::Contains("HandleRewardedAdFailedToLoad event received with message: no fill"));
    ads->ShowRewardBasedVideo();
    EXPECT_TRUE(Log::Contains("Reward based video ad is not ready yet"));
    // No frame has run since the show call, so the second request is made inside that call; the
    // first was the failed one from the start.
    EXPECT_EQ(Count("rewarded load " + GoogleAdsController::RewardedUnitId()), 2);
    EXPECT_EQ(Count("rewarded show"), 0);
    Run(0.1);
    EXPECT_EQ(data->playerCoin, 0);
}

TEST_F(AdsTest, RewardsFromOtherThreadsAddUpAndArePaidOnce) {
    auto network = std::make_unique<ScriptedNetwork>();
    // Ads takes ownership of the network, so the test keeps a plain pointer to look into it.
    auto* net = network.get();
    Ads::SetProvider(std::move(network));
    auto* ads = StartAds();
    ASSERT_EQ(net->made.size(), 1u);
    auto first = net->made[0];

    // The 2.5 rounds to 2, so the two rewards come to 12 in either order. Both threads are joined
    // before the balance is read.
    std::thread a([&] { first->onUserEarnedReward({"coins", 10}); });
    std::thread b([&] { first->onUserEarnedReward({"coins", 2.5}); });
    a.join();
    b.join();
    EXPECT_EQ(data->playerCoin, 0) << "nothing is credited outside the frame";
    // The payment happens in these frames, on the thread that runs the engine.
    Run(0.05);
    EXPECT_EQ(data->playerCoin, 12);

    // A reward of nothing, or a negative one, takes nothing away.
    first->onUserEarnedReward({"coins", 5});
    // The -40 is dropped, not set against the 5, and 0.2 rounds to 0, so the balance goes from 12
    // to 17.
    first->onUserEarnedReward({"coins", -40});
    first->onUserEarnedReward({"coins", 0.2});
    first->onAdClosed();
    Run(0.05);
    EXPECT_EQ(data->playerCoin, 17);
    EXPECT_EQ(net->made.size(), 2u) << "the closed video is replaced";
    Run(0.5);
    EXPECT_EQ(data->playerCoin, 17);

    // A late close of the old video does not load yet another.
    first->onAdClosed();
    Run(0.05);
    EXPECT_EQ(net->made.size(), 2u);
    (void)ads;
}

TEST_F(AdsTest, RewardWaitsForTheProgressStore) {
    // From here until StartStore runs again, `data` points to a destroyed store and must not be
    // read.
    GameObject::Destroy(&data->gameObject());
    Run(0.05);
    Ads::SetHouseReward({"coins", 7});
    auto* ads = StartAds();
    Run(0.1);
    ads->ShowRewardBasedVideo();
    WatchHouseVideo();
    // With no store to credit, the controller holds the 7 coins itself; once a store exists, the
    // next frames pay them and bring the pending amount back to 0.
    EXPECT_EQ(ads->pendingRewardCoins(), 7);
    EXPECT_EQ(Configure::instance->watchVideoCoin, 7) << "the tunable takes the network's amount";
    data = StartStore();
    Run(0.05);
    EXPECT_EQ(data->playerCoin, 7);
    EXPECT_EQ(ads->pendingRewardCoins(), 0);
}

TEST_F(AdsTest, TheServiceIsMadeOnFirstUseAndKeptAcrossScenes) {
    EXPECT_FALSE(GoogleAdsController::instance);
    GoogleAdsController* ads = GoogleAdsController::Service();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(GoogleAdsController::Service(), ads);
    // No frame has run yet, so the banner is shown within the first Service call, and the second
    // call adds no other.
    EXPECT_EQ(Count("banner show"), 1);
    Run(0.1);
    ASSERT_TRUE(ads->rewardedAd && ads->rewardedAd->IsLoaded());
    engine->LoadScene("Anywhere");
    Run(0.1);
    EXPECT_EQ(GoogleAdsController::Service(), ads);
    // Still one load after the scene change: the video loaded before it is kept, not requested
    // again.
    EXPECT_EQ(Count("rewarded load " + GoogleAdsController::RewardedUnitId()), 1);
}

TEST_F(AdsTest, OneControllerAndOneBannerForTheRun) {
    auto* ads = StartAds();
    // Held as a Ref because the second controller removes itself: the Ref then tests false, where
    // a plain pointer would dangle.
    Ref<GoogleAdsController> duplicate = StartAds();
    Run(0.1);
    EXPECT_EQ(GoogleAdsController::instance.get(), ads);
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(Count("banner load " + GoogleAdsController::BannerUnitId()), 1);
    EXPECT_EQ(Count("rewarded load " + GoogleAdsController::RewardedUnitId()), 1);

    // Keeps hold of the first banner so that its visibility can be read after RequestBanner has
    // replaced it.
    auto old = ads->bannerView;
    ads->RequestBanner();
    EXPECT_FALSE(old->visible()) << "the replaced banner is hidden";
    ads->HideBanner();
    EXPECT_FALSE(ads->bannerView->visible());
}

TEST_F(AdsTest, FailedInterstitialStepsTheCountersBack) {
    Ads::SetHouseLoadFailure("offline");
    auto* ads = StartAds();
    auto* config = Configure::instance.get();
    // Starting values for the level 3 half of the test, where a failed load must leave the won
    // count at 6.
    config->number_of_won_game = 6;
    config->number_of_failed_game = 3;
    LevelLoader::instance->level = 3;
    ads->RequestInterstitial();
    Run(0.1);
    EXPECT_EQ(config->number_of_won_game, 6) << "levels up to 3 keep their counters";

    LevelLoader::instance->level = 12;
    ads->ShowInterstitial();  // not loaded: requests again
    Run(0.1);
    // Past level 3 the expected counts come from the settings, each one less than its threshold,
    // and not from the 6 and 3 set above.
    EXPECT_EQ(config->number_of_won_game, config->won_times_show_interstitial - 1);
    EXPECT_EQ(config->number_of_failed_game, config->failed_times_show_interstitial - 1);
    EXPECT_EQ(Count("interstitial show"), 0);
}

TEST_F(AdsTest, QuitCleansOnlyTheAdCacheFolder) {
    StartAds();
    namespace fs = std::filesystem;
    fs::path cache = GoogleAdsController::CacheFolder();
    // Checked before any file is made: the cache must be a folder directly inside the test's own
    // data folder.
    ASSERT_EQ(cache.parent_path(), folder);
    fs::create_directories(cache / "nested");
    // The names cover both limits of the clean-up: the extension match is case-sensitive, so d.MP4
    // stays, and subfolders are not entered, so nested/f.png stays.
    for (auto name : {"a.mp4", "b.png", "c.jpeg", "e.jpg", "d.MP4", "notes.txt", "nested/f.png"})
        std::ofstream(cache / name) << "x";
    std::ofstream(folder / "x.png") << "not ours";
    // Taken before the quit, to show that quitting leaves the saved progress as it was.
    std::string save = SavedJson();

    engine->SendApplicationQuit();
    for (auto name : {"a.mp4", "b.png", "c.jpeg", "e.jpg"}) EXPECT_FALSE(fs::exists(cache / name)) << name;
    for (auto name : {"d.MP4", "notes.txt", "nested/f.png"}) EXPECT_TRUE(fs::exists(cache / name)) << name;
    EXPECT_TRUE(fs::exists(folder / "x.png"));
    EXPECT_EQ(SavedJson(), save);
}

}  // namespace
}  // namespace crumble::testing
