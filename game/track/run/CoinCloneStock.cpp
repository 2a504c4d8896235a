/*
 * Clones travel in a circle: Fill makes them and hides them under this object, Lend takes one from
 * the front of the list and sets it beside a coin, and the callback in its lease brings it to the
 * back of the list through TakeBack. The list holds hidden clones only, so a clone on loan is not
 * counted, and a Fill in the meantime makes another in its place.
 */
#include "game/track/run/CoinCloneStock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "game/track/catalogue/ThemeDatabase.h"
#include "game/track/placeholders/CollectableCoinController.h"
#include "game/track/placeholders/CollectableController.h"
#include "game/track/run/CoinCloneLease.h"
#include "game/track/run/SegmentController.h"

#include <string>

namespace
{
// The collectable models are shared by all zones, so the first one serves to fill the stock.
constexpr int k_StockZone = 0;
} // namespace

void CoinCloneStock::Fill()
{
    // Dead references would count towards k_Size and leave the stock short, so they go before
    // anything is counted.
    std::erase_if(m_Clones, [](const engine::Ref<CollectableCoinController>& clone) { return !clone; });
    if (!ThemeDatabase::HasZone(k_StockZone))
    {
        return;
    }
    const size_t first = m_Clones.size();
    const size_t wanted = k_Size;
    m_Clones.reserve(wanted);
    // With 10 clones left, room is made for 48 - 10 = 38 more children. Returned clones can take
    // the list past k_Size, and the comparison then keeps the unsigned subtraction from wrapping
    // round.
    gameObject().ReserveChildren(gameObject().children().size() + (first < wanted ? wanted - first : 0));
    while (count() < k_Size)
    {
        CollectableCoinController* clone = MakeClone(k_StockZone);
        if (clone == nullptr)
        {
            break;
        }
        m_Clones.emplace_back(clone);
    }
    // Each split moves the coin and its clone.
    if (m_Clones.size() > first)
    {
        m_Clones.back()->StockSplitFrames(2 * k_Size);
    }
    for (size_t i = first; i < m_Clones.size(); ++i)
    {
        Hide(*m_Clones[i]);
    }
}

CollectableCoinController* CoinCloneStock::Lend(const CollectableCoinController& coin)
{
    CollectableCoinController* clone = nullptr;
    while (clone == nullptr && !m_Clones.empty())
    {
        // The longest hidden goes first: one just taken by the car may still be on someone's list.
        clone = m_Clones.front().Get();
        // A dead reference is dropped here as well and the loop tries the next, so the clone stays
        // null only when the list has run out.
        m_Clones.erase(m_Clones.begin());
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
    // The mark must be set before the clone becomes active beside the coin: the multiplier reads
    // it on the first contact and so does not split the clone.
    clone->SetIsClone(true);
    const engine::Transform& original = coin.transform();
    // The parent comes first because the position copied next is local to it; under the same
    // parent the same numbers put the clone exactly on the coin.
    copy.transform().SetParent(original.parent(), false);
    copy.transform().SetLocalPosition(original.localPosition());
    copy.SetActive(true);
    return clone;
}

void CoinCloneStock::TakeBack(CollectableCoinController& clone)
{
    Hide(clone);
    // Adding at the back keeps the longest hidden clone in front. Nothing looks for duplicates, so
    // the clone must not be in the list already.
    m_Clones.emplace_back(&clone);
}

void CoinCloneStock::Hide(CollectableCoinController& clone)
{
    // Moving the clone under the stock takes it off its segment, so it is not removed along with
    // it.
    clone.transform().SetParent(&transform(), false);
    clone.gameObject().SetActive(false);
}

CollectableCoinController* CoinCloneStock::MakeClone(int zoneIndex)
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
        // The copy already exists at this point and nobody else would own it, so it is destroyed
        // before giving up.
        engine::Destroy(copy);
        return nullptr;
    }
    clone->shouldPlaySound = false;
    copy->SetLayer(CollectableController::collectableLayer);
    auto* lease = copy->AddComponent<CoinCloneLease>();
    lease->stock = &gameObject();
    // The stock is captured as a Ref and not as a bare pointer, so a lease that outlives it finds
    // null and reports false.
    lease->giveBack = [stock = engine::Ref<CoinCloneStock>(this)](CollectableCoinController& lent)
    {
        CoinCloneStock* lender = stock.Get();
        if (lender == nullptr)
        {
            return false;
        }
        lender->TakeBack(lent);
        return true;
    };
    return clone;
}
