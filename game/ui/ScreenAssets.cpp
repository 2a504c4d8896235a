/*
 * Loads the bundle of screen layouts and hands out copies of them, with Instantiate going through
 * Bundle for each request.
 */
#include "game/ui/ScreenAssets.h"

#include "engine/assets/AssetBundleManager.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "game/dressing/DressingScreenFactories.h"
#include "game/garage/AssetBundleSetup.h"
#include "game/garage/GarageScreenFactories.h"
#include "game/leaderboard/LeaderboardAssetFactories.h"
#include "game/shop/ShopScreenFactories.h"
#include "game/ui/UiAssetFactories.h"

const engine::AssetBundle& ScreenAssets::Bundle()
{
    // The setup and the factories must come before the load, which needs them to build the
    // layouts. They run on every call, so each has to bear being repeated.
    AssetBundleSetup::Prepare();
    UiAssetFactories::Register();
    GarageScreenFactories::Register();
    ShopScreenFactories::Register();
    LeaderboardAssetFactories::Register();
    DressingScreenFactories::Register();
    return engine::AssetBundleManager::LoadAssetBundleImmediately(std::string(k_Bundle));
}

engine::GameObject* ScreenAssets::Instantiate(const std::string& name)
{
    const engine::GameObject* layout = Bundle().LoadAsset(name);
    if (layout == nullptr)
    {
        engine::Log::Error("Screen '" + name + "': no layout of that name in the bundle '" +
                           std::string(k_Bundle) + "'");
        return nullptr;
    }
    // The bundle's own layout stays untouched as the pattern for later copies.
    return engine::Instantiate(*layout);
}
