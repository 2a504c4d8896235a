#pragma once
// Start-up loading of the game's bundles, in a fixed order: the manifest, then every driver bundle
// ("characters/..."), then the track themes ("themes/..."); finally the always-owned car joins the record.
// SaveManager.Load starts it once Install has been called.
#include "engine/core/Routine.h"
#include "game/persistence/Singleton.h"

#include <string>
#include <vector>

class AssetBundlesDatabaseHandler : public Singleton<AssetBundlesDatabaseHandler>
{
public:
    static constexpr int k_AlwaysOwnedVehicle = 2;

    // Makes SaveManager.Load start the loading sequence.
    static void Install();
    // Starts the loading sequence on a routine of its own, unless the bundles are loaded.
    static void Load();
    static bool IsLoaded() { return Instance()->isLoaded; }

    static engine::Routine LoadSequence();

private:
    bool isLoaded = false;
};
