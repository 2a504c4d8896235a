#pragma once
// Base of every triggered track model (boost pads, movers, falling objects, tunnels, tutorial markers): the
// placeholder's trigger box calls OnTrigger when the car reaches it. A triggered model stays triggered.
#include "engine/core/Component.h"

class CharacterInputController;

class Triggerable : public engine::Component
{
public:
    bool wasTriggered = false;

    virtual void OnTrigger() { wasTriggered = true; }

protected:
    Triggerable() = default;
    Triggerable(const Triggerable&) = default;

    // The player's car, through the track manager; null when no run is set up.
    static CharacterInputController* Car();
};
