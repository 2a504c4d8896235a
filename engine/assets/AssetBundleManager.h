#pragma once
// The game's bundles, read from a base location ("<streaming assets>/AssetBundles/<platform>/"):
// "manifest.json" lists the bundle names, and each bundle is read once, on first use, then kept.
// Every load is asynchronous: the request completes at the start of a later frame. The bundles stay loaded
// until an engine reset (the end of a game session), which unloads them after every scene is gone.
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetRequest.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class AssetBundleManager
{
public:
    static void SetBaseLocation(std::string location);
    static const std::string& baseLocation();

    // Reads the manifest ({"bundles": [names]}) on the next frame. A missing or bad manifest is logged and
    // leaves the list empty; the request completes either way.
    static std::shared_ptr<AssetRequest> Initialize();
    static bool isInitialized();
    // Bundle names in manifest order.
    static const std::vector<std::string>& GetAllAssetBundles();

    // The named asset (template or data) of a bundle, completed on a later frame. Once the manifest is read,
    // only bundles it lists can be loaded.
    static std::shared_ptr<AssetRequest> LoadAssetAsync(std::string bundleName, std::string assetName);
    // Reads a bundle now, for data a scene needs while it is built; later loads of it are instant.
    static const AssetBundle& LoadAssetBundleImmediately(const std::string& bundleName);
    // A bundle read by an earlier load, or null.
    static const AssetBundle* GetLoadedAssetBundle(std::string_view bundleName);

    // Forgets the manifest and every bundle; whatever still holds their templates must be reset first.
    static void UnloadAllAssetBundles();
};

} // namespace engine
