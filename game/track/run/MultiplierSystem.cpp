#include "game/track/run/MultiplierSystem.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "game/track/catalogue/ThemeDatabase.h"
#include "game/track/placeholders/CollectableCatchZone.h"
#include "game/track/placeholders/CollectableCoinController.h"
#include "game/track/placeholders/CollectableController.h"
#include "game/track/run/CoinCloneLease.h"
#include "game/track/run/SegmentController.h"

#include <string>

namespace
{
static_assert(MultiplierSystem::k_LayerMask == engine::LayerMask::Bit(engine::LayerMask::k_Collectable));

constexpr float k_Ahead = 8.0f * SegmentController::laneTileWidth;
// The collectable models are shared by all zones, so the first one serves to fill the stock.
constexpr int k_StockZone = 0;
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
    std::erase_if(m_Stock, [](const engine::Ref<CollectableCoinController>& clone) { return !clone; });
    // Nothing to copy before the catalogue is loaded.
    if (!ThemeDatabase::HasZone(k_StockZone))
    {
        return;
    }
    const size_t first = m_Stock.size();
    const size_t wanted = k_CloneStock;
    m_Stock.reserve(wanted);
    gameObject().ReserveChildren(gameObject().children().size() + (first < wanted ? wanted - first : 0));
    while (clonesInStock() < k_CloneStock)
    {
        CollectableCoinController* clone = MakeClone(k_StockZone);
        if (clone == nullptr)
        {
            break;
        }
        m_Stock.emplace_back(clone);
    }
    // Each split moves the coin and its clone.
    if (m_Stock.size() > first)
    {
        m_Stock.back()->StockSplitFrames(2 * k_CloneStock);
    }
    for (size_t i = first; i < m_Stock.size(); ++i)
    {
        Hide(*m_Stock[i]);
    }
}

void MultiplierSystem::TakeBack(CollectableCoinController& clone)
{
    Hide(clone);
    m_Stock.emplace_back(&clone);
}

void MultiplierSystem::Hide(CollectableCoinController& clone)
{
    clone.transform().SetParent(&transform(), false);
    clone.gameObject().SetActive(false);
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
    CollectableCoinController* clone = LendClone(*coin);
    if (clone == nullptr)
    {
        return;
    }
    coin->StartSplitAnimationTo(sidePosition);
    clone->StartSplitAnimationTo(-sidePosition);
}

CollectableCoinController* MultiplierSystem::LendClone(const CollectableCoinController& coin)
{
    CollectableCoinController* clone = nullptr;
    while (clone == nullptr && !m_Stock.empty())
    {
        // The longest hidden goes first: one just taken by the car may still be on someone's list.
        clone = m_Stock.front().Get();
        m_Stock.erase(m_Stock.begin());
    }
    if (clone == nullptr)
    {
        const SegmentController* segment = coin.GetComponentInParent<SegmentController>();
        clone = MakeClone(segment != nullptr ? segment->assignedZoneIndex : k_StockZone);
    }
    if (clone == nullptr)
    {
        return nullptr;
    }
    engine::GameObject& copy = clone->gameObject();
    copy.SetName(coin.gameObject().name());
    clone->SetIsClone(true);
    const engine::Transform& original = coin.transform();
    copy.transform().SetParent(original.parent(), false);
    copy.transform().SetLocalPosition(original.localPosition());
    copy.SetActive(true);
    return clone;
}

CollectableCoinController* MultiplierSystem::MakeClone(int zoneIndex)
{
    if (!ThemeDatabase::HasZone(zoneIndex))
    {
        engine::Log::Error("MultiplierSystem: zone " + std::to_string(zoneIndex) +
                           " is not in the catalogue, so no coin clone is made");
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
        engine::Destroy(copy);
        return nullptr;
    }
    clone->shouldPlaySound = false;
    copy->SetLayer(CollectableController::collectableLayer);
    copy->AddComponent<CoinCloneLease>()->lender = this;
    return clone;
}
