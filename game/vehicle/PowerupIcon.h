#pragma once
// One HUD icon per running power-up: its picture, and a fill that empties as the power-up runs out.
#include "engine/core/Component.h"

namespace engine
{
class Image;
}

class Collectable;

class PowerupIcon : public engine::Component
{
public:
    engine::Ref<Collectable> linkedConsumable;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> fill;

protected:
    void Start() override;
    void Update() override;
};
