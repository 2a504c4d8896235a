/*
 * Ties three behaviour classes to name strings in the engine's registry; a class can be renamed,
 * but its string must stay as content spells it.
 */
#include "game/vehicle/VehicleStateBehaviours.h"

#include "engine/anim/StateMachineBehaviour.h"
#include "game/vehicle/RandomAnimation.h"
#include "game/vehicle/RestartRunning.h"
#include "game/vehicle/SlideBehaviour.h"

void VehicleStateBehaviours::Register()
{
    engine::StateMachineBehaviour::Register<RestartRunning>("RestartRunning");
    engine::StateMachineBehaviour::Register<SlideBehaviour>("SlideBehaviour");
    engine::StateMachineBehaviour::Register<RandomAnimation>("RandomAnimation");
}
