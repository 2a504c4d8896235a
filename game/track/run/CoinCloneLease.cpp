#include "game/track/run/CoinCloneLease.h"

#include "game/track/placeholders/CollectableCoinController.h"
#include "game/track/run/MultiplierSystem.h"
#include "game/track/run/TrackManager.h"

namespace
{
// Behind the camera, and well before a passed segment is removed.
constexpr float k_LeftBehind = 0.5f * TrackManager::k_SegmentRemovalDistance;
} // namespace

bool CoinCloneLease::GiveBack()
{
    MultiplierSystem* stock = lender.Get();
    auto* clone = GetComponent<CollectableCoinController>();
    if (stock == nullptr || clone == nullptr)
    {
        return false;
    }
    stock->TakeBack(*clone);
    return true;
}

void CoinCloneLease::Update()
{
    const MultiplierSystem* stock = lender.Get();
    if (stock != nullptr && transform().position().z - stock->transform().position().z < k_LeftBehind)
    {
        GiveBack();
    }
}
