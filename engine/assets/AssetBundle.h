#pragma once
// One loaded bundle: its named assets, each an object template (an inactive-in-no-scene tree that serves to
// be copied) or a data asset. The bundle owns them; they live until the bundle is unloaded.
#include "engine/assets/DataAsset.h"
#include "engine/core/GameObject.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class AssetBundle
{
public:
    explicit AssetBundle(std::string name) : m_Name(std::move(name)) {}

    const std::string& name() const { return m_Name; }
    bool Contains(std::string_view assetName) const { return m_Assets.find(assetName) != m_Assets.end(); }
    // The template of that name, or null (also for a data asset).
    GameObject* LoadAsset(std::string_view assetName) const;
    // The data asset of that name, or null (also for a template).
    DataAsset* LoadDataAsset(std::string_view assetName) const;
    std::vector<std::string> GetAllAssetNames() const;

    // A failed asset is still added, empty, so that asking for it answers null without a second message.
    void AddObject(std::string assetName, std::unique_ptr<GameObject> object);
    void AddData(std::string assetName, std::unique_ptr<DataAsset> data);

private:
    struct Asset
    {
        std::unique_ptr<GameObject> object;
        std::unique_ptr<DataAsset> data;
    };

    std::string m_Name;
    std::map<std::string, Asset, std::less<>> m_Assets;
};

} // namespace engine
