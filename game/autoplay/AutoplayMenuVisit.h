#pragma once
// One screen the bot may visit from the hub: it opens the screen with the hub's control, does what it came
// for, closes it and waits until the hub shows again. The planner steps a visit a few times a second, and
// only while no white screen covers the hub; each step does at most one thing with the player's input.
#include <string>

class AutoplaySession;

class AutoplayMenuVisit
{
public:
    virtual ~AutoplayMenuVisit() = default;

    virtual const std::string& name() const = 0;
    // Whether the hub offers the visit now: its control is shown and pressable.
    virtual bool Offered(const AutoplaySession& bot) const = 0;
    // Whether the visit's screen is open already (another screen may have opened it).
    virtual bool IsOpen() const = 0;
    // Starts the visit: from the hub, or on its screen when that is open already.
    virtual void Begin(bool open) = 0;
    // One step; true once the screen has closed and the visit is over.
    virtual bool Step(AutoplaySession& bot) = 0;
};
