// The ads provider switch and the house ads: loads that succeed on the next frame, and a rewarded
// video of our own that pays when its countdown ends.
#include "platform/Ads.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Tween.h"
#include "platform/UI.h"

namespace crumble {

namespace {

// Supplies ads through one replaceable provider, and falls back to house ads when none is set. The
// Ads functions hand each creation to Provider(), and a house ad's load goes through ReportLoad
// and Later, which report back on the next engine frame. A loaded rewarded ad puts up
// HouseVideoScreen, which calls Earned at the end of its countdown and Closed when it is
// destroyed; the house interstitial opens and closes within one call. Provider, reward, failure
// text and history live in one state per thread, which the house ads read as they run.
constexpr int kHouseVideoSeconds = 5;
constexpr int kHouseVideoSortingOrder = 900;  // above popups and scene fades

// The failure text doubles as the switch for house loads: while it is empty they succeed.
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
    // Here the handlers run inside LoadAd itself, so they must be set before it is called.
    if (!Engine::HasCurrent()) {
        deliver();
        return;
    }
    Tween::Value(0, 0, 0, [](float) {}).OnComplete(std::move(deliver));
}

// Reports the outcome of a load to whichever handlers the ad has by then.
template <class Ad>
void ReportLoad(const std::shared_ptr<Ad>& ad, bool& loaded) {
    // Weak, so a pending load does not keep a dropped ad alive; loaded is a member of that ad, and
    // the lock below is what keeps the reference valid while it is written.
    std::weak_ptr<Ad> weak = ad;
    // Copied now: a failure set after the request affects the next load, not this one.
    std::string failure = State().failure;
    // A reload makes the ad unready until the new result arrives, even if it was loaded before.
    loaded = false;
    Later([weak, failure, &loaded] {
        auto self = weak.lock();
        if (!self) return;
        if (failure.empty()) {
            // Set before the handler runs, so a handler that calls Show at once finds the ad
            // ready.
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
    // The house banner only keeps a flag and a history line, and Show does not depend on the load
    // having finished.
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
        // Without a finished load no handler runs, not even onAdClosed.
        if (!loaded_) return;
        Note("rewarded show");
        loaded_ = false;                 // an ad is watched once
        auto keep = shared_from_this();  // handlers may drop the last reference
        if (onAdOpening) onAdOpening();
        // With no engine the whole video is over within this call: opening, reward, closed.
        if (!Engine::HasCurrent()) {  // no screen to show it on
            Finish(true);
            return;
        }
        ShowHouseVideo(keep);
    }
    // The video has played to its end: the reward is due.
    void Earned() {
        auto keep = shared_from_this();
        // The reward is read at the moment of payment, so SetHouseReward still counts while the
        // video plays.
        if (onUserEarnedReward) onUserEarnedReward(State().reward);
    }
    void Closed() {
        // Holds the ad for the length of the call, since the handler may release it.
        auto keep = shared_from_this();
        if (onAdClosed) onAdClosed();
    }
    void Finish(bool earned) {
        if (earned) Earned();
        Closed();
    }
    static void ShowHouseVideo(const std::shared_ptr<HouseRewarded>& ad);

private:
    std::string unit_;
    bool loaded_ = false;
};

// Our own promotion in place of a network's video: a full-screen card with a countdown; the
// reward is paid when the countdown ends, and only then does the close button appear.
class HouseVideoScreen final : public Component {
public:
    std::shared_ptr<HouseRewarded> ad;
    Ref<Text> countdown;
    Ref<GameObject> close;
    bool ended = false;

    void Start() override { StartCoroutine(Play()); }
    Routine Play() {
        // Shows 5, 4, 3, 2, 1 for a second each, so the reward falls due after about five seconds.
        for (int left = kHouseVideoSeconds; left > 0; --left) {
            if (Text* t = countdown.get()) t->text = "Reward in " + std::to_string(left);
            co_await WaitSeconds(1);
        }
        // Update ignores taps until this is set, and the close button stays inactive up to the
        // same moment.
        ended = true;
        if (Text* t = countdown.get()) t->text = "Reward earned!";
        if (GameObject* c = close.get()) c->SetActive(true);
        // Paid at the end of the countdown rather than at the tap on close, so the way the screen
        // goes away afterwards does not matter.
        if (ad) ad->Earned();
    }
    void Update() override {
        if (!ended || !Input::GetMouseButtonDown(0)) return;
        const Vector3 at = Input::mousePosition();
        Graphic* hit = UI::Raycast({at.x, at.y});
        // The press has to land on the close button itself; one on the card or the backdrop hits
        // another object and is ignored.
        if (hit && close && &hit->gameObject() == close.get()) GameObject::Destroy(&gameObject());
    }
    void OnDestroy() override {
        // Closed by its button, or gone before the end (nothing paid then).
        if (ad) ad->Closed();
        // Drops the screen's hold on the ad once the closed handler has run.
        ad = nullptr;
    }
};

GameObject* Widget(const std::string& name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 size) {
    GameObject* o = GameObject::Create(name, &parent->transform());
    auto* rect = o->AddComponent<UIRect>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->sizeDelta = size;
    return o;
}

Text* Label(GameObject* parent, const std::string& name, float y, const std::string& words, int size) {
    auto* text = Widget(name, parent, {0.5f, y}, {0.5f, y}, {560, 80})->AddComponent<Text>();
    text->text = words;
    text->fontSize = size;
    text->color = Color{0.29f, 0.16f, 0.42f, 1};
    return text;
}

void HouseRewarded::ShowHouseVideo(const std::shared_ptr<HouseRewarded>& ad) {
    GameObject* root = GameObject::Create("HouseVideo");
    // Keeps the video through a scene change, so the countdown and its reward are not cut off.
    GameObject::DontDestroyOnLoad(root);
    root->AddComponent<Canvas>()->sortingOrder = kHouseVideoSortingOrder;
    // A dark backdrop that takes every touch, so nothing behind the video is pressed.
    auto* backdrop = Widget("Backdrop", root, {0, 0}, {1, 1}, {0, 0})->AddComponent<Image>();
    backdrop->color = Color{0.08f, 0.04f, 0.12f, 0.92f};
    GameObject* card = Widget("Card", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {620, 760});
    card->AddComponent<Image>()->sprite = "ui/popup_panel";
    // On the card's coloured band, in white, as the popups' titles are.
    Text* title = Label(card, "Title", 1.0f, "Crumble", 44);
    title->color = Color{1, 1, 1, 1};
    if (auto* rect = title->GetComponent<UIRect>()) {
        rect->sizeDelta = {480, 58};
        rect->anchoredPosition = {0, -54};
    }
    auto* cake = Widget("Cake", card, {0.5f, 0.6f}, {0.5f, 0.6f}, {300, 300})->AddComponent<Image>();
    cake->sprite = "Cakes/cake_1_4";
    cake->raycastTarget = false;
    Label(card, "Line", 0.36f, "Sweet new levels every week!", 32);
    Text* countdown = Label(card, "Countdown", 0.22f, "", 40);
    GameObject* close = Widget("Close", card, {0.93f, 0.95f}, {0.93f, 0.95f}, {84, 84});
    close->AddComponent<Image>()->sprite = "ui/icon_close";
    close->SetActive(false);
    auto* screen = root->AddComponent<HouseVideoScreen>();
    screen->ad = ad;
    screen->countdown = countdown;
    screen->close = close;
}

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
        // The house interstitial has nothing to show, so both handlers fire back to back and a
        // caller waiting for the close goes on at once.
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
    // An empty slot is filled with the house provider, so ads can be created before SetProvider
    // and after Reset.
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

// Affects ads created from now on; a null provider brings the house ads back.
void SetProvider(std::unique_ptr<AdsProvider> provider) { State().provider = std::move(provider); }
void SetHouseReward(AdReward reward) { State().reward = std::move(reward); }
AdReward HouseReward() { return State().reward; }
void SetHouseLoadFailure(std::string message) { State().failure = std::move(message); }
// A reference to the live list: it grows as house ads are used and is emptied by Reset, so copy it
// to keep it.
const std::vector<std::string>& History() { return State().history; }

void Reset() {
    State().provider.reset();
    State().reward = {"coins", 10};
    State().failure.clear();
    State().history.clear();
}

}  // namespace Ads

}  // namespace crumble
