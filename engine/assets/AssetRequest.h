#pragma once
// An asynchronous load: made by AssetBundleManager, completed by it on a later frame. Poll isDone() or wait
// from a routine with `co_await request->Wait();`. A failed load is done too, with no asset (and a logged
// error).
#include "engine/assets/DataAsset.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>

namespace engine
{

class GameObject;

class AssetRequest : public std::enable_shared_from_this<AssetRequest>
{
public:
    AssetRequest(std::string bundleName, std::string assetName)
        : m_BundleName(std::move(bundleName)), m_AssetName(std::move(assetName))
    {
    }

    const std::string& bundleName() const { return m_BundleName; }
    const std::string& assetName() const { return m_AssetName; }
    bool isDone() const { return m_Done; }

    // The template asked for, or null.
    GameObject* asset() const { return m_Object; }
    // The data asset asked for, if it is of type T, or null.
    template <class T> T* GetData() const { return dynamic_cast<T*>(m_Data); }

    WaitUntil Wait() const
    {
        return WaitUntil{[self = shared_from_this()] { return self->isDone(); }};
    }

private:
    friend class AssetLoading;
    void Complete(GameObject* object, DataAsset* data)
    {
        m_Object = object;
        m_Data = data;
        m_Done = true;
    }

    std::string m_BundleName;
    std::string m_AssetName;
    GameObject* m_Object = nullptr;
    DataAsset* m_Data = nullptr;
    bool m_Done = false;
};

} // namespace engine
