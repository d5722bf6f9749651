// Dates as text in one fixed, culture-free form (ISO 8601 round trip, 7 fractional digits and
// the UTC offset), and the wall clock that stamps them (replaceable by tests).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace crumble::DateText {

// 100-nanosecond ticks, the resolution the text keeps.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using Instant = std::chrono::time_point<std::chrono::system_clock, Ticks>;

// "No time recorded": year 1, 1 January, 00:00:00, with no offset.
inline constexpr std::string_view kZeroDate = "0001-01-01T00:00:00.0000000";
bool IsZero(std::string_view text);

// Local time with the local offset at that moment, e.g. "2021-03-04T18:05:09.0000000+01:00".
std::string Format(Instant t);
// The same at a given offset from UTC in minutes.
std::string Format(Instant t, int offsetMinutes);
// Reads "YYYY-MM-DDTHH:MM:SS[.f{1,7}][Z|±HH:MM]"; a text without an offset is local time.
// None for anything else (including out-of-range fields and times outside years 1 to 9999 UTC).
std::optional<Instant> Parse(std::string_view text);

// The wall clock. Tests set their own; an empty function restores the system clock.
Instant Now();
void SetClock(std::function<Instant()> clock);
// Now() as text.
std::string NowText();

}  // namespace crumble::DateText
