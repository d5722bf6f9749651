// Date texts: the fixed round-trip form, offsets, the zero date, and texts that do not parse.
#include <gtest/gtest.h>

#include "progress/DateText.h"

namespace crumble::testing {
namespace {

using DateText::Instant;
using DateText::Ticks;
using namespace std::chrono;

// Checks the conversion between instants and date texts in both directions, with the UTC instant
// as the common value. Expected instants are built from calendar parts, so a fault in parsing
// cannot hide behind the same fault in formatting. The last test swaps the clock that the whole
// process shares and has to put the real one back.
Instant At(int y, unsigned mo, unsigned d, int h, int mi, int s, std::int64_t ticks = 0) {
    return Instant(sys_days(year(y) / mo / d).time_since_epoch()) + hours(h) + minutes(mi) + seconds(s) + Ticks(ticks);
}

TEST(DateText, FormatsWithSevenDigitsAndOffsetAndReadsBack) {
    const Instant t = At(2021, 3, 4, 17, 5, 9, 1234567);
    // The offset is in minutes and changes only how the same instant is written: 17:05 UTC at 60
    // reads 18:05, at -330 it reads 11:35.
    EXPECT_EQ(DateText::Format(t, 60), "2021-03-04T18:05:09.1234567+01:00");
    EXPECT_EQ(DateText::Format(t, -330), "2021-03-04T11:35:09.1234567-05:30");
    EXPECT_EQ(DateText::Format(t, 0), "2021-03-04T17:05:09.1234567+00:00");
    for (int offset : {60, -330, 0, 14 * 60}) EXPECT_EQ(DateText::Parse(DateText::Format(t, offset)), t) << offset;
    // Local time (whatever the zone of the machine) round-trips too.
    EXPECT_EQ(DateText::Parse(DateText::Format(t)), t);
    EXPECT_EQ(DateText::Parse("2021-03-04T17:05:09Z"), At(2021, 3, 4, 17, 5, 9));
    // A short fraction is scaled to seven digits: .5 is half a second, 5000000 ticks, not 5.
    EXPECT_EQ(DateText::Parse("2021-03-04T18:05:09.5+01:00"), At(2021, 3, 4, 17, 5, 9, 5000000));
}

TEST(DateText, ZeroDateIsRecognisedAndParses) {
    EXPECT_TRUE(DateText::IsZero("0001-01-01T00:00:00.0000000"));
    EXPECT_FALSE(DateText::IsZero(DateText::Format(At(2024, 1, 1, 0, 0, 0), 0)));
    EXPECT_TRUE(DateText::Parse(DateText::kZeroDate).has_value());
}

TEST(DateText, RejectsTextsThatAreNoRoundTripDate) {
    // The range is checked on the UTC result, not on the written year: 9999-12-31T20:00:00-04:00
    // is midnight at the start of year 10000.
    for (const char* text :
         {"", "yesterday", "3/4/2021 6:05:09 PM", "2021-02-30T00:00:00.0000000Z", "2021-03-04 18:05:09Z",
          "2021-03-04T24:00:00Z", "2021-03-04T18:05:09.Z", "2021-03-04T18:05:09+0100", "2021-03-04T18:05:09+01:00junk",
          "0000-01-01T00:00:00Z",
          // Past year 9999 or before year 1 once the offset is applied.
          "9999-12-31T23:59:59.9999999-14:00", "9999-12-31T20:00:00-04:00", "0001-01-01T00:00:00+01:00"})
        EXPECT_FALSE(DateText::Parse(text).has_value()) << text;
}

TEST(DateText, TheLastAndFirstMomentsReadBack) {
    for (const char* text : {"9999-12-31T23:59:59.9999999Z", "0001-01-01T00:00:00Z", "9999-12-31T23:59:59+00:00"}) {
        auto t = DateText::Parse(text);
        ASSERT_TRUE(t.has_value()) << text;
        // Offset 0 keeps the written year within four digits. At these two ends another offset
        // could push it out of range.
        EXPECT_EQ(DateText::Parse(DateText::Format(*t, 0)), t) << text;
    }
}

TEST(DateText, ClockCanBeSetByTests) {
    const Instant fixed = At(2030, 6, 1, 12, 0, 0);
    DateText::SetClock([&] { return fixed; });
    EXPECT_EQ(DateText::Now(), fixed);
    EXPECT_EQ(DateText::Parse(DateText::NowText()), fixed);
    // An empty function brings back the real clock. Without this the captured local would dangle
    // and later tests would read a dead clock.
    DateText::SetClock({});
    EXPECT_GT(DateText::Now(), At(2024, 1, 1, 0, 0, 0));
}

}  // namespace
}  // namespace crumble::testing
