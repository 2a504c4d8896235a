/*
 * The tick hook only empties the car's lives; leaving the run is the end hook's job, which quits
 * to the loadout itself and so returns false.
 */
#include "game/flow/LimitedLengthRun.h"

#include "game/flow/GameState.h"
#include "game/track/run/TrackManager.h"
#include "game/vehicle/CharacterInputController.h"

void LimitedLengthRun::OnRunTick(GameState& state)
{
    const TrackManager* track = state.trackManager.Get();
    CharacterInputController* car = state.car();
    if (track != nullptr && car != nullptr && track->worldDistance() >= m_Distance)
    {
        car->SetCurrentLife(0);
    }
}

bool LimitedLengthRun::OnRunEnd(GameState& state)
{
    state.QuitToLoadout();
    return false;
}
