/*
 * Registers the two reward scenes in one loop, since each only instantiates the layout named like
 * itself.
 */
#include "game/scenes/ShopScenes.h"

#include "engine/core/SceneManager.h"
#include "game/shop/DailyRewardController.h"
#include "game/shop/Shop.h"
#include "game/ui/ScreenAssets.h"

void ShopScenes::RegisterAll()
{
    for (const std::string scene : {Shop::shopScene, DailyRewardController::DAILY_REWARD_SCENE})
    {
        // Captures the name by value, because the builder runs after the loop variable is gone.
        engine::SceneManager::RegisterScene(scene,
                                            [scene](engine::Scene&) { ScreenAssets::Instantiate(scene); });
    }
}
