#pragma once
// Start-up loading of the game's bundles, in a fixed order: the manifest, then every driver bundle
// ("characters/..."), then the track themes ("themes/..."); finally the always-owned car joins the record.
// SaveManager.Load starts it once Install has been called.
#include "engine/core/Routine.h"

#include <string>
#include <vector>

class AssetBundlesDatabaseHandler
{
public:
    static constexpr int k_AlwaysOwnedVehicle = 2;

    // Makes SaveManager.Load start the loading sequence.
    static void Install();
    // Starts the loading sequence on a routine of its own, unless the bundles are loaded.
    static void Load();
    static bool IsLoaded() { return isLoaded; }

    // The base location ("<streaming assets>/AssetBundles/<platform>/") and the content factories;
    // idempotent.
    static void PrepareAssetBundleManager();
    static engine::Routine LoadSequence();

    // Forgets that loading finished (tests).
    static void Reset() { isLoaded = false; }

private:
    static inline bool isLoaded = false;
};
