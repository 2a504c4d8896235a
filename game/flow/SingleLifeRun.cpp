/*
 * Trims the car's lives on each tick and answers the run's end by quitting to the loadout.
 */
#include "game/flow/SingleLifeRun.h"

#include "game/flow/GameState.h"
#include "game/vehicle/CharacterInputController.h"

void SingleLifeRun::OnRunTick(GameState& state)
{
    CharacterInputController* car = state.car();
    // A life of 0 is left as it is, so the cut never revives a car.
    if (car != nullptr && car->currentLife() >= 2)
    {
        car->SetCurrentLife(1);
    }
}

bool SingleLifeRun::OnRunEnd(GameState& state)
{
    state.QuitToLoadout();
    return false;
}
