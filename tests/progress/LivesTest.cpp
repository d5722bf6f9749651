// Lives on the headless engine: the life bar, time away, pause and resume, and the refill popup.
#include <gtest/gtest.h>

#include "ProgressFixture.h"
#include "config/Configure.h"
#include "platform/SettingsStore.h"
#include "platform/UI.h"
#include "progress/InitialSettings.h"
#include "progress/Life.h"
#include "progress/LifePopup.h"

namespace crumble::testing {
namespace {

using namespace std::chrono;

// The fixture puts time in the test's hands. Two clocks run apart: `now` is the wall clock used
// for time away and moves only when a test changes it, while frames run by the engine count the
// timer down. Here a life takes 30 minutes to come back, five are the most, and a missing one
// costs 20 coins. The lives and timer sit in `config`, which the bar and the popup share, so a
// test checks both that and the labels.
class LivesTest : public ProgressTest {
protected:
    LivesTest() {
        now = DateText::Instant(sys_days(year(2025) / 5 / 17).time_since_epoch()) + hours(9);
        // The lambda reads the member at each call, so a later `now += minutes(40)` is seen at
        // once without setting the clock again.
        DateText::SetClock([this] { return now; });
        config = GameObject::Create("Configure")->AddComponent<Configure>();
        config->maxLife = 5;
        config->lifeRecoveryHour = 0;
        config->lifeRecoveryMinute = 30;
        config->lifeRecoverySecond = 0;
        config->recoveryCostPerLife = 20;
        config->life = 0;
        config->timer = 0;
        config->exitDateTime.clear();
    }

    // The map's life bar with its two labels; it starts on the next frame.
    Life* MakeLifeBar() {
        GameObject* bar = GameObject::Create("LifeBar");
        Life* life = bar->AddComponent<Life>();
        life->lifeText = GameObject::Create("Lives", &bar->transform())->AddComponent<Text>();
        life->timerText = GameObject::Create("Timer", &bar->transform())->AddComponent<Text>();
        return life;
    }
    void Frame() { engine->Tick(1.0 / 60); }
    // What the app left in the settings store when it last went away, `awayMinutes` ago.
    void StoreLeftState(int life, float timerSeconds, double awayMinutes) {
        // These three values belong together: the timer holds the seconds left to the next life at
        // the moment the date names, so time away is measured against both.
        SettingsStore::SetInt(Configure::stringLife, life);
        SettingsStore::SetFloat(Configure::stringTimer, timerSeconds);
        // Minutes may be negative: -60 stores a date one hour after `now`, as if the clock had
        // been set back since.
        auto away = duration_cast<DateText::Ticks>(duration<double>(awayMinutes * 60));
        SettingsStore::SetString(Configure::exit_date_time, DateText::Format(now - away));
    }

