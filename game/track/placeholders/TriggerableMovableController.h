#pragma once
// An obstacle that, once triggered, rushes at the car along -z while the track moves (it waits while the
// game is paused), at most one unit per frame.
#include "game/track/placeholders/Triggerable.h"

class TriggerableMovableController : public Triggerable
{
public:
    TriggerableMovableController();

    // One frame of the rush: towards a point one unit behind, so never more than one unit.
    void Rush(float deltaTime);

protected:
    void Update() override;

private:
    float speed; // units per second
};
