#pragma once
// The car catalogue: every car in a fixed order; the index is the car's number everywhere a car is chosen.
#include "engine/assets/DataAsset.h"
#include "game/garage/VehicleInfo.h"

#include <vector>

class VehicleDatabase : public engine::DataAsset
{
public:
    std::vector<VehicleInfo> vehiclesInfo;
};
