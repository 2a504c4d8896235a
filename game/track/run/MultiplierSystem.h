#pragma once
// The car's coin multiplier: a box zone over all lanes reaching 20 units ahead. Every coin that enters it
// becomes two, the halves sliding apart; the second half is a silent clone that is not split again. The
// clones come from a stock kept hidden under the zone and go back to it when taken or left behind, so a
// split takes nothing from the heap.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine
{
class Collider;
} // namespace engine

class CollectableCoinController;

class MultiplierSystem : public engine::Component
{
public:
    static constexpr int k_LayerMask = 2048; // the collectable layer
    // More than the coins of the largest layout, all split at once; a stock run dry makes new clones.
    static constexpr int k_CloneStock = 48;

    glm::vec3 sidePosition{0.4f, 0.0f, 0.0f}; // how far each half moves sideways

    // Adds a multiplier to the (hidden) object together with its zone: the multiplier wakes on a pick-up, a
    // frame that must not build it.
    static MultiplierSystem* AddTo(engine::GameObject& object);
    // Tops the stock up to k_CloneStock clones. The run start calls it: the zone itself wakes only on the
    // first pick-up, a frame that must not build them.
    void PrepareClones();
    // Hides a lent clone in the stock again.
    void TakeBack(CollectableCoinController& clone);
    int clonesInStock() const { return static_cast<int>(m_Stock.size()); }

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Awake() override;

private:
    // A clone placed beside `coin`, from the stock or else new; null (logged) when there is no coin model.
    CollectableCoinController* LendClone(const CollectableCoinController& coin);
    void Hide(CollectableCoinController& clone);
    // A new silent clone of the zone's coin model with its lease, not yet placed, or null (logged).
    CollectableCoinController* MakeClone(int zoneIndex);

    std::vector<engine::Ref<CollectableCoinController>> m_Stock; // the longest hidden first
};
