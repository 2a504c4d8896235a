#pragma once
// The shop's and the daily reward's flags live for the process; an engine reset starts the game afresh, so
// it clears them too (the shop closed, the daily reward not yet shown, its day the first).
#include "engine/core/Subsystem.h"

class ShopFlags final : public engine::Subsystem
{
public:
    static void ResetWithTheEngine();

    void OnEngineReset() override;
};
