/*
 * Holds the process-wide state of the loaded bundles and serves asset requests one frame late.
 * Initialize and LoadAssetAsync only queue a request stamped with the current frame; AssetLoading,
 * a subsystem of the engine, completes it in a later BeginFrame. There a manifest request fills
 * the list of bundle names, while an asset request checks that list, loads the bundle through
 * LoadedBundle if need be and looks the asset up. LoadAssetBundleImmediately goes straight to
 * LoadedBundle, without the queue or the list. An engine reset clears all but the base location.
 */
#include "engine/assets/AssetBundleManager.h"

#include "engine/assets/AssetBundleLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace engine
{
namespace
{
constexpr const char* k_ManifestFile = "manifest.json";

struct Pending
{
    // `frame` is the frame the request was made in; `manifest` alone decides how it is processed.
    std::shared_ptr<AssetRequest> request;
    int frame;
    bool manifest;
};

struct ManagerState
{
    std::string baseLocation;
    std::vector<std::string> bundleNames;
    // True once a manifest read was tried, even if it failed; the list is then empty and later
    // asset requests are refused as not listed.
    bool initialized = false;
    std::map<std::string, std::unique_ptr<AssetBundle>, std::less<>> bundles;
    std::vector<Pending> pending;
};

// Never destroyed: the bundles' objects must not outlive the engine's table of live objects at exit.
ManagerState& State()
{
    static ManagerState& state = *new ManagerState;
    return state;
}

std::vector<std::string> ReadManifest()
{
    std::vector<std::string> names;
    const std::filesystem::path path = std::filesystem::path(State().baseLocation) / k_ManifestFile;
    std::unique_ptr<Json> manifest = AssetBundleLoader::ParseFile(path, path.string());
    if (!manifest)
    {
        return names;
    }
    // A document that isn't an object is mapped to end() as well, so one test covers it and a
    // missing "bundles".
    const auto bundles = manifest->is_object() ? manifest->find("bundles") : manifest->end();
    if (bundles == manifest->end() || !bundles->is_array())
    {
        Log::Error(path.string() + ": expected {\"bundles\": [names of bundles]}");
        return names;
    }
    for (const Json& name : *bundles)
    {
        if (!name.is_string())
        {
            Log::Error(path.string() + ": bundle name " + name.dump() + " is not a text");
            continue;
        }
        names.push_back(name.get<std::string>());
    }
    return names;
}

// Declared ahead because LoadedBundle needs AssetLoading, which is defined further down.
void JoinTheFrame();

AssetBundle& LoadedBundle(const std::string& name)
{
    // Joins here too, so that bundles loaded without any request are still unloaded by the engine
    // reset.
    JoinTheFrame();
    auto& bundles = State().bundles;
    auto found = bundles.find(name);
    if (found == bundles.end())
    {
        // A bundle that failed to load is kept as well, empty, so its files aren't read and its
        // errors aren't logged again on each use.
        found = bundles.emplace(name, AssetBundleLoader::Load(State().baseLocation, name)).first;
    }
    return *found->second;
}

} // namespace

// Takes part in the frame so that requests complete at the start of the frame after the one that made them.
// An engine reset ends the game session: every scene is gone by then, so no template of a bundle is still
// held, and the bundles go with the requests.
class AssetLoading final : public Subsystem
{
public:
    static void Join()
    {
        static AssetLoading loading;
        Engine::AddSubsystem(loading);
    }

    static void Enqueue(std::shared_ptr<AssetRequest> request, bool manifest)
    {
        Join();
        State().pending.push_back(Pending{std::move(request), Time::frameCount(), manifest});
    }

    void BeginFrame() override
    {
        auto& pending = State().pending;
        // Due requests are moved out before any is processed: loading runs component factories,
        // and a request queued from one would change `pending` in the middle of the loop.
        std::vector<Pending> due;
        for (auto it = pending.begin(); it != pending.end();)
        {
            // A request made in frame 10 fails 10 < 10 if BeginFrame still runs in that frame, and
            // is taken in frame 11. The order of requests is kept, so a load queued right after
            // Initialize finds the manifest read.
            if (it->frame < Time::frameCount())
            {
                due.push_back(std::move(*it));
                it = pending.erase(it);
            }
            else
            {
                ++it;
            }
        }
        for (Pending& entry : due)
        {
            Process(entry);
        }
    }

    void OnEngineReset() override { AssetBundleManager::UnloadAllAssetBundles(); }

private:
    static void Process(Pending& entry)
    {
        if (entry.manifest)
        {
            // The list and the flag are set before Complete, so whoever sees the request done also
            // sees the names.
            State().bundleNames = ReadManifest();
            State().initialized = true;
            entry.request->Complete(nullptr, nullptr);
            return;
        }
        CompleteAssetRequest(*entry.request);
    }

    static void CompleteAssetRequest(AssetRequest& request)
    {
        const ManagerState& state = State();
        const bool listed = std::find(state.bundleNames.begin(), state.bundleNames.end(),
                                      request.bundleName()) != state.bundleNames.end();
        // Until the manifest has been read, a bundle of any name is tried.
        if (state.initialized && !listed)
        {
            Log::Error("Asset bundle '" + request.bundleName() + "' is not listed in " + k_ManifestFile);
            request.Complete(nullptr, nullptr);
            return;
        }
        const AssetBundle& bundle = LoadedBundle(request.bundleName());
        // An asset that failed to build is contained but empty: the request completes with two
        // nulls and no second message.
        if (!bundle.Contains(request.assetName()))
        {
            Log::Error("Asset bundle '" + request.bundleName() + "' has no asset named '" +
                       request.assetName() + "'");
        }
        request.Complete(bundle.LoadAsset(request.assetName()), bundle.LoadDataAsset(request.assetName()));
    }
};

namespace
{
void JoinTheFrame()
{
    AssetLoading::Join();
}
} // namespace

void AssetBundleManager::SetBaseLocation(std::string location)
{
    State().baseLocation = std::move(location);
}

const std::string& AssetBundleManager::baseLocation()
{
    return State().baseLocation;
}

std::shared_ptr<AssetRequest> AssetBundleManager::Initialize()
{
    // The names only label the request; the `true` below is what makes it read the manifest.
    auto request = std::make_shared<AssetRequest>("", k_ManifestFile);
    AssetLoading::Enqueue(request, true);
    return request;
}

bool AssetBundleManager::isInitialized()
{
    return State().initialized;
}

const std::vector<std::string>& AssetBundleManager::GetAllAssetBundles()
{
    return State().bundleNames;
}

std::shared_ptr<AssetRequest> AssetBundleManager::LoadAssetAsync(std::string bundleName,
                                                                 std::string assetName)
{
    auto request = std::make_shared<AssetRequest>(std::move(bundleName), std::move(assetName));
    AssetLoading::Enqueue(request, false);
    return request;
}

const AssetBundle& AssetBundleManager::LoadAssetBundleImmediately(const std::string& bundleName)
{
    return LoadedBundle(bundleName);
}

const AssetBundle* AssetBundleManager::GetLoadedAssetBundle(std::string_view bundleName)
{
    const auto& bundles = State().bundles;
    const auto found = bundles.find(bundleName);
    return found != bundles.end() ? found->second.get() : nullptr;
}

void AssetBundleManager::UnloadAllAssetBundles()
{
    // Destroys the templates and data, so pointers from completed requests and references to
    // bundles dangle afterwards. Requests still queued are dropped without being completed.
    ManagerState& state = State();
    state.bundles.clear();
    state.bundleNames.clear();
    state.initialized = false;
    state.pending.clear();
}

} // namespace engine
