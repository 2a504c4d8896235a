/*
 * Each frame compares the clone's z with the stock's and, once the clone lies far enough back,
 * passes it to the callback the stock has set.
 */
#include "game/track/run/CoinCloneLease.h"

#include "game/track/placeholders/CollectableCoinController.h"
#include "game/track/run/TrackManager.h"

namespace
{
// Behind the camera, and well before a passed segment is removed.
constexpr float k_LeftBehind = 0.5f * TrackManager::k_SegmentRemovalDistance;
} // namespace

bool CoinCloneLease::GiveBack()
{
    auto* clone = GetComponent<CollectableCoinController>();
    // A missing controller or an unset callback counts as not given back.
    return clone != nullptr && giveBack && giveBack(*clone);
}

void CoinCloneLease::Update()
{
    const engine::GameObject* place = stock.Get();
    if (place != nullptr && transform().position().z - place->transform().position().z < k_LeftBehind)
    {
        GiveBack();
    }
}
