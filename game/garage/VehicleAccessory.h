#pragma once
// Marks the object of a car's special part.
#include "engine/core/Component.h"

class VehicleAccessory : public engine::Component
{
};
