/*
 * Runs the start-up loading as one coroutine. Install hands Load to SaveManager, Load starts
 * LoadSequence detached, and the sequence waits for the manifest, the drivers and the themes in
 * turn. The manifest must come first because the package names are taken from it.
 */
#include "game/garage/AssetBundlesDatabaseHandler.h"

#include "engine/assets/AssetBundleManager.h"
#include "engine/core/Log.h"
#include "game/garage/AssetBundleSetup.h"
#include "game/garage/CharacterDatabase.h"
#include "game/garage/VehicleDatabaseHandler.h"
#include "game/persistence/SaveManager.h"
#include "game/track/catalogue/ThemeDatabase.h"

#include <algorithm>

void AssetBundlesDatabaseHandler::Install()
{
    SaveManager::SetAssetBundlesLoader(&AssetBundlesDatabaseHandler::Load);
}

void AssetBundlesDatabaseHandler::Load()
{
    if (IsLoaded())
    {
        return;
    }
    engine::RoutineScheduler::StartDetached(LoadSequence());
}

engine::Routine AssetBundlesDatabaseHandler::LoadSequence()
{
    AssetBundleSetup::Prepare();
    auto manifest = engine::AssetBundleManager::Initialize();
    co_await manifest->Wait();

    std::vector<std::string> characterPackages;
    std::string themePackage;
    for (const std::string& name : engine::AssetBundleManager::GetAllAssetBundles())
    {
        if (name.starts_with("characters/"))
        {
            characterPackages.push_back(name);
        }
        else if (name.starts_with("themes/"))
        {
            // Just one theme package is loaded; if several names match, the last one listed is
            // used.
            themePackage = name;
        }
    }
    co_await CharacterDatabase::LoadDatabase(characterPackages);
    co_await ThemeDatabase::LoadDatabase(themePackage);

    // Set only after both catalogues are awaited, and before the save record is touched, so it
    // holds even without a SaveManager.
    Instance()->isLoaded = true;
    engine::Log::Error("Asset Bundles Loaded");

    SaveManager* save = SaveManager::instance();
    if (save == nullptr)
    {
        co_return;
    }
    const std::string& alwaysOwned = VehicleDatabaseHandler::Instance()->GetVehicleName(k_AlwaysOwnedVehicle);
    std::vector<std::string>& owned = save->playerData.characterVehiclesList.characterVehicles;
    // The search keeps later starts from adding the car twice, and the record is saved only if it
    // changed.
    if (!alwaysOwned.empty() && std::find(owned.begin(), owned.end(), alwaysOwned) == owned.end())
    {
        save->AddVehicle(alwaysOwned);
        save->Save();
    }
}
