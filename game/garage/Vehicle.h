#pragma once
// On each car template: its power-up statistics, where the driver sits and its special part (shown only when
// owned). The bars bought for the car are assigned when it is set up for a run.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/garage/VehicleStats.h"
#include "game/persistence/PlayerDataCollections.h"

#include <string>

class Vehicle : public engine::Component
{
public:
    VehicleStats vehicleStats;
    engine::Ref<engine::GameObject> characterJoint;
    engine::Ref<engine::GameObject> accessory;
    PlayerDataCollections::UnlockedStats unlockedStats;

    const std::string& GetId() const { return vehicleStats.uniqueId; }
};
