/*
 * Converts between calendar parts and one count of microseconds since 0001-01-01 00:00:00, which
 * is all a DateTime holds. Text goes through Parse to FromParts, which checks the ranges before
 * DaysFromCivil turns the date into days; the getters and ToString go back through CivilFromDays
 * and remainders. Arithmetic works on the count and ends in FromTicksClamped, so its results stay
 * between 0 and k_MaxTicks.
 */
#include "engine/platform/DateTime.h"

#include <cassert>
#include <cmath>
#include <cstdio>

namespace engine
{
namespace
{
struct CivilDate
{
    int year;
    int month;
    int day;
};

// Days since 0001-01-01 in the proleptic Gregorian calendar (the era-based conversion, exact for every year).
int64_t DaysFromCivil(int year, int month, int day)
{
    // Years start in March here, so the leap day falls at the very end of a year and shifts no
    // later month; January and February count towards the year before.
    const int64_t y = year - (month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    // (153 * m + 2) / 5 gives the days before month m, counted from March as 0: 0 for March, 31
    // for April, 306 for January.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const int64_t sinceMarchYearZero = era * 146097 + dayOfEra;
    // 0001-01-01 comes out as day 306 of the March-based count (y is 0 and January adds 306), so
    // this shift makes it day 0.
    constexpr int64_t k_MarchYearZeroToYearOne = 306;
    return sinceMarchYearZero - k_MarchYearZeroToYearOne;
}

// The inverse of DaysFromCivil: puts the 306 days back, then takes off the era, the year and the
// month in turn.
CivilDate CivilFromDays(int64_t daysSinceYearOne)
{
    const int64_t z = daysSinceYearOne + 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    // Leap days are taken out before dividing by 365. On the last day of an era, 146096, a plain
    // division would give year 400, but (146096 - 100 + 4 - 1) / 365 gives 399.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must already be 1 to 12, because it indexes the table unchecked.
int DaysInMonth(int year, int month)
{
    constexpr int k_Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : k_Days[month - 1];
}

// Reads exactly `width` decimal digits at `offset`.
std::optional<int> ReadDigits(std::string_view text, size_t offset, size_t width)
{
    int value = 0;
    // The caller must have made sure the text is long enough. A sign or a space fails like a
    // letter does.
    for (size_t i = offset; i < offset + width; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
        {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

constexpr int64_t k_MaxTicks = 3'652'059 * DateTime::k_TicksPerDay - 1; // 9999-12-31 23:59:59.999999
} // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int microsecond)
{
    const std::optional<DateTime> value = FromParts(year, month, day, hour, minute, second, microsecond);
    assert(value.has_value() && "DateTime parts out of range");
    // Where assertions are compiled out, parts out of range leave m_Ticks at 0, the minimum value.
    if (value)
    {
        m_Ticks = value->m_Ticks;
    }
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int microsecond)
{
    // The month is tested before the day, since DaysInMonth uses it as an index.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || microsecond < 0 ||
        microsecond >= k_TicksPerSecond)
    {
        return std::nullopt;
    }
    const int64_t seconds = int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
    return DateTime(DaysFromCivil(year, month, day) * k_TicksPerDay + seconds * k_TicksPerSecond +
                    microsecond);
}

std::optional<DateTime> DateTime::Parse(std::string_view text)
{
    // yyyy-MM-dd HH:mm:ss
    constexpr size_t k_Length = 19;
    // The length is tested first, so the fixed positions read here and by ReadDigits exist.
    if (text.size() != k_Length || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
    {
        return std::nullopt;
    }
    const auto year = ReadDigits(text, 0, 4);
    const auto month = ReadDigits(text, 5, 2);
    const auto day = ReadDigits(text, 8, 2);
    const auto hour = ReadDigits(text, 11, 2);
    const auto minute = ReadDigits(text, 14, 2);
    const auto second = ReadDigits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second)
    {
        return std::nullopt;
    }
    // Digits alone don't make a date: "2023-02-30 00:00:00" gets this far and is refused by
    // FromParts.
    return FromParts(*year, *month, *day, *hour, *minute, *second);
}

DateTime DateTime::MaxValue()
{
    return DateTime(k_MaxTicks);
}

DateTime DateTime::FromTicksClamped(int64_t ticks)
{
    // The getters rely on a count that is never negative: / and % round towards zero and would
    // give wrong parts below it.
    return DateTime(ticks < 0 ? 0 : (ticks > k_MaxTicks ? k_MaxTicks : ticks));
}

int DateTime::year() const
{
    return CivilFromDays(m_Ticks / k_TicksPerDay).year;
}
int DateTime::month() const
{
    return CivilFromDays(m_Ticks / k_TicksPerDay).month;
}
int DateTime::day() const
{
    return CivilFromDays(m_Ticks / k_TicksPerDay).day;
}
int DateTime::hour() const
{
    // 13:45:30 is 49530 seconds into the day: 49530 / 3600 is hour 13, the 2730 left over give
    // minute 45, and 49530 % 60 is second 30.
    return static_cast<int>(m_Ticks % k_TicksPerDay / (3600 * k_TicksPerSecond));
}
int DateTime::minute() const
{
    return static_cast<int>(m_Ticks % (3600 * k_TicksPerSecond) / (60 * k_TicksPerSecond));
}
int DateTime::second() const
{
    return static_cast<int>(m_Ticks % (60 * k_TicksPerSecond) / k_TicksPerSecond);
}
int DateTime::microsecond() const
{
    return static_cast<int>(m_Ticks % k_TicksPerSecond);
}

DateTime DateTime::date() const
{
    return DateTime(m_Ticks - m_Ticks % k_TicksPerDay);
}

DateTime DateTime::AddDays(int64_t days) const
{
    // A step longer than the whole range ends at a limit from any start; answering it early keeps
    // the multiplication below from overflowing.
    constexpr int64_t k_MaxDays = k_MaxTicks / k_TicksPerDay + 1;
    if (days > k_MaxDays || days < -k_MaxDays)
    {
        return FromTicksClamped(days > 0 ? k_MaxTicks : 0);
    }
    return FromTicksClamped(m_Ticks + days * k_TicksPerDay);
}

DateTime DateTime::AddSeconds(double seconds) const
{
    // Rounding, not truncating, so that a product just under a whole microsecond doesn't lose one.
    const double delta = std::round(seconds * static_cast<double>(k_TicksPerSecond));
    if (std::isnan(delta))
    {
        return *this;
    }
    // Compared while still a double, because converting one that doesn't fit int64_t is undefined.
    // Infinities end here too.
    if (delta > static_cast<double>(k_MaxTicks) || delta < -static_cast<double>(k_MaxTicks))
    {
        return FromTicksClamped(delta > 0 ? k_MaxTicks : 0);
    }
    return FromTicksClamped(m_Ticks + static_cast<int64_t>(delta));
}

double DateTime::SecondsSince(const DateTime& earlier) const
{
    // The integer subtraction comes first, so close times far from year 1 keep their microseconds.
    // The result is negative when `earlier` is the later one.
    return static_cast<double>(m_Ticks - earlier.m_Ticks) / static_cast<double>(k_TicksPerSecond);
}

std::string DateTime::ToString() const
{
    const CivilDate civil = CivilFromDays(m_Ticks / k_TicksPerDay);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", civil.year, civil.month, civil.day,
                  hour(), minute(), second());
    return text;
}

} // namespace engine
