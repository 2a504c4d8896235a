#pragma once
// The car's coin multiplier: a box zone over all lanes reaching 20 units ahead. Every coin that enters it
// becomes two, the halves sliding apart; the second half is a silent clone that is not split again. The
// clones come from a stock kept hidden under the zone and go back to it when taken or left behind, so a
// split takes nothing from the heap.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "game/track/run/CoinCloneStock.h"

#include <glm/glm.hpp>

namespace engine
{
class Collider;
} // namespace engine

class CollectableCoinController;

class MultiplierSystem : public engine::Component
{
public:
    static constexpr int k_LayerMask = engine::LayerMask::Bit(engine::LayerMask::k_Collectable);
    static constexpr int k_CloneStock = CoinCloneStock::k_Size;

    glm::vec3 sidePosition{0.4f, 0.0f, 0.0f}; // how far each half moves sideways

    // Adds a multiplier to the (hidden) object together with its zone: the multiplier wakes on a pick-up, a
    // frame that must not build it.
    static MultiplierSystem* AddTo(engine::GameObject& object);
    // Tops the stock up to k_CloneStock clones. The run start calls it: the zone itself wakes only on the
    // first pick-up, a frame that must not build them.
    void PrepareClones();
    int clonesInStock();

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Awake() override;

private:
    // The clones' stock on the multiplier's object, added on first use.
    CoinCloneStock& Stock();

    engine::Ref<CoinCloneStock> m_Stock;
};
