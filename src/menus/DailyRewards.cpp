// Daily rewards: which day is claimable by the rewards clock, paying it once, and the popup's tiles.
#include "menus/DailyRewards.h"

#include <chrono>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "audio/AudioManager.h"
#include "config/Configure.h"
#include "menus/ShopManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/SettingsStore.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "progress/GameData.h"
#include "progress/SettingsKeys.h"

namespace crumble {

using namespace std::chrono_literals;

// Runs a once-a-day reward streak and the popup that shows it. DailyRewards holds the reward list
// and a running clock, and CheckRewards turns the stored claim day and time into two numbers:
// availableReward, the 1-based day open now or 0 for none, and lastReward, the last day claimed.
// ClaimPrize raises an event, stores the claim, pays the coins and checks again.
// DailyRewardsInterface draws its tiles from those two numbers, so each change to them has to be
// followed by UpdateUI.
int DayEvent::Add(std::function<void(int)> handler) {
    handlers_.emplace_back(next_, std::move(handler));
    return next_++;
}

void DayEvent::Remove(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

// Handlers run in the order they were added. One removed during the raise is still called in that
// round, because the copy keeps it.
void DayEvent::Raise(int day) const {
    auto copy = handlers_;  // a handler may unsubscribe
    for (const auto& h : copy) h.second(day);
}

// Looks in the cached reference first, then among the components already in the scene, and creates
// an object only when both come up empty.
DailyRewards* DailyRewards::instance() {
    if (_instance) return _instance.get();
    auto found = Engine::Current().FindAll<DailyRewards>();
    if (!found.empty()) {
        _instance = Ref<DailyRewards>(found.front());
        return found.front();
    }
    auto* made = GameObject::Create("DailyRewards")->AddComponent<DailyRewards>();
    _instance = Ref<DailyRewards>(made);
    return made;
}

void DailyRewards::BindFields(FieldBinder& fields) {
    if (const auto* list = fields.Raw("rewards"); list && list->is_array()) {
        rewards.clear();
        // Non-integer entries are skipped, so the days after one move up: [10, "x", 30] gives day
        // 2 a reward of 30.
        for (const auto& v : *list)
            if (v.is_number_integer()) rewards.push_back(v.get<int>());
    }
}

void DailyRewards::Awake() {
    if (!_instance) _instance = Ref<DailyRewards>(this);
    // The tunables are only a fallback; a list that is already filled stays as it is.
    if (rewards.empty()) {
        const auto& list = Configure::Tunables().value("dailyRewards", nlohmann::json::array());
        if (list.is_array())
            for (const auto& v : list)
                if (v.is_number_integer()) rewards.push_back(v.get<int>());
    }
}

void DailyRewards::OnDestroy() {
    // Only the registered instance clears the reference, so destroying a duplicate leaves the live
    // one reachable.
    if (_instance.get() == this) _instance = nullptr;
}

void DailyRewards::Update() {
    // Whole seconds only; the fraction carries over so the clock keeps pace with frame time.
    t += Time::deltaTime();
    // A long frame may add several seconds: t at 0.4 plus a frame of 2.7 moves the timer by 3 and
    // leaves about 0.1.
    while (t >= 1.0f) {
        timer += std::chrono::seconds(1);
        t -= 1.0f;
    }
}

// The system time is read just once here. From then on Update moves the timer, and all day
// arithmetic uses the timer.
void DailyRewards::Initialize() {
    timer = DateText::Now();
    t = 0;
    isInitialized = true;
}

// Rebuilds the claim state from the store on each call. A streak reset below changes lastReward in
// memory only; the stored day stays until the next claim overwrites it, and repeated calls reach
// the same result.
void DailyRewards::CheckRewards() {
    if (!isInitialized) Initialize();
    lastReward = std::max(0, SettingsStore::GetInt(SettingsKeys::LastReward, 0));
    std::string stored = SettingsStore::GetString(SettingsKeys::LastRewardTime, "");
    if (rewards.empty()) {  // a streak with no days pays nothing
        availableReward = 0;
        return;
    }
    // No claim time stored means nothing was claimed yet, so day 1 opens without a wait.
    if (stored.empty()) {
        availableReward = 1;
        return;
    }
    // An unreadable time counts as now, and now is written in its place: nothing opens today,
    // and the day count starts again from here (left unreadable, it would count as now forever).
    if (auto parsed = DateText::Parse(stored); parsed && *parsed > timer) {
        // A claim stamped ahead of now (the clock was once set forward) counts as made now, and
        // says so in the store, so the wait is never longer than a day.
        Log::Line("LastRewardTime \"" + stored + "\" lies ahead; counting from now.");
        lastRewardTime = timer;
        SettingsStore::SetString(SettingsKeys::LastRewardTime, DateText::Format(timer));
        SettingsStore::Save();
    } else if (parsed) {
        lastRewardTime = *parsed;
    } else {
        Log::Line("Unreadable LastRewardTime \"" + stored + "\"; counting from now.");
        lastRewardTime = timer;
        SettingsStore::SetString(SettingsKeys::LastRewardTime, DateText::Format(timer));
        SettingsStore::Save();
    }
    // A clock set back now and then counts as no time passed.
    auto elapsed = std::max(timer - lastRewardTime, DateText::Instant::duration::zero());
    // Whole days, rounded down: 23 h 59 min gives 0, 24 h up to just under 48 h gives 1, and 48 h
    // gives 2, which breaks the streak.
    auto days = std::chrono::duration_cast<std::chrono::hours>(elapsed).count() / 24;
    if (days == 0) {
        availableReward = 0;
    } else if (days == 1) {
        // With 7 rewards, a lastReward of 3 opens day 4, while 7 wraps round to day 1. Zeroing
        // lastReward then keeps the old tiles from showing as claimed.
        if (lastReward >= static_cast<int>(rewards.size())) {  // the last day (or beyond) was claimed
            availableReward = 1;
            lastReward = 0;
        } else {
            availableReward = lastReward + 1;
        }
    } else {
        availableReward = 1;
        lastReward = 0;
    }
}

void DailyRewards::ClaimPrize(int day) {
    // The lower bound matters because availableReward is 0 when nothing is open, and a request for
    // day 0 would otherwise match it and index rewards[-1].
    if (day >= 1 && day == availableReward && day <= static_cast<int>(rewards.size())) {
        // Handlers run before anything is stored or paid, so they still see the state from before
        // the claim.
        onClaimPrize.Raise(day);
        SettingsStore::SetInt(SettingsKeys::LastReward, availableReward);
        SettingsStore::SetString(SettingsKeys::LastRewardTime, DateText::Format(timer));
        SettingsStore::Save();  // the claim must not reopen if the app dies now
        if (GameData* data = GameData::instance.get())
            data->SavePlayerCoin(SaturatingAdd(data->playerCoin, rewards[day - 1]));
        if (AudioManager::instance) AudioManager::instance->CoinAddAudio();
        ShopManager::RefreshMapCoinLabel();
    } else if (day <= lastReward) {
        onPrizeAlreadyClaimed.Raise(day);
    }
    // Reads back the time just saved: no day has passed, so availableReward drops to 0 and a
    // second click pays nothing.
    CheckRewards();
}

// Only the claimed day is removed. The claim time stays, so the wait is still measured from it.
void DailyRewards::Reset() { SettingsStore::DeleteKey(SettingsKeys::LastReward); }

// ---- One day's tile ----

void DailyRewardUI::BindFields(FieldBinder& fields) {
    fields.Ref("txtDay", txtDay);
    fields.Ref("txtReward", txtReward);
    fields.Ref("imgBackground", imgBackground);
    fields.Ref("claimedMark", claimedMark);
    fields.Colour("availableColor", availableColor);
    fields.Colour("claimedColor", claimedColor);
}

void DailyRewardUI::Refresh() {
    if (txtDay) txtDay->text = "Day " + std::to_string(day);
    if (txtReward) txtReward->text = std::to_string(reward);
    if (imgBackground) {
        // Claimed is tested last and wins if both flags are set; with neither, the background
        // keeps its present colour.
        if (isAvailable) imgBackground->color = availableColor;
        if (isClaimed) imgBackground->color = claimedColor;
    }
    if (claimedMark) claimedMark->SetActive(isClaimed);
}

// ---- The popup ----

void DailyRewardsInterface::BindFields(FieldBinder& fields) {
    fields.String("dailyRewardPrefab", dailyRewardPrefab);
    fields.Ref("panelReward", panelReward);
    fields.Ref("txtReward", txtReward);
    fields.Ref("btnClaim", btnClaim);
    fields.Ref("txtTimeDue", txtTimeDue);
    fields.Ref("dailyRewardsGroup", dailyRewardsGroup);
    fields.Int("columns", columns);
    fields.Vector("cellSize", cellSize);
    fields.Vector("spacing", spacing);
}

void DailyRewardsInterface::Start() {
    rewards_ = Ref<DailyRewards>(DailyRewards::instance());
    // The check has to come before UpdateUI, which reads its results.
    rewards_->CheckRewards();
    // The handlers capture this, so the ids are kept for OnDestroy to remove them before the popup
    // is gone.
    claimId_ = rewards_->onClaimPrize.Add([this](int day) { OnClaimPrize(day); });
    claimedId_ = rewards_->onPrizeAlreadyClaimed.Add([this](int day) { OnPrizeAlreadyClaimed(day); });
    UpdateUI();
}

void DailyRewardsInterface::OnDestroy() {
    if (!rewards_) return;
    rewards_->onClaimPrize.Remove(claimId_);
    rewards_->onPrizeAlreadyClaimed.Remove(claimedId_);
}

void DailyRewardsInterface::UpdateUI() {
    DailyRewards* r = rewards_.get();
    if (!r) return;
    bool anyAvailable = false;
    if (dailyRewardsGroup) {
        Transform& grid = dailyRewardsGroup->transform();
        for (int i = grid.childCount() - 1; i >= 0; --i) {
            GameObject& child = grid.GetChild(i)->gameObject();
            child.SetActive(false);  // gone from view now, destroyed at the end of the frame
            GameObject::Destroy(&child);
        }
        int count = static_cast<int>(r->rewards.size());
        // At least one column, since perRow is a divisor below.
        int perRow = std::max(1, columns);
        // Rounds up: 7 days in 3 columns make (7 + 2) / 3 = 3 rows.
        int rows = (count + perRow - 1) / perRow;
        for (int i = 0; i < count; ++i) {
            GameObject* tile = Templates::Instantiate(dailyRewardPrefab, &grid);
            if (!tile) break;
            tile->transform().localScale = Vector3::one();
            tile->transform().localPosition.z = 0;
            // Rows are centred, the last one too when it is short.
            int row = i / perRow, col = i % perRow;
            int inRow = std::min(perRow, count - row * perRow);
            if (auto* rect = tile->GetComponent<UIRect>()) {
                rect->SetAnchor({0.5f, 0.5f});
                rect->sizeDelta = cellSize;
                // Offsets count in tile steps from the centre. With 7 days in 3 columns, a full
                // row sits at -1, 0 and 1, the lone tile of row 2 at 0, and the rows at 1, 0 and
                // -1.
                rect->anchoredPosition = {(col - (inRow - 1) / 2.0f) * (cellSize.x + spacing.x),
                                          ((rows - 1) / 2.0f - row) * (cellSize.y + spacing.y)};
            }
            if (auto* ui = tile->GetComponent<DailyRewardUI>()) {
                ui->day = i + 1;
                ui->reward = r->rewards[i];
                ui->isAvailable = ui->day == r->availableReward;
                ui->isClaimed = ui->day <= r->lastReward;
                ui->Refresh();
                anyAvailable = anyAvailable || ui->isAvailable;
            }
        }
    }
    // The claim button and the countdown exclude each other.
    if (btnClaim) btnClaim->SetActive(anyAvailable);
    if (txtTimeDue) txtTimeDue->gameObject().SetActive(!anyAvailable);
}

// Hours are not wrapped into days, and a negative wait shows as zero. For example, 5025 seconds
// become 01:23:45.
std::string DailyRewardsInterface::DueText(DateText::Ticks due) {
    long long total = std::chrono::duration_cast<std::chrono::seconds>(due).count();
    if (total < 0) total = 0;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    return "Return in " + std::string(buffer) + " to claim your reward";
}

void DailyRewardsInterface::Update() {
    DailyRewards* r = rewards_.get();
    if (!r || !txtTimeDue || !txtTimeDue->gameObject().activeSelf()) return;
    // Claimed 3 hours ago leaves -3 h + 24 h = 21 h. At zero, CheckRewards counts one full day and
    // opens the next reward, and UpdateUI then hides the label, which stops this countdown.
    auto due = (r->lastRewardTime - r->timer) + std::chrono::hours(24);
    if (due <= DateText::Ticks::zero()) {
        r->CheckRewards();
        UpdateUI();
    } else {
        txtTimeDue->text = DueText(due);
    }
}

void DailyRewardsInterface::OnClaimClick() {
    if (!rewards_) return;
    // Passes 0 when nothing is open, which ClaimPrize refuses to pay.
    rewards_->ClaimPrize(rewards_->availableReward);
    UpdateUI();
}

void DailyRewardsInterface::OnCloseRewardsClick() {
    if (panelReward) panelReward->SetActive(false);
}

// Called from inside ClaimPrize through the event, so it shows the amount from the list before the
// coins are added.
void DailyRewardsInterface::OnClaimPrize(int day) {
    if (panelReward) panelReward->SetActive(true);
    if (txtReward && rewards_ && day >= 1 && day <= static_cast<int>(rewards_->rewards.size()))
        txtReward->text = "+" + std::to_string(rewards_->rewards[day - 1]) + " coins";
}

void DailyRewardsInterface::OnPrizeAlreadyClaimed(int) {}

void DailyRewardsInterface::ButtonClickAudio() {
    if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
}

// Shifts the timer, not the system clock. A claim made afterwards is stamped with the shifted
// time.
void DailyRewardsInterface::Advance(DateText::Ticks by) {
    if (!rewards_) return;
    rewards_->timer += by;
    rewards_->CheckRewards();
    UpdateUI();
}

void DailyRewardsInterface::OnResetClick() {
    if (!rewards_) return;
    rewards_->Reset();
    rewards_->CheckRewards();
    UpdateUI();
}

void DailyRewardsInterface::OnAdvanceDayClick() { Advance(std::chrono::hours(24)); }
void DailyRewardsInterface::OnAdvanceHourClick() { Advance(std::chrono::hours(1)); }

}  // namespace crumble
