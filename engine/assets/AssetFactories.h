#pragma once
// The registry that turns asset JSON into engine things: component factories by type name (game code
// registers its own kinds), data-asset factories by type name, and shorthand keys that let a designer
// write {"obstacle": "Full"} for an object carrying one component.
#include "engine/assets/DataAsset.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{

class AssetReader;
class GameObject;

using ComponentFactory = std::function<void(GameObject& object, AssetReader& fields)>;
using DataAssetFactory = std::function<std::unique_ptr<DataAsset>(AssetReader& fields)>;

struct Shorthand
{
    std::string componentType; // the component the object gets
    std::string valueField;    // the component field that receives the shorthand's value
    std::string objectName;    // the object's name unless the description names it
};

class AssetFactories
{
public:
    // A later registration under the same name replaces the earlier one.
    static void RegisterComponent(std::string type, ComponentFactory factory);
    static void RegisterDataAsset(std::string type, DataAssetFactory factory);
    static void RegisterShorthand(std::string key, Shorthand shorthand);

    static const ComponentFactory* FindComponent(std::string_view type);
    static const DataAssetFactory* FindDataAsset(std::string_view type);
    static const Shorthand* FindShorthand(std::string_view key);
};

} // namespace engine