    DateText::Instant now;
    Configure* config = nullptr;
};

TEST_F(LivesTest, FirstRunFillsTheBarAndStoresTheLivesAtOnce) {
    Life* bar = MakeLifeBar();
    Frame();
    // The fixture set `life` to 0 and nothing was stored, so the 5 can only come from the bar's
    // own start.
    EXPECT_EQ(config->life, 5);
    EXPECT_EQ(bar->lifeText->text, "5");
    EXPECT_EQ(bar->timerText->text, "Full");
    SettingsStore::Reload();  // what is on disk
    EXPECT_EQ(SettingsStore::GetInt(Configure::stringLife, -1), 5);
}

TEST_F(LivesTest, SpendingALifeFromFullStoresItAndShowsAFullPeriod) {
    Life* bar = MakeLifeBar();
    Frame();
    bar->ReduceLife(3);  // one life, whatever the count
    // On disk at once: a game closed mid-level (a browser tab, a crash) must not give it back.
    SettingsStore::Reload();
    EXPECT_EQ(SettingsStore::GetInt(Configure::stringLife, -1), 4);
    // The date goes out with the lives, so time away after a sudden end is counted from the moment
    // the life was spent.
    EXPECT_EQ(DateText::Parse(SettingsStore::GetString(Configure::exit_date_time)), now);
    Frame();
    EXPECT_EQ(config->life, 4);
    EXPECT_EQ(bar->lifeText->text, "4");
    EXPECT_EQ(bar->timerText->text, "30:00");
    engine->RunFor(60);
    EXPECT_EQ(bar->timerText->text, "29:00");
}

TEST_F(LivesTest, TimeAwayIsCreditedWhenTheBarStarts) {
    struct Case {
        const char* what;
        int periodMinutes, storedLife;
        float storedTimer;
        double awayMinutes;
        int wantLife;
        const char* wantTimer;
    };
    // Time away first uses up the stored timer, then whole periods. In the third case lives arrive
    // after 4, 14 and 24 minutes, so 25 minutes give three (1 + 3 = 4) and leave 9 of the next 10.
    // In the second, one arrives after 10 minutes and the other 5 come off a new period: 25:00.
    const Case cases[] = {
        {"2 missing, away 61 of 60 minutes: full", 30, 3, 20 * 60, 61, 5, "Full"},
        {"10 minutes left, away 15: one life", 30, 3, 10 * 60, 15, 4, "25:00"},
        {"4 missing, 4 minutes left, away 25", 10, 1, 4 * 60, 25, 4, "09:00"},
        {"clock set back an hour: nothing credited", 30, 3, 10 * 60, -60, 3, "10:00"},
    };
    for (const auto& c : cases) {
        config->lifeRecoveryMinute = c.periodMinutes;
        config->timer = 0;  // a fresh start of the app
        StoreLeftState(c.storedLife, c.storedTimer, c.awayMinutes);
        Life* bar = MakeLifeBar();
        Frame();
        // `config->life` still holds the previous case's result when a case begins, so this also
        // shows that the stored count replaces it.
        EXPECT_EQ(config->life, c.wantLife) << c.what;
        EXPECT_EQ(bar->timerText->text, c.wantTimer) << c.what;
        // The old bar goes, and a frame passes, before the next case makes its own, so that two
        // bars never work on the one `config`.
        GameObject::Destroy(&bar->gameObject());
        Frame();
    }
}

TEST_F(LivesTest, AnUnreadableStoredDateCountsAsNow) {
    StoreLeftState(2, 300, 0);
    // This must follow StoreLeftState, which has just written a readable date under the same key.
    SettingsStore::SetString(Configure::exit_date_time, "17/05/2025 09:00:00");
    Life* bar = MakeLifeBar();
    Frame();
    EXPECT_EQ(config->life, 2);
    // No time is credited, so the stored 300 seconds stand as they were: 05:00.
    EXPECT_EQ(bar->timerText->text, "05:00");
    EXPECT_TRUE(DateText::Parse(config->exitDateTime).has_value());
}

TEST_F(LivesTest, PauseStoresTheLivesAndResumeOnTheMapCreditsThePause) {
    Life* bar = MakeLifeBar();
    Frame();
    bar->ReduceLife(1);
    bar->ReduceLife(1);
    Frame();  // 3 lives, a fresh 30-minute period
    engine->SendApplicationPause(true);
    SettingsStore::Reload();  // the pause flushed the store to disk
    EXPECT_EQ(SettingsStore::GetInt(Configure::stringLife), 3);
    // The frame above has already taken a sixtieth of a second off the period, hence the tolerance
    // of one second.
    EXPECT_NEAR(SettingsStore::GetFloat(Configure::stringTimer), 30 * 60, 1);
    EXPECT_EQ(DateText::Parse(SettingsStore::GetString(Configure::exit_date_time)), now);

    now += minutes(40);
    engine->SendApplicationPause(false);
    // Resuming stops the countdown at first; the credit is looked for only after the next frame.
    EXPECT_FALSE(bar->runTimer);
    Frame();
    EXPECT_EQ(config->life, 4);
    // Of the 40 minutes, 30 bring one life (3 to 4) and 10 count towards the next, which leaves
    // 20:00.
    EXPECT_EQ(bar->timerText->text, "20:00");

    // Moving on five minutes tells the date stored at quit from the one stored at the pause.
    now += minutes(5);
    engine->SendApplicationQuit();
    SettingsStore::Reload();
    EXPECT_EQ(DateText::Parse(SettingsStore::GetString(Configure::exit_date_time)), now);
}

class LifePopupTest : public LivesTest {
protected:
    // Builds the popup by hand and fills in its fields before the frame runs, so they are set when
    // its first frame comes.
    LifePopup* OpenPopup() {
        GameObject* popup = GameObject::Create("LifePopup(Clone)");
        auto* p = popup->AddComponent<LifePopup>();
        p->lifeRemain = GameObject::Create("LifeRemain", &popup->transform())->AddComponent<Text>();
        // The cost has a panel of its own because the purchase test checks that the label's parent
        // is hidden; directly under the popup, that parent would be the whole popup.
        GameObject* panel = GameObject::Create("PricePanel", &popup->transform());
        p->recoveryCost = GameObject::Create("Cost", &panel->transform())->AddComponent<Text>();
        p->recoveryButton = GameObject::Create("RecoveryButton", &popup->transform());
        p->info = GameObject::Create("Info", &popup->transform())->AddComponent<Text>();
        p->info->text = "Refill every life";
        p->nextLife = GameObject::Create("NextLife", &popup->transform())->AddComponent<Text>();
        Frame();
        return p;
    }
};

TEST_F(LifePopupTest, RefillIsPricedPerMissingLifeAndNeedsTheCoins) {
    GameData* data = StartStore();
    Life* bar = MakeLifeBar();
    Frame();
    for (int i = 0; i < 3; ++i) bar->ReduceLife(1);
    Frame();
    data->SavePlayerCoin(59);
    LifePopup* popup = OpenPopup();
    EXPECT_EQ(popup->lifeRemain->text, "Life: 2/5");
    // Three lives are missing at 20 coins each.
    EXPECT_EQ(popup->recoveryCost->text, "60");

    popup->RecoveryButtonClick();  // one coin short: nothing changes
    EXPECT_EQ(data->GetPlayerCoin(), 59);
    EXPECT_EQ(config->life, 2);
    EXPECT_TRUE(popup->recoveryButton->activeSelf());

    data->SavePlayerCoin(100);
    popup->RecoveryButtonClick();
    popup->RecoveryButtonClick();  // a second tap finds nothing to buy
    EXPECT_EQ(data->GetPlayerCoin(), 40);
    // A restart loads the save again, so the 40 coins left (100 - 60) were written and not just
    // held in memory.
    EXPECT_EQ(Restart()->GetPlayerCoin(), 40);
}

// At 0 lives the popup is where the player waits: it counts down to the next life as the bar does.
TEST_F(LifePopupTest, WithoutLivesItCountsDownToTheNextOneAndHidesTheLineWhenFull) {
    StartStore();
    Life* bar = MakeLifeBar();
    Frame();
    for (int i = 0; i < 5; ++i) bar->ReduceLife(1);
    Frame();
    ASSERT_EQ(config->life, 0);
    LifePopup* popup = OpenPopup();
    Frame();
    EXPECT_TRUE(popup->nextLife->gameObject().activeSelf());
    const std::string first = popup->nextLife->text;
    EXPECT_EQ(first, "Next life in " + bar->timerText->text);
    // The length check catches a label without a real countdown: "Full" in place of mm:ss would be
    // one character shorter.
    EXPECT_EQ(first.size(), std::string("Next life in mm:ss").size()) << first;
    Run(61);
    EXPECT_NE(popup->nextLife->text, first);
    EXPECT_EQ(popup->nextLife->text, "Next life in " + bar->timerText->text);
    bar->AddLife(5);
    Frame();
    EXPECT_FALSE(popup->nextLife->gameObject().activeSelf());
}

TEST_F(LifePopupTest, PurchaseFillsTheBarAndHidesTheOffer) {
    StartStore()->SavePlayerCoin(500);
    Life* bar = MakeLifeBar();
    Frame();
    // One life has to be missing, or there would be nothing to buy.
    bar->ReduceLife(1);
    Frame();
    LifePopup* popup = OpenPopup();
    popup->RecoveryButtonClick();
    Frame();
    EXPECT_EQ(config->life, 5);
    EXPECT_EQ(bar->timerText->text, "Full");
    EXPECT_EQ(popup->lifeRemain->text, "Life: 5/5");
    EXPECT_FALSE(popup->recoveryButton->activeSelf());
    EXPECT_FALSE(popup->recoveryCost->gameObject().parentObject()->activeSelf());
    EXPECT_EQ(popup->info->text, "Your lives are full");

    LifePopup* full = OpenPopup();  // opened with full lives: no offer, and it says why
    EXPECT_EQ(full->lifeRemain->text, "Life: 5/5");
    EXPECT_FALSE(full->recoveryButton->activeSelf());
    EXPECT_EQ(full->info->text, "Your lives are full");
}

// Needs neither clock nor lives, so it runs on the plain ProgressTest. A default may be written
// only where no value is stored: a 0 is the player's choice to switch off, not a missing setting.
TEST_F(ProgressTest, SoundSwitchesStartOnButAStoredZeroStays) {
    GameObject::Create("Settings")->AddComponent<InitialSettings>();
    SettingsStore::Reload();
    EXPECT_EQ(SettingsStore::GetInt("music_on"), 1);
    EXPECT_EQ(SettingsStore::GetInt("sound_on"), 1);

    SettingsStore::SetInt("music_on", 0);
    SettingsStore::Save();
    // A second component stands for the next start of the app, now with a 0 already stored for the
    // music.
    GameObject::Create("Settings")->AddComponent<InitialSettings>();
    EXPECT_EQ(SettingsStore::GetInt("music_on"), 0);
    EXPECT_EQ(SettingsStore::GetInt("sound_on"), 1);
}

}  // namespace
}  // namespace crumble::testing
