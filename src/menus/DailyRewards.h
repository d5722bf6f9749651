// Daily rewards: the streak logic and its clock, the popup, and one day's tile in it.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "progress/DateText.h"

namespace crumble {

class Image;
class Text;

// A list of handlers taking the day; Add returns a number that Remove takes.
class DayEvent {
public:
    int Add(std::function<void(int)> handler);
    void Remove(int id);
    void Raise(int day) const;

private:
    std::vector<std::pair<int, std::function<void(int)>>> handlers_;
    int next_ = 0;
};

// One claim a day along a streak of `rewards.size()` days. The rewards clock `timer` starts at
// the wall clock when the object initialises and then advances by whole seconds of frame time.
class DailyRewards : public Component {
public:
    static inline thread_local Ref<DailyRewards> _instance;
    // The live object: the static one, else one in the scene, else a new one.
    static DailyRewards* instance();

    std::vector<int> rewards;  // coins for day 1, day 2, ...; the tunables' list when the scene gives none
    DateText::Instant timer{};
    DateText::Instant lastRewardTime{};
    int availableReward = 0;  // the day claimable now, 0 for none
    int lastReward = 0;       // the last day claimed, 0 for none
    DayEvent onClaimPrize;
    DayEvent onPrizeAlreadyClaimed;

    void BindFields(FieldBinder& fields) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Initialize();
    void CheckRewards();
    void ClaimPrize(int day);
    void Reset();  // forgets the last day claimed (a test action)
    bool initialized() const { return isInitialized; }

private:
    float t = 0;
    bool isInitialized = false;
};

class DailyRewardUI : public Component {
public:
    Ref<Text> txtDay;
    Ref<Text> txtReward;
    Ref<Image> imgBackground;
    Ref<GameObject> claimedMark;  // a tick shown on claimed days (optional)
    int day = 0;
    int reward = 0;
    bool isClaimed = false;
    bool isAvailable = false;
    Color availableColor{1, 1, 1, 1};
    Color claimedColor{1, 1, 1, 1};

    void BindFields(FieldBinder& fields) override;
    void Refresh();
};

// The popup: a grid of day tiles, the claim button or the countdown, and the reward notice.
class DailyRewardsInterface : public Component {
public:
    std::string dailyRewardPrefab = "Popups/DailyRewardDay";
    Ref<GameObject> panelReward;
    Ref<Text> txtReward;
    Ref<GameObject> btnClaim;
    Ref<Text> txtTimeDue;
    Ref<GameObject> dailyRewardsGroup;
    // The grid's layout: tiles per row, cell size and gap in canvas units.
    int columns = 4;
    Vector2 cellSize{140, 170};
    Vector2 spacing{16, 20};

    void BindFields(FieldBinder& fields) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnClaimClick();
    void OnCloseRewardsClick();
    void OnClaimPrize(int day);
    void OnPrizeAlreadyClaimed(int day);
    void ButtonClickAudio();
    void UpdateUI();
    void OnResetClick();
    void OnAdvanceDayClick();
    void OnAdvanceHourClick();

    // "Return in HH:MM:SS to claim your reward", counting the whole hours left.
    static std::string DueText(DateText::Ticks due);

private:
    void Advance(DateText::Ticks by);
    Ref<DailyRewards> rewards_;
    int claimId_ = -1, claimedId_ = -1;
};

}  // namespace crumble
