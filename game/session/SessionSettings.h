#pragma once
// What the program's launch asks of the game for the whole session; the scenes read it when they are built.
#include "game/persistence/Singleton.h"

#include <optional>

class SessionSettings : public Singleton<SessionSettings>
{
public:
    // The seed every run of the track lays its track out from; none: the clock.
    std::optional<int> trackSeed;
};
