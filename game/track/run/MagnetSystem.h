#pragma once
// The car's coin magnet: a box zone over all lanes reaching 5 units ahead. Coins, fat coins and gems that
// enter it are pulled towards the magnet at a steady speed until the car touches them.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"

#include <vector>

namespace engine
{
class Collider;
} // namespace engine

class MagnetSystem : public engine::Component
{
public:
    static constexpr float k_MagnetSpeed = 50.0f; // units per second
    static constexpr int k_LayerMask = engine::LayerMask::Bit(engine::LayerMask::k_Collectable);

    std::vector<engine::Ref<engine::GameObject>> magnetCoins;

    // Adds a magnet to the (hidden) object together with its zone and the room of its list: the magnet wakes
    // on a pick-up, a frame that must not build them.
    static MagnetSystem* AddTo(engine::GameObject& object);

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};
