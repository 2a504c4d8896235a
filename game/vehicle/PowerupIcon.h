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
    // Loads a power-up's pictures ahead, so that linking an icon reads no file; each picture is read once.
    static void Preload(const Collectable& consumable);

    engine::Ref<Collectable> linkedConsumable;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> fill;
    // May be absent.
    engine::Ref<engine::Text> remaining;

    // Shows `consumable`'s pictures and its time from now on (an icon is used again for the next power-up).
    void Link(Collectable& consumable);

protected:
    void Start() override;
    void Update() override;

private:
    int m_ShownSeconds = -1;
};
