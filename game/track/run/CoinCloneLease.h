#pragma once
// Rides on a coin clone of a multiplier's stock while it is lent out: the clone goes back to the stock once
// the car has taken it or left it behind, before the segment it lies in is removed with everything on it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MultiplierSystem;

class CoinCloneLease : public engine::Component
{
public:
    engine::Ref<MultiplierSystem> lender;

    // Back into the lender's stock; false when the lender is gone, and the clone is the caller's to remove.
    bool GiveBack();

protected:
    void Update() override;
};
