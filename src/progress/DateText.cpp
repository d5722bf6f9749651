// Round-trip date texts on std::chrono's civil calendar; local offsets from the C library.
#include "progress/DateText.h"

#include <time.h>

#include <cstdio>

namespace crumble::DateText {
namespace {
using namespace std::chrono;

// Turns moments into fixed-width local texts and reads them back. Format shifts the UTC tick count
// by the offset and splits it into calendar and clock fields; Parse checks the fields by position,
// rebuilds the wall time and subtracts the offset to return to UTC. Now asks clockOverride first,
// so a replaced clock also reaches NowText.
std::function<Instant()> clockOverride;

// The local offset from UTC, in minutes, at moment `t` (0 where the C library cannot say).
int LocalOffsetMinutes(Instant t) {
    // floor rounds down, so half a second before 1970 becomes second -1; a plain cast would round
    // it up to 0.
    time_t secs = static_cast<time_t>(floor<seconds>(t).time_since_epoch().count());
    tm local{};
    if (!localtime_r(&secs, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff / 60);
}

// Checks the bounds before reading, so Parse may call it before it knows the length.
bool Digits(std::string_view s, std::size_t at, std::size_t count, int& out) {
    if (at + count > s.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}
}  // namespace

// Compares the exact text: the same moment written with an offset or a Z does not count as zero.
bool IsZero(std::string_view text) { return text == kZeroDate; }

std::string Format(Instant t) { return Format(t, LocalOffsetMinutes(t)); }

std::string Format(Instant t, int offsetMinutes) {
    const Instant local = t + minutes(offsetMinutes);
    const auto day = floor<days>(local);
    const year_month_day ymd{sys_days(day.time_since_epoch())};
    // Counting from the floored day keeps the remainder between 0 and 24 hours, before 1970 too,
    // so no field turns negative.
    Ticks rest = local - day;
    const auto h = duration_cast<hours>(rest);
    rest -= h;
    const auto m = duration_cast<minutes>(rest);
    rest -= m;
    const auto s = duration_cast<seconds>(rest);
    rest -= s;
    // The sign is printed separately: -90 becomes 90 and prints as -01:30.
    const int off = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%07lld%c%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(h.count()),
                  static_cast<int>(m.count()), static_cast<int>(s.count()), static_cast<long long>(rest.count()),
                  offsetMinutes < 0 ? '-' : '+', off / 60, off % 60);
    return buf;
}

namespace {
// Years 1 to 9999 in UTC, the range every reader of these texts holds: an offset may not carry a
// time past either end (it would format to a year of five digits or year 0).
std::optional<Instant> WithinYears(Instant t) {
    static const Instant first = Instant(sys_days(year_month_day{year(1), January, day(1)}).time_since_epoch());
    static const Instant end = Instant(sys_days(year_month_day{year(10000), January, day(1)}).time_since_epoch());
    if (t < first || t >= end) return std::nullopt;
    return t;
}
}  // namespace

std::optional<Instant> Parse(std::string_view s) {
    int Y, Mo, D, h, mi, sec;
    if (!Digits(s, 0, 4, Y) || s.size() < 19 || s[4] != '-' || !Digits(s, 5, 2, Mo) || s[7] != '-' ||
        !Digits(s, 8, 2, D) || s[10] != 'T' || !Digits(s, 11, 2, h) || s[13] != ':' || !Digits(s, 14, 2, mi) ||
        s[16] != ':' || !Digits(s, 17, 2, sec))
        return std::nullopt;
    if (Y < 1 || h > 23 || mi > 59 || sec > 59) return std::nullopt;
    const year_month_day ymd{year(Y), month(static_cast<unsigned>(Mo)), day(static_cast<unsigned>(D))};
    // Rejects month 13 or 2021-02-29, which the digit checks let through.
    if (!ymd.ok()) return std::nullopt;
    std::size_t pos = 19;
    std::int64_t fraction = 0;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        int count = 0;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && count < 7) {
            fraction = fraction * 10 + (s[pos++] - '0');
            ++count;
        }
        if (count == 0) return std::nullopt;
        // Scales to seven digits: ".5" reads 5, then six multiplications give 5,000,000 ticks,
        // half a second.
        for (int i = count; i < 7; ++i) fraction *= 10;
    }
    const Instant wall =
        Instant(sys_days(ymd).time_since_epoch()) + hours(h) + minutes(mi) + seconds(sec) + Ticks(fraction);
    if (pos == s.size()) return WithinYears(wall - minutes(LocalOffsetMinutes(wall)));  // local time
    // With Z the wall time is already UTC, and a four-digit year from 1 up is within range.
    if (s[pos] == 'Z' && pos + 1 == s.size()) return wall;
    int oh, om;
    if ((s[pos] != '+' && s[pos] != '-') || pos + 6 != s.size() || !Digits(s, pos + 1, 2, oh) || s[pos + 3] != ':' ||
        !Digits(s, pos + 4, 2, om) || oh > 14 || om > 59)
        return std::nullopt;
    const int offset = (oh * 60 + om) * (s[pos] == '-' ? -1 : 1);
    // The offset is subtracted: 10:00 at -05:30 has offset -330 and becomes 15:30 UTC.
    return WithinYears(wall - minutes(offset));
}

Instant Now() {
    if (clockOverride) return clockOverride();
    return time_point_cast<Ticks>(system_clock::now());
}

void SetClock(std::function<Instant()> clock) { clockOverride = std::move(clock); }

std::string NowText() { return Format(Now()); }

}  // namespace crumble::DateText
