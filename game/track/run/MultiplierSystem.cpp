/*
 * Splits coins on contact: a coin that may be multiplied is paired with a clone lent by the stock
 * and both start sliding to opposite sides, while a marked clone merely loses its mark. The stock
 * is found or added on first use, so filling it, counting it and splitting may come in any order.
 */
#include "game/track/run/MultiplierSystem.h"

#include "engine/physics/LayerMask.h"
#include "game/track/placeholders/CollectableCatchZone.h"
#include "game/track/placeholders/CollectableCoinController.h"
#include "game/track/run/SegmentController.h"

namespace
{

constexpr float k_Ahead = 8.0f * SegmentController::laneTileWidth;
} // namespace

MultiplierSystem* MultiplierSystem::AddTo(engine::GameObject& object)
{
    auto* multiplier = object.AddComponent<MultiplierSystem>();
    CollectableCatchZone::Prepare(object, k_Ahead);
    return multiplier;
}

void MultiplierSystem::Awake()
{
    CollectableCatchZone::Prepare(gameObject(), k_Ahead);
    PrepareClones();
}

void MultiplierSystem::PrepareClones()
{
    Stock().Fill();
}

int MultiplierSystem::clonesInStock()
{
    return Stock().count();
}

CoinCloneStock& MultiplierSystem::Stock()
{
    if (!m_Stock)
    {
        // A stock already on the object is taken over, so its clones are not left behind by a
        // second one.
        CoinCloneStock* stock = GetComponent<CoinCloneStock>();
        m_Stock = stock != nullptr ? stock : gameObject().AddComponent<CoinCloneStock>();
    }
    return *m_Stock.Get();
}

void MultiplierSystem::OnTriggerEnter(engine::Collider& other)
{
    CollectableCoinController* coin =
        CollectableCatchZone::Caught<CollectableCoinController>(other, k_LayerMask);
    if (coin == nullptr || !coin->canBeMultiplied)
    {
        return;
    }
    // A clone is born inside the zone; its first contact only tells it is no longer new.
    if (coin->isClone())
    {
        coin->SetIsClone(false);
        return;
    }
    CollectableCoinController* clone = Stock().Lend(*coin);
    // Without a clone the coin is left whole and where it was.
    if (clone == nullptr)
    {
        return;
    }
    // With the default sidePosition one half goes 0.4 to +x and the other 0.4 to -x, 0.8 apart in
    // the end.
    coin->StartSplitAnimationTo(sidePosition);
    clone->StartSplitAnimationTo(-sidePosition);
}
