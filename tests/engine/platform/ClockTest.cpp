/*
 * Checks date-time values and the process-wide clock that hands them out. The DateTime tests use
 * constants only and cover text in both directions, refused input, arithmetic and ordering. The
 * Clock tests change static state that outlives a single test, so those that fix the time also
 * return to the system clock, directly or through an engine reset.
 */
#include "engine/platform/Clock.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>

using engine::Clock;
using engine::DateTime;

TEST(DateTime, TheMinimumIsYearOneAndItsTextIsZeroPadded)
{
    const DateTime minimum;
    EXPECT_EQ(minimum, DateTime::MinValue());
    EXPECT_EQ(minimum.ToString(), "0001-01-01 00:00:00");
    EXPECT_EQ(minimum.year(), 1);
    EXPECT_EQ(minimum.month(), 1);
    EXPECT_EQ(minimum.day(), 1);
    EXPECT_EQ(DateTime::MaxValue().ToString(), "9999-12-31 23:59:59");
}

// One row drives both directions: the numbers must print as the text, and the text must parse back
// to the same numbers.
struct TextCase
{
    int year, month, day, hour, minute, second;
    const char* text;
};

class DateTimeTextTest : public testing::TestWithParam<TextCase>
{
};

TEST_P(DateTimeTextTest, WritesAndParsesThePattern)
{
    const TextCase& c = GetParam();
    const DateTime value(c.year, c.month, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(value.ToString(), c.text);
    const auto parsed = DateTime::Parse(c.text);
    // Stops here on a failed parse, since the lines below dereference the optional.
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, value);
    EXPECT_EQ(parsed->year(), c.year);
    EXPECT_EQ(parsed->month(), c.month);
    EXPECT_EQ(parsed->day(), c.day);
    EXPECT_EQ(parsed->hour(), c.hour);
    EXPECT_EQ(parsed->minute(), c.minute);
    EXPECT_EQ(parsed->second(), c.second);
}

// The rows sit on calendar edges: the last second of a year, the leap day of 2024, the day after
// the leap day of 2000 (a century year divisible by 400), and the highest value the type holds.
INSTANTIATE_TEST_SUITE_P(Cases, DateTimeTextTest,
                         testing::Values(TextCase{2025, 6, 14, 9, 30, 15, "2025-06-14 09:30:15"},
                                         TextCase{1999, 12, 31, 23, 59, 59, "1999-12-31 23:59:59"},
                                         TextCase{2024, 2, 29, 12, 0, 0, "2024-02-29 12:00:00"},
                                         TextCase{2000, 3, 1, 0, 0, 0, "2000-03-01 00:00:00"},
                                         TextCase{1600, 1, 1, 0, 0, 1, "1600-01-01 00:00:01"},
                                         TextCase{9999, 12, 31, 23, 59, 59, "9999-12-31 23:59:59"}));

class DateTimeRejectTest : public testing::TestWithParam<const char*>
{
};

TEST_P(DateTimeRejectTest, ParseRefusesTextOutsideThePattern)
{
    EXPECT_FALSE(DateTime::Parse(GetParam()).has_value());
}

// The rows break the shape (missing time, "T", one-digit month, outer spaces, other field order),
// the calendar (month 13, 29 February 2025, 31 April) or a range (hour 24, minute 60, second 60,
// year 0). "+9" and "1x" are there because a lenient number reader would take them as 9 and 1.
INSTANTIATE_TEST_SUITE_P(Cases, DateTimeRejectTest,
                         testing::Values("", "2025-06-14", "2025-06-14T09:30:15", "2025-6-14 09:30:15",
                                         "2025-06-14 09:30:15 ", " 2025-06-14 09:30:15",
                                         "14/06/2025 09:30:15", "2025-13-01 00:00:00", "2025-02-29 00:00:00",
                                         "2025-04-31 00:00:00", "2025-06-14 24:00:00", "2025-06-14 09:60:00",
                                         "2025-06-14 09:30:60", "0000-01-01 00:00:00", "2025-06-14 +9:30:15",
                                         "2025-06-14 09:30:1x"));

TEST(DateTime, FromPartsRefusesOutOfRangeParts)
{
    EXPECT_FALSE(DateTime::FromParts(2023, 2, 29).has_value());
    EXPECT_FALSE(DateTime::FromParts(10000, 1, 1).has_value());
    // The seventh part is microseconds, so 999999 is the highest valid value and 1000000 the first
    // one refused.
    EXPECT_FALSE(DateTime::FromParts(2023, 1, 1, 0, 0, 0, 1000000).has_value());
    EXPECT_TRUE(DateTime::FromParts(2000, 2, 29).has_value());
}

