#pragma once
// The one place the game reads the wall clock (local date and time), for dates such as daily rewards.
// Tests fix it; a fixed time lasts until UseSystemClock or the next engine reset.
#include "engine/platform/DateTime.h"

namespace engine
{

class Clock
{
public:
    // The local date and time, to the microsecond.
    static DateTime Now();
    // Today's local date at midnight.
    static DateTime Today() { return Now().date(); }

    static void SetFixedNow(DateTime now);
    static void UseSystemClock();
    static bool isFixed();
};

} // namespace engine
