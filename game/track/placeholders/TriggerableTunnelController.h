#pragma once
// The tunnel at the entry into a zone: passing it brings in the zone's fog, sky and light, and ends the
// in-run tutorial if it was still running.
#include "game/track/placeholders/Triggerable.h"

class TriggerableTunnelController : public Triggerable
{
public:
    void OnTrigger() override;
};
