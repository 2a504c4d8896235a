/*
 * Awake adds a TrackMover and copies the speed into it; triggering sets that mover off, and a
 * repeated trigger changes nothing because SetOff ignores it.
 */
#include "game/track/placeholders/TriggerableMovableController.h"

#include "engine/core/GameObject.h"
#include "game/track/catalogue/ThemeData.h"
#include "game/track/placeholders/TrackMover.h"

TriggerableMovableController::TriggerableMovableController() : speed(ThemeData::triggerMovableSpeed) {}

void TriggerableMovableController::Awake()
{
    m_Mover = gameObject().AddComponent<TrackMover>();
    m_Mover->speed = speed;
}

void TriggerableMovableController::OnTrigger()
{
    Triggerable::OnTrigger();
    if (TrackMover* mover = m_Mover.Get())
    {
        mover->SetOff();
    }
}
