/*
 * Measures the time left of a wait against the current clock; HasEnded rests on SecondsLeft, so
 * exactly zero seconds left already counts as ended.
 */
#include "game/shop/RewardCountdown.h"

#include "engine/platform/Clock.h"

#include <cmath>
#include <cstdio>

bool RewardCountdown::HasEnded(const engine::DateTime& last, double hours)
{
    return SecondsLeft(last, hours) <= 0.0;
}

double RewardCountdown::SecondsLeft(const engine::DateTime& last, double hours)
{
    return hours * 3600.0 - engine::Clock::Now().SecondsSince(last);
}

std::string RewardCountdown::Format(double seconds)
{
    const long long whole = seconds > 0.0 ? static_cast<long long>(std::floor(seconds)) : 0;
    char text[32];
    // For example 11265 seconds: 3 hours, 187 % 60 = 7 minutes and 45 seconds.
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}
