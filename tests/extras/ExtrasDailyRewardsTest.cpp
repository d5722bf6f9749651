// Daily rewards: the streak by hours since the last claim, paying once, the popup's countdown.
#include <algorithm>
#include <limits>

#include "ExtrasFixture.h"
#include "menus/DailyRewards.h"
#include "platform/Log.h"
#include "progress/SettingsKeys.h"

namespace crumble::testing {
namespace {

using std::chrono::hours;

class DailyTest : public ExtrasTest {
protected:
    DailyRewards* Rewards() {
        auto* r = GameObject::Create("DailyRewards")->AddComponent<DailyRewards>();
        r->rewards = {10, 20, 30, 40, 50, 75, 100};
        return r;
    }
};

TEST_F(DailyTest, StreakByTimeSinceTheLastClaim) {
    struct Case {
        int lastReward;
        int hoursAgo;
        int available;
        int lastAfter;
    } cases[] = {
        {3, 10, 0, 3},   // not a day yet
        {3, 30, 4, 3},   // the next day of the streak
        {3, 50, 1, 0},   // two days: the streak starts over
        {7, 30, 1, 0},   // after the last day comes day 1
        {9, 30, 1, 0},   // a stored day past the list restarts too
        {3, -30, 0, 3},  // clock set back: no time has passed, nothing reopens
    };
    for (const auto& c : cases) {
        SettingsStore::SetInt(SettingsKeys::LastReward, c.lastReward);
        SettingsStore::SetString(SettingsKeys::LastRewardTime, DateText::Format(now - hours(c.hoursAgo)));
        auto* r = Rewards();
        r->CheckRewards();
        EXPECT_EQ(r->availableReward, c.available) << c.lastReward << " claimed " << c.hoursAgo << " h ago";
        EXPECT_EQ(r->lastReward, c.lastAfter) << c.lastReward << " claimed " << c.hoursAgo << " h ago";
    }
}

TEST_F(DailyTest, UnreadableClaimTimeOpensNothingTodayAndTheRewardADayLater) {
    SettingsStore::SetInt(SettingsKeys::LastReward, 2);
    SettingsStore::SetString(SettingsKeys::LastRewardTime, "31/12/2023 10:00:00 PM");
    auto* r = Rewards();
    r->CheckRewards();
    EXPECT_EQ(r->availableReward, 0);
    // Replaced by now at once, with one line saying so.
    EXPECT_EQ(SettingsStore::GetString(SettingsKeys::LastRewardTime, ""), DateText::Format(now));
    EXPECT_EQ(std::count_if(Log::Lines().begin(), Log::Lines().end(),
                            [](const std::string& line) { return line.find("Unreadable LastRewardTime") == 0; }),
              1);
    now += hours(25);
    auto* later = Rewards();
    later->CheckRewards();
    EXPECT_EQ(later->availableReward, 3);
}

TEST_F(DailyTest, AClaimStampedThreeDaysAheadOpensTheRewardWithinADay) {
    SettingsStore::SetInt(SettingsKeys::LastReward, 2);
    SettingsStore::SetString(SettingsKeys::LastRewardTime, DateText::Format(now + hours(72)));
    auto* r = Rewards();
    r->CheckRewards();
    EXPECT_EQ(r->availableReward, 0);
    EXPECT_EQ(SettingsStore::GetString(SettingsKeys::LastRewardTime, ""), DateText::Format(now));
    now += hours(24);
    auto* later = Rewards();
    later->CheckRewards();
    EXPECT_EQ(later->availableReward, 3);
}

TEST_F(DailyTest, ClaimPaysOnceAndIsStored) {
    auto* r = Rewards();
    int claimed = 0, already = 0;
    r->onClaimPrize.Add([&](int) { ++claimed; });
    r->onPrizeAlreadyClaimed.Add([&](int) { ++already; });
    r->CheckRewards();
    ASSERT_EQ(r->availableReward, 1);
    r->ClaimPrize(1);
    r->ClaimPrize(1);  // a second tap
    EXPECT_EQ(data->playerCoin, 10);
    EXPECT_EQ(claimed, 1);
    EXPECT_EQ(already, 1);
    EXPECT_EQ(r->availableReward, 0);

    // What was stored survives a restart of the app and keeps the streak.
    GameData* again = Restart();
    EXPECT_EQ(again->playerCoin, 10);
    SettingsStore::Reload();
    EXPECT_EQ(SettingsStore::GetInt(SettingsKeys::LastReward), 1);
    now += hours(25);
    auto* later = Rewards();
    later->CheckRewards();
    EXPECT_EQ(later->availableReward, 2);
    later->ClaimPrize(5);  // not the claimable day: nothing
    EXPECT_EQ(again->playerCoin, 10);
}

TEST_F(DailyTest, CoinsNearTheLimitStayAtTheLimit) {
    data->SavePlayerCoin(std::numeric_limits<int>::max() - 3);
    auto* r = Rewards();
    r->CheckRewards();
    r->ClaimPrize(1);
    EXPECT_EQ(data->playerCoin, std::numeric_limits<int>::max());
}

TEST_F(DailyTest, EmptyStreakPaysNothing) {
    auto* r = Rewards();
    r->rewards.clear();
    r->CheckRewards();
    EXPECT_EQ(r->availableReward, 0);
    r->ClaimPrize(1);
    EXPECT_EQ(data->playerCoin, 0);
}

TEST_F(DailyTest, PopupClaimThenCountdownThenTheNextDay) {
    GameObject* popup = Open("Popups/DailyRewardsPopup");
    ASSERT_TRUE(popup);
    Run(0.05);
    auto* ui = popup->GetComponent<DailyRewardsInterface>();
    Transform& grid = popup->transform().Find("Days")->gameObject().transform();
    ASSERT_EQ(grid.childCount(), 7);
    EXPECT_EQ(TextOf(popup, "Days/DailyRewardDay(Clone)/Day"), "Day 1");
    // The day cards stay inside the light inner panel, clear of its frame (34 of the panel's 620 units).
    const Rect panel = popup->GetComponent<UIRect>()->CanvasRect();
    const float inset = panel.width * 34 / 620;
    for (int i = 0; i < grid.childCount(); ++i) {
        const Rect card = grid.GetChild(i)->gameObject().GetComponent<UIRect>()->CanvasRect();
        EXPECT_GT(card.x, panel.x + inset) << i;
        EXPECT_LT(card.x + card.width, panel.x + panel.width - inset) << i;
    }
    EXPECT_TRUE(Shown(popup, "Claim"));
    EXPECT_FALSE(Shown(popup, "TimeDue"));

    ui->OnClaimClick();
    EXPECT_EQ(data->playerCoin, 10);
    EXPECT_TRUE(Shown(popup, "RewardPanel"));
    EXPECT_EQ(TextOf(popup, "RewardPanel/Amount"), "+10 coins");
    Run(0.05);
    EXPECT_FALSE(Shown(popup, "Claim"));
    EXPECT_EQ(TextOf(popup, "TimeDue"), "Return in 24:00:00 to claim your reward");
    Run(1.0);
    EXPECT_EQ(TextOf(popup, "TimeDue"), "Return in 23:59:59 to claim your reward");
    auto* day1 = grid.GetChild(grid.childCount() - 7)->gameObject().GetComponent<DailyRewardUI>();
    ASSERT_TRUE(day1);
    EXPECT_TRUE(day1->isClaimed);

    ui->OnAdvanceHourClick();
    for (int i = 0; i < 22; ++i) ui->OnAdvanceHourClick();
    Run(0.05);
    EXPECT_FALSE(Shown(popup, "Claim"));
    ui->OnAdvanceHourClick();  // a full day on the rewards clock
    Run(0.05);
    EXPECT_TRUE(Shown(popup, "Claim"));
    ui->OnClaimClick();
    EXPECT_EQ(data->playerCoin, 30);
}

}  // namespace
}  // namespace crumble::testing
