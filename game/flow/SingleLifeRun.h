#pragma once
// A run on one life: any life above one is cut back in the next frame, so the first hit is the final crash,
// and that crash goes straight to the results, with no continue offer.
#include "game/flow/Modifier.h"

class SingleLifeRun : public Modifier
{
public:
    void OnRunTick(GameState& state) override;
    bool OnRunEnd(GameState& state) override;
};
