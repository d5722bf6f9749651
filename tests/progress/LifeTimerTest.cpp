// Life timer arithmetic: lives owed for time away, periods, the clock set back, and the countdown text.
#include <gtest/gtest.h>

#include <cmath>

#include "progress/LifeTimer.h"

namespace crumble::testing {
namespace {

// Exercises the timer arithmetic on plain numbers, with no engine, clock or store. Advance changes
// the life count and the timer in place, the timer being the seconds left until the next life and
// the period the length of a full wait. The other helpers decide on a complete refill, turn hours,
// minutes and seconds into a period, and write the countdown.
TEST(LifeTimer, CreditsTimeAway) {
    constexpr double kMin = 60;
    struct Case {
        const char* what;
        int life, maxLife;
        float timer;
        double period, away;
        int wantLife;
        float wantTimer;
    };
    // The timer is used up first, then whole periods, and the rest shortens the new timer. With 4
    // minutes left, a 10-minute period and 25 away, 4 give one life, 20 of the remaining 21 give
    // two more, and the last minute leaves 9.
    const Case cases[] = {
        {"frame time starts a fresh period", 4, 5, 0, 30 * kMin, 0, 4, 30 * kMin},
        {"part of the timer", 3, 5, 10 * kMin, 30 * kMin, 4 * kMin, 3, 6 * kMin},
        {"10 left, away 15: one life, 25 left", 3, 5, 10 * kMin, 30 * kMin, 15 * kMin, 4, 25 * kMin},
        {"4 left, away 25, 10-minute period: three lives, 9 left", 1, 5, 4 * kMin, 10 * kMin, 25 * kMin, 4, 9 * kMin},
        {"away exactly the timer: one life, a full period", 3, 5, 10 * kMin, 30 * kMin, 10 * kMin, 4, 30 * kMin},
        {"more due than missing: full, timer 0", 3, 5, 10 * kMin, 30 * kMin, 300 * kMin, 5, 0},
        {"clock set back: nothing credited, timer kept", 3, 5, 10 * kMin, 30 * kMin, -60 * kMin, 3, 10 * kMin},
        {"idle timer: the period starts with the absence", 2, 5, 0, 10 * kMin, 25 * kMin, 4, 5 * kMin},
        {"period 0 counts as one second", 0, 5, 0, 0, 3, 3, 1},
    };
    for (const auto& c : cases) {
        int life = c.life;
        float timer = c.timer;
        LifeTimer::Advance(life, c.maxLife, timer, c.away, c.period);
        EXPECT_EQ(life, c.wantLife) << c.what;
        EXPECT_NEAR(timer, c.wantTimer, 1e-3) << c.what;
    }
}

TEST(LifeTimer, FramesAddUpToTheSameAsOneStep) {
    // A minute and a half of 1/60 s frames on a 60 s period: one life and 30 s left.
    int life = 2;
    // The timer is a float, so 5400 small subtractions gather rounding error, hence the wider
    // tolerance below.
    float timer = 60;
    for (int i = 0; i < 90 * 60; ++i) LifeTimer::Advance(life, 5, timer, 1.0 / 60, 60);
    EXPECT_EQ(life, 3);
    EXPECT_NEAR(timer, 30, 0.05);
}

TEST(LifeTimer, RefillsAllOnlyWhenAwayLongerThanEveryMissingPeriod) {
    // Two missing lives at 30 minutes each make 60 minutes. The comparison is strict, so exactly
    // 60 does not refill.
    EXPECT_TRUE(LifeTimer::RefillsAll(3, 5, 61 * 60, 30 * 60));
    EXPECT_FALSE(LifeTimer::RefillsAll(3, 5, 60 * 60, 30 * 60));
    EXPECT_EQ(LifeTimer::Period(0, 0, 0), 1.0);
    EXPECT_EQ(LifeTimer::Period(1, 2, 3), 3723.0);
}

TEST(LifeTimer, CountdownText) {
    // Part seconds round up, so 0.4 still shows 00:01 and 00:00 means the wait is over. Without
    // the hours field the minutes run past 59: 5400 seconds read 90:00.
    const std::tuple<float, bool, const char*> cases[] = {
        {1800, false, "30:00"},
        {1799.98f, false, "30:00"},
        {1500, false, "25:00"},
        {540, false, "09:00"},
        {0.4f, false, "00:01"},
        {0, false, "00:00"},
        {59.5f, false, "01:00"},
        {3723, true, "01:02:03"},
        {1800, true, "00:30:00"},
        {5400, false, "90:00"},
        // A damaged store: held to the longest timer or to 0, never an undefined cast.
        {3e38f, true, "8784:00:00"},
        {-1e30f, false, "00:00"},
        {NAN, false, "00:00"},
        {INFINITY, true, "8784:00:00"},
    };
    for (auto [timer, hours, want] : cases) EXPECT_EQ(LifeTimer::Countdown(timer, hours), want) << timer;
}

}  // namespace
}  // namespace crumble::testing
