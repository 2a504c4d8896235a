#pragma once
// Makes the particle effect on its object live in the space of its grandparent, so the particles already
// emitted travel with that object (a car's exhaust puffs follow the car, not the spinning wheel).
#include "engine/core/Component.h"

class ParticleSimulationSpace : public engine::Component
{
protected:
    void Start() override;
};
