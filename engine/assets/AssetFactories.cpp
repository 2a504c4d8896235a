/*
 * Keeps three process-wide maps, from names to component factories, data-asset factories and
 * shorthands. Registering and finding both go through TheRegistry, which adds the engine's own
 * factories on the first call, so a lookup sees them even if the game registered nothing.
 */
#include "engine/assets/AssetFactories.h"

#include "engine/assets/EngineComponentFactories.h"

#include <map>

namespace engine
{
namespace
{
struct Registry
{
    std::map<std::string, ComponentFactory, std::less<>> components;
    std::map<std::string, DataAssetFactory, std::less<>> dataAssets;
    std::map<std::string, Shorthand, std::less<>> shorthands;
};

// The engine's factories join on first use: a static library would drop self-registering files that
// nothing refers to. They go first, so a game registration under the same name wins.
Registry& TheRegistry()
{
    static Registry registry;
    static bool engineRegistered = false;
    if (!engineRegistered)
    {
        // Set before the call, not after: Register may add its factories through the methods
        // below, which come back here, and would otherwise start it again without end.
        engineRegistered = true;
        EngineComponentFactories::Register();
    }
    return registry;
}

template <class Map> const typename Map::mapped_type* Lookup(const Map& map, std::string_view key)
{
    const auto found = map.find(key);
    // Points into the map. Other registrations don't move the entry, but one under the same name
    // overwrites what the pointer shows.
    return found != map.end() ? &found->second : nullptr;
}
} // namespace

void AssetFactories::RegisterComponent(std::string type, ComponentFactory factory)
{
    TheRegistry().components[std::move(type)] = std::move(factory);
}

void AssetFactories::RegisterDataAsset(std::string type, DataAssetFactory factory)
{
    TheRegistry().dataAssets[std::move(type)] = std::move(factory);
}

void AssetFactories::RegisterShorthand(std::string key, Shorthand shorthand)
{
    TheRegistry().shorthands[std::move(key)] = std::move(shorthand);
}

const ComponentFactory* AssetFactories::FindComponent(std::string_view type)
{
    return Lookup(TheRegistry().components, type);
}

const DataAssetFactory* AssetFactories::FindDataAsset(std::string_view type)
{
    return Lookup(TheRegistry().dataAssets, type);
}

const Shorthand* AssetFactories::FindShorthand(std::string_view key)
{
    return Lookup(TheRegistry().shorthands, key);
}

} // namespace engine
