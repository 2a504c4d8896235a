#pragma once
// Rides on a coin clone of a stock while it is lent out: the clone goes back to the stock once the car has
// taken it or left it behind, before the segment it lies in is removed with everything on it. The stock that
// lends the clone says how it is given back, so the lease knows nothing of the stock's class.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <functional>

class CollectableCoinController;

class CoinCloneLease : public engine::Component
{
public:
    engine::Ref<engine::GameObject> stock; // where the stock lies: the clone is left behind well past it
    // Hides the clone in the stock again; false when the stock is gone.
    std::function<bool(CollectableCoinController&)> giveBack;

    // Back into the stock; false when the stock is gone, and the clone is the caller's to remove.
    bool GiveBack();

protected:
    void Update() override;
};