TEST(DateTime, ArithmeticCrossesMonthsYearsAndLeapDays)
{
    // 2024 is a leap year: one day on is 29 February and two days on is 1 March. Going back 365
    // days does not cross a 29 February, so it lands on the same day of 2023.
    const DateTime start(2024, 2, 28, 23, 0, 0);
    EXPECT_EQ(start.AddDays(1).ToString(), "2024-02-29 23:00:00");
    EXPECT_EQ(start.AddDays(2).ToString(), "2024-03-01 23:00:00");
    EXPECT_EQ(start.AddDays(-365).ToString(), "2023-02-28 23:00:00");
    EXPECT_EQ(start.AddSeconds(3600).ToString(), "2024-02-29 00:00:00");
    EXPECT_EQ(DateTime(2024, 12, 31, 23, 59, 59).AddSeconds(1).ToString(), "2025-01-01 00:00:00");
    EXPECT_DOUBLE_EQ(start.AddSeconds(90.5).SecondsSince(start), 90.5);
    EXPECT_EQ(DateTime(2025, 6, 14, 9, 30, 15, 5).date(), DateTime(2025, 6, 14));
    // Results beyond either end stop at that end instead of wrapping or failing.
    EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().AddSeconds(10), DateTime::MaxValue());
}

TEST(DateTime, ComparesInTimeOrderAndDropsFractionsInText)
{
    // The two values differ only in microseconds, 100 against 900, which ordering and equality
    // must see although the text does not show them.
    const DateTime early(2025, 6, 14, 9, 30, 15, 100);
    const DateTime late(2025, 6, 14, 9, 30, 15, 900);
    EXPECT_LT(early, late);
    EXPECT_NE(early, late);
    EXPECT_EQ(late.microsecond(), 900);
    EXPECT_EQ(early.ToString(), late.ToString());
    // An empty optional is unequal to a value, so this also fails if parsing fails. The 900
    // microseconds are lost on the way through text.
    EXPECT_EQ(DateTime::Parse(late.ToString()), DateTime(2025, 6, 14, 9, 30, 15));
}

TEST(Clock, AFixedTimeHoldsUntilTheSystemClockIsBack)
{
    const DateTime fixed(2025, 6, 14, 9, 30, 15, 250000);
    Clock::SetFixedNow(fixed);
    EXPECT_TRUE(Clock::isFixed());
    EXPECT_EQ(Clock::Now(), fixed);
    // Today is the fixed day at midnight, with the time and the 250000 microseconds removed.
    EXPECT_EQ(Clock::Today(), DateTime(2025, 6, 14));
    // Without this the fixed time would carry over into later tests of the same process.
    Clock::UseSystemClock();
    EXPECT_FALSE(Clock::isFixed());
}

TEST(Clock, AnEngineResetReturnsToTheSystemClock)
{
    Clock::SetFixedNow(DateTime(2001, 1, 1));
    engine::Engine::Reset();
    EXPECT_FALSE(Clock::isFixed());
}

TEST(Clock, TheSystemClockIsLocalTime)
{
    Clock::UseSystemClock();
    // The clock is read between two calls of the C library's time, which gives a lower and an
    // upper bound without assuming how fast the test runs.
    const std::time_t before = std::time(nullptr);
    const DateTime now = Clock::Now();
    const std::time_t after = std::time(nullptr);
    std::tm low{};
    std::tm high{};
    localtime_r(&before, &low);
    localtime_r(&after, &high);
    // tm counts years from 1900 and months from 0. Its seconds may reach 60 for a leap second, so
    // they are capped at 59 to stay within the range of a DateTime.
    const DateTime lowValue(low.tm_year + 1900, low.tm_mon + 1, low.tm_mday, low.tm_hour, low.tm_min,
                            std::min(low.tm_sec, 59));
    const DateTime highValue(high.tm_year + 1900, high.tm_mon + 1, high.tm_mday, high.tm_hour, high.tm_min,
                             std::min(high.tm_sec, 59));
    EXPECT_LE(lowValue, now);
    // The bounds are whole seconds while now carries a fraction: with after at 09:30:15, a reading
    // of 09:30:15.9 is still right, so the limit is 09:30:16, exclusive.
    EXPECT_LT(now, highValue.AddSeconds(1));
}
