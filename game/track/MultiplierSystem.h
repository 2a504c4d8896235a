#pragma once
// The car's coin multiplier: a box zone over all lanes reaching 20 units ahead. Every coin that enters it
// becomes two, the halves sliding apart; the second half is a silent clone that is not split again.
#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine
{
class Collider;
} // namespace engine

class CollectableCoinController;

class MultiplierSystem : public engine::Component
{
public:
    static constexpr int k_LayerMask = 2048; // the collectable layer

    glm::vec3 sidePosition{0.4f, 0.0f, 0.0f}; // how far each half moves sideways

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Awake() override;

private:
    // A silent clone of the catalogue's coin beside `coin`, or null (logged) when there is no coin model.
    static CollectableCoinController* MakeClone(const CollectableCoinController& coin);
};
