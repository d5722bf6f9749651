// Life timer arithmetic: lives owed for time away are never lost, and a clock set back credits nothing.
#include "progress/LifeTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace crumble::LifeTimer {

double Period(int hours, int minutes, int seconds) {
    double p = hours * 3600.0 + minutes * 60.0 + seconds;
    return p > 0 ? p : 1.0;
}

void Advance(int& life, int maxLife, float& timer, double d, double period) {
    if (period <= 0) period = 1.0;
    if (!(d > 0)) d = 0;  // also NaN
    double t = timer;
    // An idle timer with lives missing starts its period at the start of the credited span, so
    // the first missing life is not counted as already due.
    if (t <= 0) t = period;
    if (t > d) {
        timer = static_cast<float>(t - d);
        return;
    }
    const double past = d - t;  // time since the current period ran out
    const double due = 1 + std::floor(past / period);
    if (life < maxLife) life = static_cast<int>(std::min<double>(maxLife, life + due));
    timer = life >= maxLife ? 0.0f : static_cast<float>(period - std::fmod(past, period));
}

bool RefillsAll(int life, int maxLife, double away, double period) { return away > period * (maxLife - life); }

std::string Countdown(float timer, bool withHours) {
    // A hair of float error above a whole second must not add a second.
    const double held = std::isnan(timer) ? 0.0 : std::clamp(static_cast<double>(timer), 0.0, double{kLongestTimer});
    long total = std::max(0L, static_cast<long>(std::ceil(held - 1e-3)));
    long h = total / 3600, m = (total % 3600) / 60, s = total % 60;
    char buf[32];
    if (withHours)
        std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", h, m, s);
    else
        std::snprintf(buf, sizeof buf, "%02ld:%02ld", total / 60, s);
    return buf;
}

}  // namespace crumble::LifeTimer
