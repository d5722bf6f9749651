// The lucky spin's clock, spin, eased rotation and awards.
#include "menus/LuckySpin.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "audio/AudioManager.h"
#include "goals/BoosterKinds.h"
#include "menus/ShopManager.h"
#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/Templates.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "progress/GameData.h"
#include "progress/SettingsKeys.h"

namespace crumble {

namespace {
// 1 January 1970 in 100-ns ticks since 1 January of year 1.
constexpr long long kUnixEpochTicks = 621'355'968'000'000'000LL;
// The last tick of year 9999; stored ticks beyond it (or below 0) are damage.
constexpr long long kLastTicks = 3'155'378'975'999'999'999LL;

// Acts only when the state differs, so Update can call it every frame without activating the same
// object again and again. An unbound reference is skipped.
void SetActive(const Ref<GameObject>& object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

// The stock a booster sector adds to, with its setter, from the booster table.
void AddBoosters(GameData& d, LUCKY_SPIN_REWARDS reward, int count) {
    // The loop does not stop at the first match, so each kind tied to this reward is paid. The
    // stock is read through one member pointer and the sum goes through the setter.
    for (const BoosterKind& kind : BoosterKinds())
        if (kind.spinReward == reward) (d.*kind.saveStock)(d.*kind.stock + count);
}

// Reads as 0 when there is no GameData, so Start needs no check of its own.
int LiveBalance() { return GameData::instance ? GameData::instance->playerCoin : 0; }
}  // namespace

// Only the origin moves, as both sides count in 100-ns steps: the start of 1970 is stored as
// 621355968000000000.
long long FortuneWheelManager::ToStoredTicks(DateText::Instant t) {
    return t.time_since_epoch().count() + kUnixEpochTicks;
}

// Does no range check; SetNextFreeTime tests the number before passing it in.
DateText::Instant FortuneWheelManager::FromStoredTicks(long long ticks) {
    return DateText::Instant(DateText::Ticks(ticks - kUnixEpochTicks));
}

void FortuneWheelManager::BindFields(FieldBinder& fields) {
    fields.Ref("PaidTurnButton", PaidTurnButton);
    fields.Ref("FreeTurnButton", FreeTurnButton);
    fields.Ref("Circle", Circle);
    fields.Ref("DeltaCoinsText", DeltaCoinsText);
    fields.Ref("CurrentCoinsText", CurrentCoinsText);
    fields.Ref("NextTurnTimerWrapper", NextTurnTimerWrapper);
    fields.Ref("NextFreeTurnTimerText", NextFreeTurnTimerText);
    fields.Ref("CoinsDeltaImage", CoinsDeltaImage);
    fields.Ref("prizePanel", prizePanel);
    fields.Ref("prizeText", prizeText);
    fields.Ref("prizeImage", prizeImage);
    fields.Strings("awardName", awardName);
    fields.Int("SpinCost", SpinCost);
    fields.Int("boosterRewardCount", boosterRewardCount);
    fields.Strings("awardImage", awardImage);
    // The key, not the member's name, is what the data must match: "isPaidTurnEnabled" fills
    // _isPaidTurnEnabled.
    fields.Bool("isPaidTurnEnabled", _isPaidTurnEnabled);
    fields.Bool("isFreeTurnEnabled", _isFreeTurnEnabled);
}

void FortuneWheelManager::Start() {
    // Both amounts start equal, so the label opens on the balance without counting up to it.
    _currentCoinsAmount = _previousCoinsAmount = LiveBalance();
    // The price is taken once, here, so a bound SpinCost replaces the default 25, but changing
    // SpinCost after Start has no effect.
    _turnCost = SpinCost;
    if (CurrentCoinsText) CurrentCoinsText->text = std::to_string(_currentCoinsAmount);
    // With free spins off no time is stored and _isFreeTurnAvailable stays false, which leaves
    // Update only the paid button to offer.
    if (!_isFreeTurnEnabled) {
        SetActive(NextTurnTimerWrapper, false);
        return;
    }
    // The first opening ever offers a free spin at once.
    if (!SettingsStore::HasKey(SettingsKeys::LastFreeTurnTimeTicks))
        SettingsStore::SetString(SettingsKeys::LastFreeTurnTimeTicks,
                                 std::to_string(ToStoredTicks(DateText::Now() - std::chrono::hours(24 * 7))));
    // On a first opening the stored time lies 168 hours back, so the due time falls 156 hours ago
    // and the first Update makes the spin available.
    SetNextFreeTime();
}

// Derives the due time from the stored time of the last free spin, so the wait runs on while the
// app is closed. Availability is cleared here and comes back only through Update.
void FortuneWheelManager::SetNextFreeTime() {
    _timerRemainingHours = _timerMaxHours;
    _timerRemainingMinutes = _timerMaxMinutes;
    _timerRemainingSeconds = _timerMaxSeconds;
    // An unreadable stored time counts as now.
    DateText::Instant last = DateText::Now();
    std::string stored = SettingsStore::GetString(SettingsKeys::LastFreeTurnTimeTicks, "");
    long long ticks = 0;
    const char* end = stored.data() + stored.size();
    // from_chars accepts "123abc" and stops at the letter, so ptr == end is needed to refuse
    // trailing text. The range test keeps the later tick arithmetic from overflowing.
    if (auto [ptr, ec] = std::from_chars(stored.data(), end, ticks);
        ec == std::errc() && ptr == end && !stored.empty() && ticks >= 0 && ticks <= kLastTicks)
        last = FromStoredTicks(ticks);
    // With the 12:00:00 defaults, a free spin taken at 08:00 makes the next one due at 20:00.
    _nextFreeTurnTime = last + std::chrono::hours(_timerMaxHours) + std::chrono::minutes(_timerMaxMinutes) +
                        std::chrono::seconds(_timerMaxSeconds);
    _isFreeTurnAvailable = false;
}

// The buttons are set before the countdown runs, so a free spin that comes due in this call shows
// its button in the next one.
void FortuneWheelManager::Update() {
    // 1. Buttons: nothing to press while the wheel turns.
    if (_isStarted) {
        SetActive(FreeTurnButton, false);
        SetActive(PaidTurnButton, false);
    } else if (_isFreeTurnAvailable) {
        SetActive(FreeTurnButton, true);
        SetActive(PaidTurnButton, false);
    } else if (_isPaidTurnEnabled) {
        SetActive(FreeTurnButton, false);
        // Uses the popup's own copy of the balance; TurnWheelForCoins checks the stored one again
        // before charging.
        SetActive(PaidTurnButton, _currentCoinsAmount >= _turnCost);
    } else {
        SetActive(FreeTurnButton, false);
        SetActive(PaidTurnButton, false);
    }

    // 2. The free-spin countdown. Whole seconds left, so a clock set back never reads as due.
    if (_isFreeTurnEnabled && !_isFreeTurnAvailable) {
        // The cast truncates toward zero, so with 0.9 s left this is already 0 and the spin counts
        // as due.
        long long left = std::chrono::duration_cast<std::chrono::seconds>(_nextFreeTurnTime - DateText::Now()).count();
        // For example 3725 seconds left gives 1, 2 and 5, shown as 01:02:05.
        _timerRemainingHours = static_cast<int>(left / 3600);
        _timerRemainingMinutes = static_cast<int>(left / 60 % 60);
        _timerRemainingSeconds = static_cast<int>(left % 60);
        if (left <= 0) {
            if (NextFreeTurnTimerText) NextFreeTurnTimerText->text = "  Ready!";
            // Stays set and so stops the countdown until a free spin calls SetNextFreeTime.
            _isFreeTurnAvailable = true;
        } else if (NextFreeTurnTimerText) {
            char buffer[40];
            std::snprintf(buffer, sizeof buffer, "  %02d:%02d:%02d", _timerRemainingHours, _timerRemainingMinutes,
                          _timerRemainingSeconds);
            NextFreeTurnTimerText->text = buffer;
        }
    }

    // 3. The rotation, eased in and out (smootherstep).
    if (!_isStarted) return;
    _currentLerpRotationTime += Time::deltaTime();
    if (_currentLerpRotationTime > kSpinTime) {
        _isStarted = false;
        // Paired with StartSpin, so the flag is raised only while the wheel turns.
        needsEveryFrame = false;
        _currentLerpRotationTime = kSpinTime;
        // fmod keeps the sign: -1830 leaves -30 and -2160 leaves zero, the form SectorAt expects.
        // This must come before GiveAwardByAngle, which reads _startAngle, and it is also where
        // the next spin begins.
        _startAngle = std::fmod(_finalAngle, 360.0f);
        // The exact final angle replaces the eased one, since the last frame may overshoot the
        // spin time. It differs from _startAngle by whole turns, so the next spin starts without a
        // visible jump.
        if (Circle) Circle->transform().localEulerAngles.z = _finalAngle;
        GiveAwardByAngle();
        return;
    }
    float p = _currentLerpRotationTime / kSpinTime;
    // Goes from 0 to 1 with no speed at either end. Halfway, p = 0.5 gives 0.125 * 4 = 0.5, so a
    // spin from 0 to -1830 stands at -915 after 2 s.
    float e = p * p * p * (p * (6.0f * p - 15.0f) + 10.0f);
    if (Circle) Circle->transform().localEulerAngles.z = _startAngle + (_finalAngle - _startAngle) * e;
}

void FortuneWheelManager::TurnWheelButtonClick() {
    if (_isStarted) return;  // one spin at a time
    // The free spin is tried first, so this action never charges coins while one is available.
    if (_isFreeTurnAvailable)
        TurnWheelForFree();
    else if (_isPaidTurnEnabled && _currentCoinsAmount >= _turnCost)
        TurnWheelForCoins();
}

// Draws the sector before the wheel moves; the rotation only plays out a result already fixed.
// Both callers refuse a running spin before coming here.
void FortuneWheelManager::StartSpin() {
    _currentLerpRotationTime = 0;
    int index = Random::Range(0, static_cast<int>(_sectorsAngles.size()));
    _isStarted = true;
    needsEveryFrame = true;
    // The label counts from this amount, so it must be kept before a paid spin lowers
    // _currentCoinsAmount.
    _previousCoinsAmount = _currentCoinsAmount;
    // A drawn 90 gives -1890: 1800 for the whole turns plus the sector, negated because SectorAt
    // reads angles downwards from 0. The target does not depend on where the wheel rests now.
    _finalAngle = -(_sectorsAngles[index] + 1800.0f);
}

// Refuses only a running spin; that a free one is due must be checked by the caller, as
// TurnWheelButtonClick does.
void FortuneWheelManager::TurnWheelForFree() {
    if (_isStarted) return;
    StartSpin();
    SettingsStore::SetString(SettingsKeys::LastFreeTurnTimeTicks, std::to_string(ToStoredTicks(DateText::Now())));
    SettingsStore::Save();  // the spin is spent even if the app dies now
    // Must follow the store, because it reads the stored time back to set the next due time.
    SetNextFreeTime();
}

void FortuneWheelManager::TurnWheelForCoins() {
    GameData* data = GameData::instance.get();
    // Tests the stored balance and not the popup's copy, which may be out of date if another
    // screen changed the coins.
    if (_isStarted || !data || data->playerCoin < _turnCost) return;
    StartSpin();
    data->SavePlayerCoin(SaturatingAdd(data->playerCoin, -_turnCost));
    _currentCoinsAmount = data->playerCoin;
    ShowDelta("-" + std::to_string(_turnCost), awardImage.empty() ? std::string() : awardImage[0]);
    if (AudioManager::instance) AudioManager::instance->CoinPayAudio();
    ShopManager::RefreshMapCoinLabel();
    // A hide still pending from an earlier change would blank the new text too soon, so its second
    // starts over.
    if (hideRoutine_) StopCoroutine(hideRoutine_);
    hideRoutine_ = StartCoroutine(HideCoinsDelta());
    // Only one count may write the label at a time; two would overwrite each other's figures.
    if (countRoutine_) StopCoroutine(countRoutine_);
    countRoutine_ = StartCoroutine(UpdateCoinsAmount());
}

// Sets `reward` only when it returns true, so the caller must test the result before using it.
bool FortuneWheelManager::SectorAt(float angle, LUCKY_SPIN_REWARDS& reward) const {
    int a = static_cast<int>(angle);  // truncated, as the wheel rests on whole sector angles
    if (a == 0) {
        reward = sectors_[0];
        return true;
    }
    if (a < 0 && a >= -330 && a % 30 == 0) {
        // Angles fall while indices rise: -30 picks index 11, -60 picks 10 and -330 picks 1. Index
        // 0 belongs to angle 0, handled above.
        reward = sectors_[static_cast<std::size_t>(12 + a / 30)];
        return true;
    }
    return false;
}

// Pays by the angle at rest and not by the index drawn in StartSpin. A drawn 60 rests at -60,
// which is index 10, BEGIN_RAINBOW_REWARD.
void FortuneWheelManager::GiveAwardByAngle() {
    LUCKY_SPIN_REWARDS reward;
    if (!SectorAt(_startAngle, reward)) return;
    GameData* data = GameData::instance.get();
    int kind = static_cast<int>(reward);
    // Relies on the coin rewards having the enum values 0 to 3 in the order of kCoins; reordering
    // the enum would pay wrong amounts.
    if (kind <= static_cast<int>(LUCKY_SPIN_REWARDS::THIRTY_COINS_REWARD)) {
        static constexpr int kCoins[4] = {5, 10, 20, 30};
        int coins = kCoins[kind];
        // Added to the balance as it stands now (other screens may have changed it meanwhile).
        if (data) data->SavePlayerCoin(SaturatingAdd(data->playerCoin, coins));
        // Without GameData only the figure in the popup grows; nothing is stored.
        _currentCoinsAmount = data ? data->playerCoin : _currentCoinsAmount + coins;
        ShowPrize(coins, 0);
        if (countRoutine_) StopCoroutine(countRoutine_);
        countRoutine_ = StartCoroutine(UpdateCoinsAmount());
        if (AudioManager::instance) AudioManager::instance->CoinAddAudio();
        ShopManager::RefreshMapCoinLabel();
        return;
    }
    // Picture 0 is the coin, so booster reward 4 maps to 1 and reward 11 to 8.
    std::size_t picture = static_cast<std::size_t>(kind - 3);
    ShowPrize(boosterRewardCount, picture);
    if (data) AddBoosters(*data, reward, boosterRewardCount);
    if (AudioManager::instance) AudioManager::instance->CoinAddAudio();
    // The popup's balance follows coins that other screens paid while the wheel turned.
    if (data && data->playerCoin != _currentCoinsAmount) {
        _currentCoinsAmount = data->playerCoin;
        if (countRoutine_) StopCoroutine(countRoutine_);
        countRoutine_ = StartCoroutine(UpdateCoinsAmount());
    }
}

// Leaves the hiding to its callers, which start HideCoinsDelta afterwards. An empty picture name
// keeps the sprite already shown.
void FortuneWheelManager::ShowDelta(const std::string& text, const std::string& picture) {
    if (DeltaCoinsText) {
        DeltaCoinsText->text = text;
        DeltaCoinsText->gameObject().SetActive(true);
    }
    // The picture always matches what changed: the coin for coins, the booster for boosters.
    if (CoinsDeltaImage && !picture.empty()) CoinsDeltaImage->sprite = picture;
}

// A popup of its own over the wheel, so a win is a moment and not a small number beside it.
void FortuneWheelManager::ShowPrize(int count, std::size_t award) {
    // If awardName is too short for this award, a general word stands in: a count of 20 with award
    // 0 still reads "+20 coins".
    std::string what = award < awardName.size() ? awardName[award] : (award == 0 ? "coins" : "boosters");
    if (Text* line = prizeText.get()) line->text = "+" + std::to_string(count) + " " + what;
    if (Image* picture = prizeImage.get(); picture && award < awardImage.size()) picture->sprite = awardImage[award];
    if (GameObject* panel = prizePanel.get()) {
        panel->SetActive(true);
        // A quick grow as it appears, the way popups open.
        panel->transform().localScale = {0.6f, 0.6f, 1};
        Tween::Scale(panel, {1, 1, 1}, 0.25).SetEase(EASE::OUT_BACK);
    } else {
        // With no prize panel bound, the win appears in the small change text and goes after a
        // second, whereas the panel stays until ClosePrize.
        ShowDelta("+" + std::to_string(count), award < awardImage.size() ? awardImage[award] : std::string());
        if (hideRoutine_) StopCoroutine(hideRoutine_);
        hideRoutine_ = StartCoroutine(HideCoinsDelta());
    }
}

// Only hides the panel. The award was paid when the wheel stopped, so it does not depend on this
// call.
void FortuneWheelManager::ClosePrize() {
    if (GameObject* panel = prizePanel.get()) panel->SetActive(false);
}

Routine FortuneWheelManager::UpdateCoinsAmount() {
    const float duration = 0.5f;
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += Time::deltaTime();
        // Reaches 1 after half a second. Going from 100 to 75, at 0.25 s k is 0.5 and the label
        // shows floor(87.5) = 87.
        float k = std::min(1.0f, elapsed * 2.0f);
        int shown =
            static_cast<int>(std::floor(_previousCoinsAmount + (_currentCoinsAmount - _previousCoinsAmount) * k));
        if (CurrentCoinsText) CurrentCoinsText->text = std::to_string(shown);
        co_await WaitEndOfFrame();
    }
    // Moved only at the end, as the loop measures from it throughout.
    _previousCoinsAmount = _currentCoinsAmount;
    if (CurrentCoinsText) CurrentCoinsText->text = std::to_string(_currentCoinsAmount);
    // 0 means no count is running, so later code does not try to stop one that has ended.
    countRoutine_ = 0;
}

Routine FortuneWheelManager::HideCoinsDelta() {
    co_await WaitSeconds(1.0);
    if (DeltaCoinsText) DeltaCoinsText->gameObject().SetActive(false);
    hideRoutine_ = 0;
}

void FortuneWheelManager::ButtonClickAudio() {
    if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
}

}  // namespace crumble
