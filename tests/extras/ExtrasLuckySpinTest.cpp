// Lucky spin: free and paid spins, one spin at a time, awards by the resting angle, the free-spin clock.
#include <map>
#include <set>

#include "ExtrasFixture.h"
#include "menus/LuckySpin.h"
#include "platform/Random.h"
#include "progress/SettingsKeys.h"

namespace crumble::testing {
namespace {

using std::chrono::hours;

// The popup field holds the wheel opened last, so the Shown and TextOf checks below read the
// newest popup even when a test opens a second one.
class SpinTest : public ExtrasTest {
protected:
    // Runs a few frames after opening so the popup's labels and buttons are up to date before the
    // first check. A failed open is reported with EXPECT, because ASSERT cannot be used in a
    // function that returns a value.
    FortuneWheelManager* OpenWheel() {
        popup = Open("Popups/LuckySpinPopup");
        EXPECT_TRUE(popup);
        Run(0.05);
        return popup ? popup->GetComponent<FortuneWheelManager>() : nullptr;
    }
    // Sums all eight stocks, so a booster prize shows as a rise of two whichever stock received
    // it.
    int Boosters() const {
        return data->singleBreaker + data->rowBreaker + data->columnBreaker + data->rainbowBreaker + data->ovenBreaker +
               data->beginFiveMoves + data->beginRainbow + data->beginBombBreaker;
    }
    GameObject* popup = nullptr;
};

TEST_F(SpinTest, FirstOpeningOffersAFreeSpinThenTheTwelveHourClock) {
    auto* wheel = OpenWheel();
    EXPECT_TRUE(wheel->isFreeTurnAvailable());
    EXPECT_EQ(TextOf(popup, "NextTurn/Timer"), "  Ready!");
    EXPECT_TRUE(Shown(popup, "FreeSpin"));
    EXPECT_FALSE(Shown(popup, "PaidSpin"));

    // The free turn is stamped at the press, not when the wheel comes to rest; the setting is
    // compared before any frame runs.
    wheel->TurnWheelButtonClick();
    EXPECT_EQ(SettingsStore::GetString(SettingsKeys::LastFreeTurnTimeTicks),
              std::to_string(FortuneWheelManager::ToStoredTicks(now)));
    Run(0.05);
    EXPECT_EQ(TextOf(popup, "NextTurn/Timer"), "  12:00:00");
    EXPECT_FALSE(Shown(popup, "FreeSpin"));
    now += hours(12);
    Run(0.05);
    EXPECT_EQ(TextOf(popup, "NextTurn/Timer"), "  Ready!");

    // A clock set back a full day reads as a longer wait, never as due.
    SettingsStore::SetString(SettingsKeys::LastFreeTurnTimeTicks,
                             std::to_string(FortuneWheelManager::ToStoredTicks(now + hours(12))));
    // The stamp lies 12 hours ahead and the wait adds another 12, so the label counts down from 24
    // hours.
    auto* again = OpenWheel();
    EXPECT_FALSE(again->isFreeTurnAvailable());
    EXPECT_EQ(TextOf(popup, "NextTurn/Timer"), "  24:00:00");
}

TEST_F(SpinTest, StoredTicksCountFromYearOne) {
    // 2021-01-01T00:00:00Z.
    auto t = DateText::Instant(std::chrono::seconds(1609459200));
    // A tick is 100 ns. The 1609459200 s since 1970 give 16094592000000000 ticks, and the years
    // from 1 to 1970 add 621355968000000000.
    EXPECT_EQ(FortuneWheelManager::ToStoredTicks(t), 637450560000000000LL);
    EXPECT_EQ(FortuneWheelManager::FromStoredTicks(637450560000000000LL), t);
}

TEST_F(SpinTest, StoredTicksOutsideYearsOneTo9999CountAsNow) {
    // Out-of-range numbers must not overflow the date arithmetic, and trailing letters must reject
    // the whole text: reading "12abc" as 12 ticks would put the last turn in year one and make a
    // spin due at once.
    for (const char* stored : {"-9223372036854775808", "9223372036854775807", "-1", "12abc", ""}) {
        SettingsStore::SetString(SettingsKeys::LastFreeTurnTimeTicks, stored);
        EXPECT_EQ(OpenWheel()->nextFreeTurnTime(), now + hours(12)) << stored;
    }
}

TEST_F(SpinTest, NoSpinWhileOneTurnsAndAwardsAddToTheLiveBalance) {
    data->SavePlayerCoin(100);
    // Fixes where the wheel stops, so a failure repeats; the checks below still accept any sector.
    Random::Seed(7);
    auto* wheel = OpenWheel();
    wheel->TurnWheelButtonClick();  // free
    ASSERT_TRUE(wheel->isStarted());
    // One second in, the wheel is still turning, so all three ways of starting a spin must be
    // refused. The 3.2 s further down take it past its end.
    Run(1.0);
    wheel->TurnWheelButtonClick();
    wheel->TurnWheelForCoins();
    wheel->TurnWheelForFree();
    EXPECT_EQ(data->playerCoin, 100) << "nothing is charged while the wheel turns";
    // Raises the balance to 140 in mid-spin. An award added to the balance remembered from the
    // start would lose these 40: the 30-coin sector must give 170, not 130.
    data->SavePlayerCoin(data->playerCoin + 40);  // a reward paid elsewhere meanwhile
    int stockBefore = Boosters();
    Run(3.2);
    ASSERT_FALSE(wheel->isStarted());

    // The resting angle names the sector; its award joins the balance as it now stands.
    const std::map<int, int> coinsAt = {{0, 30}, {-270, 10}, {-180, 20}, {-90, 5}};
    int angle = static_cast<int>(wheel->startAngle());
    // The twelve sectors are 30 degrees apart and the wheel rests at zero or a negative angle, so
    // any other value means it stopped between sectors.
    ASSERT_TRUE(angle <= 0 && angle >= -330 && angle % 30 == 0) << angle;
    if (auto it = coinsAt.find(angle); it != coinsAt.end()) {
        EXPECT_EQ(data->playerCoin, 140 + it->second);
        EXPECT_EQ(TextOf(popup, "Prize/Amount"), "+" + std::to_string(it->second) + " coins");
    } else {
        EXPECT_EQ(data->playerCoin, 140);
        EXPECT_EQ(Boosters(), stockBefore + 2);
    }
    // The win is a prize moment over the wheel, not a small number beside it; Collect puts it away.
    EXPECT_TRUE(Shown(popup, "Prize"));
    EXPECT_FALSE(Shown(popup, "Delta"));
    // The stored coins were checked as soon as the wheel stopped; the label is only required to
    // match after this further wait.
    Run(0.6);
    EXPECT_EQ(TextOf(popup, "Balance/Amount"), std::to_string(data->playerCoin));
    popup->GetComponent<FortuneWheelManager>()->ClosePrize();
    EXPECT_FALSE(Shown(popup, "Prize"));
}

TEST_F(SpinTest, EverySectorPaysWhatTheTableSays) {
    // Reward per resting angle: coins, or which stock gains two.
    struct Case {
        int angle;
        int coins;
        // Null marks a sector that pays coins. Otherwise it picks the field to compare, so one
        // loop can check every kind of prize.
        int GameData::*stock;
        const char* prize;
    } cases[] = {{0, 30, nullptr, "+30 coins"},
                 {-330, 0, &GameData::singleBreaker, "+2 Single breaker"},
                 {-300, 0, &GameData::rowBreaker, "+2 Row breaker"},
                 {-270, 10, nullptr, "+10 coins"},
                 {-240, 0, &GameData::columnBreaker, "+2 Column breaker"},
                 {-210, 0, &GameData::rainbowBreaker, "+2 Rainbow breaker"},
                 {-180, 20, nullptr, "+20 coins"},
                 {-150, 0, &GameData::ovenBreaker, "+2 Oven"},
                 {-120, 0, &GameData::beginFiveMoves, "+2 Five more moves"},
                 {-90, 5, nullptr, "+5 coins"},
                 {-60, 0, &GameData::beginRainbow, "+2 Rainbow cookie"},
                 {-30, 0, &GameData::beginBombBreaker, "+2 Bomb breaker"}};
    std::set<int> seen;
    SettingsStore::SetString(SettingsKeys::LastFreeTurnTimeTicks, "0");  // long ago: free spins due
    auto* wheel = OpenWheel();
    // Tries seeds until all twelve angles have come up, with a cap so that an unreachable sector
    // fails the final count instead of looping forever.
    for (std::uint64_t seed = 1; seed < 400 && seen.size() < 12; ++seed) {
        Random::Seed(seed);
        int coins = data->playerCoin;
        std::vector<int> stock;
        // Prizes pile up from spin to spin, so each spin is judged against a snapshot taken just
        // before it. The entries keep the order of the cases, which lets the check share one
        // index.
        for (const auto& c : cases) stock.push_back(c.stock ? data->*c.stock : 0);
        // Each free spin stamps its own time and starts the twelve-hour wait, so the old stamp is
        // put back before every spin.
        SettingsStore::SetString(SettingsKeys::LastFreeTurnTimeTicks, "0");
        wheel->TurnWheelForFree();
        Run(4.1);
        int angle = static_cast<int>(wheel->startAngle());
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            if (cases[i].angle != angle) continue;
            seen.insert(angle);
            EXPECT_EQ(data->playerCoin, coins + cases[i].coins) << angle;
            EXPECT_EQ(TextOf(popup, "Prize/Amount"), cases[i].prize) << angle;
            if (cases[i].stock) {
                EXPECT_EQ(data->*cases[i].stock, stock[i] + 2) << angle;
            }
        }
        // Spinning on from the last resting angle.
        wheel = popup->GetComponent<FortuneWheelManager>();
    }
    EXPECT_EQ(seen.size(), 12u);
}

TEST_F(SpinTest, PaidSpinNeedsTheCostAndChargesOnce) {
    // A free turn taken just now rules out the free spin, which leaves the paid one as the only
    // choice for the button.
    SettingsStore::SetString(SettingsKeys::LastFreeTurnTimeTicks,
                             std::to_string(FortuneWheelManager::ToStoredTicks(now)));
    // One coin short of the cost of 25.
    data->SavePlayerCoin(24);
    auto* wheel = OpenWheel();
    EXPECT_FALSE(Shown(popup, "PaidSpin"));
    EXPECT_FALSE(Shown(popup, "FreeSpin"));
    wheel->TurnWheelButtonClick();
    EXPECT_FALSE(wheel->isStarted());
    EXPECT_EQ(data->playerCoin, 24);

    data->SavePlayerCoin(25);
    auto* rich = OpenWheel();
    EXPECT_TRUE(Shown(popup, "PaidSpin"));
    rich->TurnWheelButtonClick();
    rich->TurnWheelButtonClick();
    // The cost is taken at the press: 25 - 25 leaves 0 before any frame has run.
    EXPECT_EQ(data->playerCoin, 0);
    EXPECT_EQ(TextOf(popup, "Delta"), "-25");
    Run(0.05);
    EXPECT_FALSE(Shown(popup, "PaidSpin"));
}

}  // namespace
}  // namespace crumble::testing
