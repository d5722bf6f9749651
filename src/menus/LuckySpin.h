// The lucky spin: a wheel of twelve sectors, one free spin every 12 hours and paid spins.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/Vocabulary.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "progress/DateText.h"

namespace crumble {

class Image;
class Text;

// A spin turns the wheel five times plus a drawn sector's angle over 4 s, then pays that sector.
// No spin starts while one turns, and every award is added to the stored balance as it stands.
class FortuneWheelManager : public Component {
public:
    Ref<GameObject> PaidTurnButton, FreeTurnButton;
    Ref<GameObject> Circle;
    Ref<Text> DeltaCoinsText;
    Ref<Text> CurrentCoinsText;
    Ref<GameObject> NextTurnTimerWrapper;
    Ref<Text> NextFreeTurnTimerText;
    Ref<Image> CoinsDeltaImage;
    int SpinCost = 25;
    int boosterRewardCount = 2;
    // 0: the coin picture; 1..8: the pictures of rewards 4..11.
    std::vector<std::string> awardImage;
    // The same order: what the prize line calls each award ("coins", then the boosters' names).
    std::vector<std::string> awardName;
    // The prize moment over the wheel once it rests: the award's picture and "+20 coins".
    Ref<GameObject> prizePanel;
    Ref<Text> prizeText;
    Ref<Image> prizeImage;

    static constexpr float kSpinTime = 4.0f;

    void BindFields(FieldBinder& fields) override;
    void Start() override;
    void Update() override;

    void TurnWheelButtonClick();
    void TurnWheelForFree();
    void TurnWheelForCoins();
    void ButtonClickAudio();
    void ClosePrize();

    // Ticks as stored under "LastFreeTurnTimeTicks": 100-ns steps since 1 January of year 1 (UTC).
    static long long ToStoredTicks(DateText::Instant t);
    static DateText::Instant FromStoredTicks(long long ticks);
    // The reward of the sector the wheel rests on at `angle` (0, −30, …, −330); none for others.
    bool SectorAt(float angle, LUCKY_SPIN_REWARDS& reward) const;

    bool isStarted() const { return _isStarted; }
    bool isFreeTurnAvailable() const { return _isFreeTurnAvailable; }
    int currentCoinsAmount() const { return _currentCoinsAmount; }
    float startAngle() const { return _startAngle; }
    DateText::Instant nextFreeTurnTime() const { return _nextFreeTurnTime; }

private:
    void StartSpin();
    void SetNextFreeTime();
    void GiveAwardByAngle();
    void ShowDelta(const std::string& text, const std::string& picture);
    void ShowPrize(int count, std::size_t award);
    Routine UpdateCoinsAmount();
    Routine HideCoinsDelta();

    std::array<LUCKY_SPIN_REWARDS, 12> sectors_{
        LUCKY_SPIN_REWARDS::THIRTY_COINS_REWARD,    LUCKY_SPIN_REWARDS::SINGLE_BREAKER_REWARD,
        LUCKY_SPIN_REWARDS::ROW_BREAKER_REWARD,     LUCKY_SPIN_REWARDS::TEN_COINS_REWARD,
        LUCKY_SPIN_REWARDS::COL_BREAKER_REWARD,     LUCKY_SPIN_REWARDS::RAINBOW_BREAKER_REWARD,
        LUCKY_SPIN_REWARDS::TWENTY_COINS_REWARD,    LUCKY_SPIN_REWARDS::OVEN_BREAKER_REWARD,
        LUCKY_SPIN_REWARDS::BEGIN_FIVE_MOVE_REWARD, LUCKY_SPIN_REWARDS::FIVE_COINS_REWARD,
        LUCKY_SPIN_REWARDS::BEGIN_RAINBOW_REWARD,   LUCKY_SPIN_REWARDS::BEGIN_BOMB_BREAKER_REWARD};
    bool _isStarted = false;
    std::array<float, 12> _sectorsAngles{30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 360};
    float _finalAngle = 0;
    float _startAngle = 0;
    float _currentLerpRotationTime = 0;
    int _turnCost = 25;
    int _currentCoinsAmount = 0;
    int _previousCoinsAmount = 0;
    int _timerMaxHours = 12, _timerMaxMinutes = 0, _timerMaxSeconds = 0;
    int _timerRemainingHours = 0, _timerRemainingMinutes = 0, _timerRemainingSeconds = 0;
    DateText::Instant _nextFreeTurnTime{};
    bool _isPaidTurnEnabled = true;
    bool _isFreeTurnEnabled = true;
    bool _isFreeTurnAvailable = false;
    RoutineId countRoutine_ = 0, hideRoutine_ = 0;
};

}  // namespace crumble
