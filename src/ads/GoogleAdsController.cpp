// The ad controller: requests, the main-thread inbox of ad events, reward hand-over, cache cleaning.
#include "ads/GoogleAdsController.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <system_error>

#include "audio/AudioManager.h"
#include "config/Configure.h"
#include "level/LevelLoader.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Singleton.h"
#include "platform/Templates.h"
#include "progress/GameData.h"

namespace crumble {

std::string GoogleAdsController::BannerUnitId() { return CRUMBLE_AD_UNIT_BANNER; }
std::string GoogleAdsController::InterstitialUnitId() { return CRUMBLE_AD_UNIT_INTERSTITIAL; }
std::string GoogleAdsController::RewardedUnitId() { return CRUMBLE_AD_UNIT_REWARDED; }

AdRequest GoogleAdsController::CreateRequest() {
    AdRequest request;
    request.AddTestDevice("SIMULATOR");
    return request;
}

void GoogleAdsController::Post(const std::weak_ptr<Inbox>& inbox, Event event) {
    auto box = inbox.lock();
    if (!box) return;
    std::lock_guard lock(box->mutex);
    box->events.push_back(std::move(event));
}

GoogleAdsController* GoogleAdsController::Service() {
    if (instance) return instance.get();
    if (!Engine::HasCurrent()) return nullptr;
    // Awake claims the instance and keeps the object across scene changes.
    GameObject::Create("GoogleAdsController")->AddComponent<GoogleAdsController>();
    return instance.get();
}

void GoogleAdsController::Awake() {
    if (!ClaimSingleton(this, instance)) return;
    // Created once for the run, so the banner and the video are requested once (not again at Start).
    RequestBanner();
    ShowBanner();
    RequestAdVideo();
}

void GoogleAdsController::Update() { DeliverEvents(); }

void GoogleAdsController::OnApplicationQuit() { ClearCache(); }

void GoogleAdsController::OnDestroy() {
    // Ad objects may outlive us inside the network's code; their handlers must not reach us.
    std::lock_guard lock(inbox_->mutex);
    inbox_->events.clear();
    inbox_.reset();
}

void GoogleAdsController::RequestBanner() {
    if (bannerView) {
        bannerView->Hide();
        bannerView->onAdLoaded = nullptr;
        bannerView->onAdFailedToLoad = nullptr;
        bannerView->onAdOpening = nullptr;
        bannerView->onAdClosed = nullptr;
        bannerView->onAdLeavingApplication = nullptr;
    }
    bannerView = Ads::CreateBanner(BannerUnitId(), AD_POSITION::BOTTOM);
    if (!bannerView) return;
    // The banner's events need no work.
    bannerView->onAdLoaded = [] {};
    bannerView->onAdFailedToLoad = [](const std::string&) {};
    bannerView->onAdOpening = [] {};
    bannerView->onAdClosed = [] {};
    bannerView->onAdLeavingApplication = [] {};
    bannerView->LoadAd(CreateRequest());
}

void GoogleAdsController::ShowBanner() {
    if (bannerView) bannerView->Show();
}

void GoogleAdsController::HideBanner() {
    if (bannerView) bannerView->Hide();
}

void GoogleAdsController::RequestAdVideo() {
    rewardedAd = Ads::CreateRewardedAd(RewardedUnitId());
    if (!rewardedAd) return;
    rewardedAd->LoadAd(CreateRequest());
    std::weak_ptr<Inbox> inbox = inbox_;
    const RewardedAd* ad = rewardedAd.get();
    rewardedAd->onAdLoaded = [inbox] {
        Post(inbox, [](GoogleAdsController&) { Log::Info("ads", "HandleRewardedAdLoaded event received"); });
    };
    rewardedAd->onAdFailedToLoad = [inbox](const std::string& message) {
        Post(inbox, [message](GoogleAdsController&) {
            Log::Info("ads", "HandleRewardedAdFailedToLoad event received with message: " + message);
        });
    };
    rewardedAd->onAdOpening = [inbox] {
        Post(inbox, [](GoogleAdsController&) { Log::Info("ads", "HandleRewardedAdOpening event received"); });
    };
    rewardedAd->onUserEarnedReward = [inbox](const AdReward& reward) {
        int coins = RewardCoins(reward.amount);
        if (coins <= 0) return;  // a reward of nothing (or a negative one) never takes coins away
        Post(inbox, [coins](GoogleAdsController& self) {
            // The network's amount is the one the game pays; the tunable shows what the last one was.
            if (Configure* config = Configure::instance.get()) config->watchVideoCoin = coins;
            self.pendingCoins_ += coins;
        });
    };
    rewardedAd->onAdClosed = [inbox, ad] {
        Post(inbox, [ad](GoogleAdsController& self) { self.OnRewardedClosed(ad); });
    };
}

bool GoogleAdsController::ShowRewardBasedVideo() {
    if (rewardedAd && rewardedAd->IsLoaded()) {
        // The next video is requested when this one closes.
        rewardedAd->Show();
        return true;
    }
    Log::Info("ads", "Reward based video ad is not ready yet");
    RequestAdVideo();
    return false;
}

void GoogleAdsController::OnRewardedClosed(const RewardedAd* ad) {
    if (rewardedAd.get() == ad) RequestAdVideo();
}

void GoogleAdsController::RequestInterstitial() {
    interstitial = Ads::CreateInterstitial(InterstitialUnitId());
    if (!interstitial) return;
    std::weak_ptr<Inbox> inbox = inbox_;
    const InterstitialAd* ad = interstitial.get();
    interstitial->onAdLoaded = [] {};
    interstitial->onAdFailedToLoad = [inbox](const std::string&) {
        Post(inbox, [](GoogleAdsController& self) { self.OnInterstitialFailedToLoad(); });
    };
    interstitial->onAdOpening = [] {};
    interstitial->onAdClosed = [inbox, ad] {
        Post(inbox, [ad](GoogleAdsController& self) { self.OnInterstitialClosed(ad); });
    };
    interstitial->onAdLeavingApplication = [] {};
    interstitial->LoadAd(CreateRequest());
}

void GoogleAdsController::ShowInterstitial() {
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();  // the next one is requested when it closes
        return;
    }
    RequestInterstitial();
}

