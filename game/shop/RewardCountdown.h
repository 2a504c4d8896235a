#pragma once
// The countdowns of the free rewards: the time left until a reward is due again, read from the wall clock,
// and its text "H:MM:SS" (all the hours, no days: "3:07:45", "23:59:59", or "30:00:00" after the clock was
// set back).
#include "engine/platform/DateTime.h"

#include <string>

class RewardCountdown
{
public:
    // Whether `hours` have passed since `last`.
    static bool HasEnded(const engine::DateTime& last, double hours);
    // Seconds from now until `last` + `hours`; 0 or less once it has passed.
    static double SecondsLeft(const engine::DateTime& last, double hours);
    // Whole seconds (rounded down, none below 0) as hours, two-digit minutes and two-digit seconds.
    static std::string Format(double seconds);
};
