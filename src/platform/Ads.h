// Ads: banner, rewarded and interstitial ad objects behind a pluggable provider; the default is our house ads.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace crumble {

struct AdRequest {
    std::vector<std::string> testDevices;
    AdRequest& AddTestDevice(std::string device) {
        testDevices.push_back(std::move(device));
        return *this;
    }
};

enum class AD_POSITION : int32_t { TOP, BOTTOM };

struct AdReward {
    std::string type;
    double amount = 0;
};

// The ad objects a provider makes. Handlers may be set before or after loading; events about
// loading arrive on a later frame, as from a network. A provider may raise them outside the
// frame loop, so handlers should only store what they learn.
class BannerView {
public:
    virtual ~BannerView() = default;
    std::function<void()> onAdLoaded, onAdOpening, onAdClosed, onAdLeavingApplication;
    std::function<void(const std::string&)> onAdFailedToLoad;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool visible() const = 0;
};

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    std::function<void()> onAdLoaded, onAdOpening, onAdClosed;
    std::function<void(const std::string&)> onAdFailedToLoad;
    std::function<void(const AdReward&)> onUserEarnedReward;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    std::function<void()> onAdLoaded, onAdOpening, onAdClosed, onAdLeavingApplication;
    std::function<void(const std::string&)> onAdFailedToLoad;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

// Makes ad objects for unit identifiers (a mobile build plugs in the real network).
class AdsProvider {
public:
    virtual ~AdsProvider() = default;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AD_POSITION position) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
};

namespace Ads {
std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AD_POSITION position = AD_POSITION::BOTTOM);
std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId);
std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId);

// Replaces the provider (none: the house ads).
void SetProvider(std::unique_ptr<AdsProvider> provider);

// House ads (desktop and tests): every load succeeds on the next frame unless a failure is
// set; showing a rewarded ad opens a full-screen promotion of ours ("HouseVideo") with a 5 s
// countdown, pays `HouseReward()` when it ends and closes when its close button is tapped
// (with no engine running it pays and closes at once).
void SetHouseReward(AdReward reward);  // default {"coins", 10}
AdReward HouseReward();
// A non-empty message makes house loads fail with it (to exercise failure handling).
void SetHouseLoadFailure(std::string message);
// What the house ads were asked to do, one line each: "banner load <unit>", "banner show",
// "banner hide", "rewarded load <unit>", "rewarded show", "interstitial load <unit>", "interstitial show".
const std::vector<std::string>& History();
// Back to start: house provider, default reward, no failure, empty history.
void Reset();
}  // namespace Ads

}  // namespace crumble
