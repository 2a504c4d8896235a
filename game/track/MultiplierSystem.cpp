/*
 * Splits a coin that touches the zone into two. OnTriggerEnter filters the contact, has MakeClone
 * put a second coin in the same place and sends the two apart in opposite directions. The clone
 * flag links two contacts: MakeClone sets it, and the clone's own first contact clears it instead
 * of splitting, which stops a coin from multiplying without end.
 */
#include "game/track/MultiplierSystem.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "game/track/CollectableCatchZone.h"
#include "game/track/CollectableCoinController.h"
#include "game/track/CollectableController.h"
#include "game/track/SegmentController.h"
#include "game/track/ThemeDatabase.h"

namespace
{
// The header writes the mask as a plain number; the build stops here if the layer's bit no longer
// matches it.
static_assert(MultiplierSystem::k_LayerMask == engine::LayerMask::Bit(engine::LayerMask::k_Collectable));

// Given in lane tiles, so the reach follows the tile width.
constexpr float k_Ahead = 8.0f * SegmentController::laneTileWidth;
} // namespace

void MultiplierSystem::Awake()
{
    CollectableCatchZone::Prepare(gameObject(), k_Ahead);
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
    CollectableCoinController* clone = MakeClone(*coin);
    // Without a clone the coin stays whole and is not moved.
    if (clone == nullptr)
    {
        return;
    }
    coin->StartSplitAnimationTo(sidePosition);
    clone->StartSplitAnimationTo(-sidePosition);
}

CollectableCoinController* MultiplierSystem::MakeClone(const CollectableCoinController& coin)
{
    const SegmentController* segment = coin.GetComponentInParent<SegmentController>();
    // A coin outside any segment takes its clone from zone 0.
    const int zoneIndex = segment != nullptr ? segment->assignedZoneIndex : 0;
    if (!ThemeDatabase::HasZone(zoneIndex))
    {
        engine::Log::Error("MultiplierSystem: coin '" + coin.name() + "' is not in a zone of the catalogue");
        return nullptr;
    }
    engine::GameObject* copy = ThemeDatabase::GetZone(zoneIndex).GetRandomCollectableByType(
        CollectableController::CollectableType::Coin);
    if (copy == nullptr)
    {
        return nullptr;
    }
    auto* clone = copy->GetComponent<CollectableCoinController>();
    if (clone == nullptr)
    {
        engine::Log::Error("MultiplierSystem: the coin model '" + copy->name() +
                           "' has no CollectableCoinController");
        // The copy has no parent yet, so a model that cannot be used is removed here instead of
        // being left in the scene.
        engine::Destroy(copy);
        return nullptr;
    }
    copy->SetName(coin.gameObject().name());
    // Marked before it is placed in the zone, so that its first contact finds the flag set.
    clone->SetIsClone(true);
    clone->shouldPlaySound = false;
    copy->SetLayer(CollectableController::collectableLayer);
    const engine::Transform& original = coin.transform();
    // Both coins share a parent, so copying the local position puts the clone exactly on the
    // original before they slide apart.
    copy->transform().SetParent(original.parent(), false);
    copy->transform().SetLocalPosition(original.localPosition());
    return clone;
}
