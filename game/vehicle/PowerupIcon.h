#pragma once
// One HUD icon per running power-up: its picture, a fill that empties as the power-up runs out, and the
// whole seconds it has left.
#include "engine/core/Component.h"

namespace engine
{
class Image;
class Text;
} // namespace engine

class Collectable;

class PowerupIcon : public engine::Component
{
public:
    engine::Ref<Collectable> linkedConsumable;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> fill;
    // May be absent.
    engine::Ref<engine::Text> remaining;

protected:
    void Start() override;
    void Update() override;

private:
    int m_ShownSeconds = -1;
};
