// The run-wide ad controller: bottom banner, a rewarded video kept loaded, interstitials, and the ad cache.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Ads.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace crumble {

// The ad network may report from its own threads, so every ad handler only posts what it learned
// to an inbox; the controller works through the inbox on the main thread each frame. Rewards
// reported before they are credited add up, and each is credited once, at once, wherever the
// player is.
//
// A service of the run rather than an object of one scene: Service() makes it on first use, so a
// game started at any scene has its banner and videos.
class GoogleAdsController : public Component {
public:
    static inline thread_local Ref<GoogleAdsController> instance;
    // The run's controller, made (and kept across scenes) if there is none yet.
    static GoogleAdsController* Service();
    // Called on the main thread right after a video's coins were added to the balance, so the
    // screen the player is on can show them (set by the shop's registration).
    static inline thread_local std::function<void(GoogleAdsController& ads, int coins)> onRewardCredited;

    std::shared_ptr<BannerView> bannerView;
    std::shared_ptr<InterstitialAd> interstitial;
    std::shared_ptr<RewardedAd> rewardedAd;

    // The ad units of this build.
    static std::string BannerUnitId();
    static std::string InterstitialUnitId();
    static std::string RewardedUnitId();
    // Every request carries the one test device "SIMULATOR".
    static AdRequest CreateRequest();

    // Claims the run-wide instance, then shows the banner and loads a rewarded video.
    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // One banner: a new request hides and drops the previous view first.
    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    void RequestAdVideo();
    // Shows the loaded video (the next one is requested when it closes), or logs and loads anew.
    // Returns whether a video is showing.
    bool ShowRewardBasedVideo();
    void RequestInterstitial();
    void ShowInterstitial();

    // Where the ads layer keeps its cached media: a folder of its own inside the data folder.
    static std::filesystem::path CacheFolder();
    // Deletes the cached media files (".mp4", ".jpg", ".png", ".jpeg") directly in CacheFolder().
    static void ClearCache();

    // A reward amount in whole coins: nearest, halves to even; outside the int range it is clamped.
    static int RewardCoins(double amount);

    // Works through what the ads reported (normally once a frame, from Update).
    void DeliverEvents();
    // Coins earned but not yet credited (no progress store yet).
    long long pendingRewardCoins() const { return pendingCoins_; }

private:
    using Event = std::function<void(GoogleAdsController&)>;
    struct Inbox {
        std::mutex mutex;
        std::vector<Event> events;
    };
    // A handler that posts `event` for the main thread; it does nothing once the controller is gone.
    static void Post(const std::weak_ptr<Inbox>& inbox, Event event);
    void CreditRewards();
    void OnRewardedClosed(const RewardedAd* ad);
    void OnInterstitialClosed(const InterstitialAd* ad);
    void OnInterstitialFailedToLoad();

    std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
    long long pendingCoins_ = 0;
};

void RegisterAdsComponents();

}  // namespace crumble
