// The settings-store keys kept outside the save file, with what a read returns when a key is missing.
#pragma once

#include <string>

namespace crumble::SettingsKeys {
// int, read default 0; 1 once the first start has run (InitialSettings), then the switches.
inline const std::string music_on = "music_on";
inline const std::string sound_on = "sound_on";
// "string_life" (int, default Configure.maxLife), "string_timer" (float, default 0) and
// "string_exit_date_time" (string, default the zero date) are Configure's stringLife,
// stringTimer and exit_date_time.
// int, default 0: the last daily reward claimed (1-based day).
inline const std::string LastReward = "LastReward";
// string, default empty: the daily rewards' clock at the claim, as a round-trip date text.
inline const std::string LastRewardTime = "LastRewardTime";
// string, default the current time's ticks: the last free spin as decimal 100-ns ticks since year 1.
inline const std::string LastFreeTurnTimeTicks = "LastFreeTurnTimeTicks";
}  // namespace crumble::SettingsKeys
