// The ads provider switch and the house-ad stub that loads at once and pays at once.
#include "platform/Ads.h"

#include "platform/Engine.h"
#include "platform/Tween.h"

namespace crumble {

namespace {

struct AdsState {
    std::unique_ptr<AdsProvider> provider;
    AdReward reward{"coins", 10};
    std::string failure;
    std::vector<std::string> history;
};

AdsState& State() {
    static thread_local AdsState state;
    return state;
}

void Note(std::string line) { State().history.push_back(std::move(line)); }

// Runs `deliver` on the next frame (a zero-length tween ends there), or at once with no engine.
void Later(std::function<void()> deliver) {
    if (!Engine::HasCurrent()) {
        deliver();
        return;
    }
    Tween::Value(0, 0, 0, [](float) {}).OnComplete(std::move(deliver));
}

// Reports the outcome of a load to whichever handlers the ad has by then.
template <class Ad>
void ReportLoad(const std::shared_ptr<Ad>& ad, bool& loaded) {
    std::weak_ptr<Ad> weak = ad;
    std::string failure = State().failure;
    loaded = false;
    Later([weak, failure, &loaded] {
        auto self = weak.lock();
        if (!self) return;
        if (failure.empty()) {
            loaded = true;
            if (self->onAdLoaded) self->onAdLoaded();
        } else if (self->onAdFailedToLoad) {
            self->onAdFailedToLoad(failure);
        }
    });
}

class HouseBanner final : public BannerView, public std::enable_shared_from_this<HouseBanner> {
public:
    explicit HouseBanner(std::string unit) : unit_(std::move(unit)) {}
    void LoadAd(const AdRequest&) override {
        Note("banner load " + unit_);
        ReportLoad(shared_from_this(), loaded_);
    }
    void Show() override {
        Note("banner show");
        visible_ = true;
    }
    void Hide() override {
        Note("banner hide");
        visible_ = false;
    }
    bool visible() const override { return visible_; }

private:
    std::string unit_;
    bool loaded_ = false;
    bool visible_ = false;
};

class HouseRewarded final : public RewardedAd, public std::enable_shared_from_this<HouseRewarded> {
public:
    explicit HouseRewarded(std::string unit) : unit_(std::move(unit)) {}
    void LoadAd(const AdRequest&) override {
        Note("rewarded load " + unit_);
        ReportLoad(shared_from_this(), loaded_);
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        if (!loaded_) return;
        Note("rewarded show");
        loaded_ = false;                 // an ad is watched once
        auto keep = shared_from_this();  // handlers may drop the last reference
        if (onAdOpening) onAdOpening();
        if (onUserEarnedReward) onUserEarnedReward(State().reward);
        if (onAdClosed) onAdClosed();
    }

private:
    std::string unit_;
    bool loaded_ = false;
};

class HouseInterstitial final : public InterstitialAd, public std::enable_shared_from_this<HouseInterstitial> {
public:
    explicit HouseInterstitial(std::string unit) : unit_(std::move(unit)) {}
    void LoadAd(const AdRequest&) override {
        Note("interstitial load " + unit_);
        ReportLoad(shared_from_this(), loaded_);
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        if (!loaded_) return;
        Note("interstitial show");
        loaded_ = false;
        auto keep = shared_from_this();
        if (onAdOpening) onAdOpening();
        if (onAdClosed) onAdClosed();
    }

private:
    std::string unit_;
    bool loaded_ = false;
};

class HouseProvider final : public AdsProvider {
public:
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AD_POSITION) override {
        return std::make_shared<HouseBanner>(unitId);
    }
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override {
        return std::make_shared<HouseRewarded>(unitId);
    }
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override {
        return std::make_shared<HouseInterstitial>(unitId);
    }
};

AdsProvider& Provider() {
    if (!State().provider) State().provider = std::make_unique<HouseProvider>();
    return *State().provider;
}

}  // namespace

namespace Ads {

std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AD_POSITION position) {
    return Provider().CreateBanner(unitId, position);
}
std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) { return Provider().CreateRewardedAd(unitId); }
std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) {
    return Provider().CreateInterstitial(unitId);
}

void SetProvider(std::unique_ptr<AdsProvider> provider) { State().provider = std::move(provider); }
void SetHouseReward(AdReward reward) { State().reward = std::move(reward); }
AdReward HouseReward() { return State().reward; }
void SetHouseLoadFailure(std::string message) { State().failure = std::move(message); }
const std::vector<std::string>& History() { return State().history; }

void Reset() {
    State().provider.reset();
    State().reward = {"coins", 10};
    State().failure.clear();
    State().history.clear();
}

}  // namespace Ads

}  // namespace crumble
