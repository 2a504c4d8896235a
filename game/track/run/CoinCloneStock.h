#pragma once
// A multiplier's coin clones, kept hidden and disabled under its object: lent out beside a coin that splits,
// given back by their leases when taken or left behind, so the run's splits make no new objects once the
// stock is full. A stock run dry makes new clones.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class CollectableCoinController;

class CoinCloneStock : public engine::Component
{
public:
    // More than the coins of the largest layout, all split at once.
    static constexpr int k_Size = 48;

    // Tops the stock up to k_Size clones; nothing before the catalogue is loaded.
    void Fill();
    // A clone placed beside `coin` under the same parent, from the stock or else new; null (logged) when
    // there is no coin model.
    CollectableCoinController* Lend(const CollectableCoinController& coin);
    // Hides a lent clone in the stock again.
    void TakeBack(CollectableCoinController& clone);
    int count() const { return static_cast<int>(m_Clones.size()); }

private:
    void Hide(CollectableCoinController& clone);
    // A new silent clone of the zone's coin model with its lease, not yet placed, or null (logged).
    CollectableCoinController* MakeClone(int zoneIndex);

    std::vector<engine::Ref<CollectableCoinController>> m_Clones; // the longest hidden first
};
