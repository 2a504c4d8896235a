/*
 * Sets the folder from which bundles are read and registers the three groups of asset factories.
 * The loading sequence calls it before it initializes the bundle manager, so both are in place
 * before any bundle is requested.
 */
#include "game/garage/AssetBundleSetup.h"

#include "engine/assets/AssetBundleManager.h"
#include "engine/platform/Application.h"
#include "game/garage/GarageAssetFactories.h"
#include "game/localization/LocalizationAssetFactories.h"
#include "game/track/loading/TrackAssetFactories.h"

void AssetBundleSetup::Prepare()
{
    engine::AssetBundleManager::SetBaseLocation(engine::Application::streamingAssetsPath() +
                                                "/AssetBundles/" + engine::Application::platformFolderName() +
                                                "/");
    TrackAssetFactories::Register();
    GarageAssetFactories::Register();
    LocalizationAssetFactories::Register();
}
