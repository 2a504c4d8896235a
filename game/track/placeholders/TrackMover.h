#pragma once
// Slides its object along -z towards the car once set off, while the run's track moves: a frame's slide is
// `speed` × deltaTime, never more than one unit. The car takes the frame's slide in shares, one before each
// of its own steps, so a mover never jumps under a car that has already moved; what the car left of the
// frame's slide (no car this frame) is taken after the frame's updates.
#include "engine/core/Component.h"

class TrackMover : public engine::Component
{
public:
    float speed = 10.0f; // units per second

    void SetOff();

    // Brings every mover set off to `share` (above 0, up to 1) of this frame's slide.
    static void AdvanceAll(float share);

protected:
    void LateUpdate() override;

private:
    void AdvanceTo(float share);

    bool m_SetOff = false;
    int m_Frame = -1;
    float m_Done = 0.0f; // the share of frame m_Frame's slide already taken
};
