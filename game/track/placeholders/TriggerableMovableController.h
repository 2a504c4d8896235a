#pragma once
// An obstacle that, once triggered, rushes at the car along -z while the track moves (it waits while the
// game is paused), at most one unit per frame; its TrackMover does the moving.
#include "engine/core/Ref.h"
#include "game/track/placeholders/Triggerable.h"

class TrackMover;

class TriggerableMovableController : public Triggerable
{
public:
    TriggerableMovableController();

    void OnTrigger() override;

protected:
    void Awake() override;

private:
    float speed; // units per second
    engine::Ref<TrackMover> m_Mover;
};
