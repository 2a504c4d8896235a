/*
 * Looks the car up through the track manager on each call, so no pointer is kept.
 */
#include "game/track/placeholders/Triggerable.h"

#include "game/track/run/TrackManager.h"
#include "game/vehicle/CharacterInputController.h"

CharacterInputController* Triggerable::Car()
{
    const TrackManager* track = TrackManager::instance();
    return track != nullptr ? track->characterController.Get() : nullptr;
}