void GoogleAdsController::OnInterstitialClosed(const InterstitialAd* ad) {
    if (interstitial.get() == ad) RequestInterstitial();
}

void GoogleAdsController::OnInterstitialFailedToLoad() {
    Configure* config = Configure::instance.get();
    if (!config) return;
    int level = LevelLoader::instance ? LevelLoader::instance->level : 0;
    // Step the counters back by one so that the next counted win or loss tries again.
    if (level > 3 && config->number_of_won_game >= config->won_times_show_interstitial)
        config->number_of_won_game = config->won_times_show_interstitial - 1;
    if (level >= 4 && config->number_of_failed_game >= config->failed_times_show_interstitial)
        config->number_of_failed_game = config->failed_times_show_interstitial - 1;
}

void GoogleAdsController::DeliverEvents() {
    std::vector<Event> events;
    if (inbox_) {
        std::lock_guard lock(inbox_->mutex);
        events.swap(inbox_->events);
    }
    for (auto& event : events) event(*this);
    CreditRewards();
}

void GoogleAdsController::CreditRewards() {
    if (pendingCoins_ <= 0) return;
    GameData* data = GameData::instance.get();
    if (!data) return;  // kept until the progress store exists
    const int coins = static_cast<int>(std::min<long long>(pendingCoins_, INT_MAX));
    pendingCoins_ -= coins;
    // Credited here, not by whichever screen comes next: a reward that waited for the map could
    // not pay for the moves the play screen's shop offered it for.
    data->SavePlayerCoin(SaturatingAdd(data->playerCoin, coins));
    if (AudioManager* audio = AudioManager::instance.get()) audio->CoinAddAudio();
    if (onRewardCredited) onRewardCredited(*this, coins);
}

int GoogleAdsController::RewardCoins(double amount) {
    if (std::isnan(amount)) return 0;
    if (amount >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (amount <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(std::nearbyint(amount));  // the default rounding: halves to even
}

std::filesystem::path GoogleAdsController::CacheFolder() { return DataFolder::Path() / "ad_cache"; }

void GoogleAdsController::ClearCache() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(CacheFolder(), ec), end;
    if (ec) return;  // nothing cached yet
    static const std::string kinds[] = {".mp4", ".jpg", ".png", ".jpeg"};
    std::vector<fs::path> doomed;  // listed first, removed after, so the walk sees a still folder
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        std::string name = it->path().filename().string();
        bool media = std::any_of(std::begin(kinds), std::end(kinds), [&name](const std::string& kind) {
            return name.size() >= kind.size() && name.compare(name.size() - kind.size(), kind.size(), kind) == 0;
        });
        if (media) doomed.push_back(it->path());
    }
    for (const auto& file : doomed) fs::remove(file, ec);
}

void RegisterAdsComponents() { Templates::RegisterComponent<GoogleAdsController>("GoogleAdsController"); }

}  // namespace crumble
