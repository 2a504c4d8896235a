#pragma once
// A calendar date and time of day without a time zone, from 0001-01-01 to 9999-12-31, to the microsecond.
// Its text form is always "yyyy-MM-dd HH:mm:ss", whatever the device's language and region.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{

class DateTime
{
public:
    static constexpr int64_t k_TicksPerSecond = 1'000'000;
    static constexpr int64_t k_TicksPerDay = 86'400 * k_TicksPerSecond;

    // The minimum value: 0001-01-01 00:00:00.
    DateTime() = default;
    // For values known to be valid; out-of-range parts are a programming error.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int microsecond = 0);

    // Answers nothing when a part is out of range (month 13, February 30, hour 24, ...).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int microsecond = 0);
    // Exactly "yyyy-MM-dd HH:mm:ss": nothing before or after, every field zero-padded to its width.
    static std::optional<DateTime> Parse(std::string_view text);
    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue();

    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int microsecond() const;
    int64_t ticks() const { return m_Ticks; }

    // The same day at midnight.
    DateTime date() const;
    // Results are kept within MinValue and MaxValue.
    DateTime AddDays(int64_t days) const;
    DateTime AddSeconds(double seconds) const;
    double SecondsSince(const DateTime& earlier) const;

    // "yyyy-MM-dd HH:mm:ss"; fractions of a second are not written.
    std::string ToString() const;

    auto operator<=>(const DateTime&) const = default;

private:
    explicit DateTime(int64_t ticks) : m_Ticks(ticks) {}
    static DateTime FromTicksClamped(int64_t ticks);

    int64_t m_Ticks = 0;
};

} // namespace engine
