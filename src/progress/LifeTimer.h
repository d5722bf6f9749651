// The arithmetic of lives refilling on a timer, apart from any widget.
#pragma once

#include <string>

namespace crumble::LifeTimer {

// No recovery period is this long; a stored timer beyond it (or not a number) is damage.
constexpr float kLongestTimer = 366.0f * 24 * 3600;

// A recovery period in seconds from its parts; 0 or less counts as 1 s.
double Period(int hours, int minutes, int seconds);

// Advances the life timer by `d` seconds of a period of `period` seconds: an idle timer (0)
// starts a fresh period; once `d` reaches the timer, 1 + ⌊(d − timer) /
// period⌋ lives fall due (capped at `maxLife`) and the timer is what is left of the current
// period. Time below 0 (a clock set back) counts as 0. When the lives are full the timer is 0.
void Advance(int& life, int maxLife, float& timer, double d, double period);

// Seconds of `away` that refill every missing life, in which case the caller fills up.
bool RefillsAll(int life, int maxLife, double away, double period);

// The countdown as shown: "mm:ss", or "hh:mm:ss" when the period has hours. Whole seconds are
// rounded up, so a fresh period reads as its full length and "00:00" is never shown while a
// life is still owed. Timers outside 0 to kLongestTimer read as their nearest end.
std::string Countdown(float timer, bool withHours);

}  // namespace crumble::LifeTimer
