/*
 * Hooks into the engine's reset to return the shop's static flags to their starting values.
 */
#include "game/shop/ShopFlags.h"

#include "engine/core/Engine.h"
#include "game/shop/DailyRewardController.h"
#include "game/shop/Shop.h"

void ShopFlags::ResetWithTheEngine()
{
    // Static, so the registered object outlives this call.
    static ShopFlags flags;
    engine::Engine::AddSubsystem(flags);
}

void ShopFlags::OnEngineReset()
{
    Shop::isActive = false;
    DailyRewardController::isDailyPopupOpen = false;
    DailyRewardController::progressDay = 0;
}
