/*
 * Keeps a bundle's assets in one map by name, where each entry has a slot for an object and a slot
 * for data.
 */
#include "engine/assets/AssetBundle.h"

namespace engine
{

GameObject* AssetBundle::LoadAsset(std::string_view assetName) const
{
    const auto found = m_Assets.find(assetName);
    return found != m_Assets.end() ? found->second.object.get() : nullptr;
}

DataAsset* AssetBundle::LoadDataAsset(std::string_view assetName) const
{
    const auto found = m_Assets.find(assetName);
    return found != m_Assets.end() ? found->second.data.get() : nullptr;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const
{
    std::vector<std::string> names;
    // The map iterates in key order, so the names come out sorted, not in the order they were
    // added.
    for (const auto& entry : m_Assets)
    {
        names.push_back(entry.first);
    }
    return names;
}

void AssetBundle::AddObject(std::string assetName, std::unique_ptr<GameObject> object)
{
    // Replaces only this slot. An object already there is destroyed, and pointers LoadAsset gave
    // out for it dangle.
    m_Assets[std::move(assetName)].object = std::move(object);
}

void AssetBundle::AddData(std::string assetName, std::unique_ptr<DataAsset> data)
{
    m_Assets[std::move(assetName)].data = std::move(data);
}

} // namespace engine
