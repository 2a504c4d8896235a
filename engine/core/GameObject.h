#pragma once
// A named node of a scene: a Transform, components, children, a layer and an active flag.
// A GameObject owns its children and components; a scene owns its root objects; a template owns itself.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeAnswers.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine
{

class Scene;

class GameObject final : public Object
{
public:
    // Creates an object under the parent, or at the root of the scene being built (else the active scene).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Creates the root of a template: an object tree in no scene that only serves to be copied.
    static std::unique_ptr<GameObject> CreateTemplate(std::string name);

    explicit GameObject(std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    int layer() const { return m_Layer; }
    void SetLayer(int layer)
    {
        s_LayerChanges += layer != m_Layer ? 1 : 0;
        m_Layer = layer;
    }
    // Counts the layer changes of every object.
    static uint64_t layerChanges() { return s_LayerChanges; }
    const std::string& tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }

    bool activeSelf() const { return m_ActiveSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() { return m_Transform; }
    const Transform& transform() const { return m_Transform; }
    Scene* scene() const { return m_Scene; }
    GameObject* parentObject() const { return m_Parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_Children; }
    // Room for `count` children, for an object that takes children in while the game runs.
    void ReserveChildren(size_t count) { m_Children.reserve(count); }

    template <class T, class... Args> T* AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }

    // Finds a descendant by name; "a/b" walks a path of child names.
    GameObject* Find(std::string_view name) const;

    // True when the object is in a loaded scene and active: only then do its components get calls.
    bool TakesPart() const;
    bool pendingDestroy() const { return m_PendingDestroy; }
    // Counts the objects taken from a parent or put under one, of every object.
    static uint64_t attachments() { return s_Attachments; }

private:
    friend class Transform;
    friend class Lifecycle;
    friend class Scene;
    friend class SceneManager;
    friend class Instantiator;
    friend class RunLists;

    // The loop's record of this root among its run lists; none after a change under it.
    static constexpr uint32_t k_NoRunEntry = ~0u;

    Component* Attach(std::unique_ptr<Component> component);
    void SetSceneRecursive(Scene* scene);
    std::vector<std::unique_ptr<GameObject>>* SiblingList();
    std::unique_ptr<GameObject> DetachFromOwner();
    static GameObject* AttachTo(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene,
                                int index = -1);

    template <class T> static std::unique_ptr<Component> CloneAs(const Component& original);

    std::string m_Name;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_PendingDestroy = false;
    Scene* m_Scene = nullptr;
    static inline uint64_t s_Attachments = 0;
    static inline uint64_t s_LayerChanges = 0;
    GameObject* m_Parent = nullptr;
    uint32_t m_RunEntry = k_NoRunEntry;
    Transform m_Transform;
    std::vector<std::unique_ptr<Component>> m_Components;
    std::vector<std::unique_ptr<GameObject>> m_Children;
};

template <class T> std::unique_ptr<Component> GameObject::CloneAs(const Component& original)
{
    if constexpr (std::is_copy_constructible_v<T>)
    {
        return std::make_unique<T>(static_cast<const T&>(original));
    }
    else
    {
        return nullptr;
    }
}

template <class T, class... Args> T* GameObject::AddComponent(Args&&... args)
{
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->m_Clone = &CloneAs<T>;
    return static_cast<T*>(Attach(std::move(component)));
}

// The component as a T, or null; whether its concrete type is a T is worked out once per type.
template <class T> T* AsComponent(Component& component)
{
    if constexpr (std::is_base_of_v<Component, T>)
    {
        static TypeAnswers isT;
        const bool answer =
            isT.Of(typeid(component), [&component] { return dynamic_cast<T*>(&component) != nullptr; });
        return answer ? static_cast<T*>(&component) : nullptr;
    }
    else
    {
        return dynamic_cast<T*>(&component);
    }
}

template <class T> T* GameObject::GetComponent() const
{
    if constexpr (std::is_same_v<T, Transform>)
    {
        return const_cast<Transform*>(&m_Transform);
    }
    else
    {
        for (const auto& component : m_Components)
        {
            if (!component->m_PendingDestroy)
            {
                if (auto* typed = AsComponent<T>(*component))
                {
                    return typed;
                }
            }
        }
        return nullptr;
    }
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !activeInHierarchy())
    {
        return nullptr;
    }
    if (T* own = GetComponent<T>())
    {
        return own;
    }
    for (const auto& child : m_Children)
    {
        if (T* found = child->GetComponentInChildren<T>(includeInactive))
        {
            return found;
        }
    }
    return nullptr;
}

template <class T> T* GameObject::GetComponentInParent() const
{
    for (const GameObject* object = this; object != nullptr; object = object->m_Parent)
    {
        if (T* found = object->GetComponent<T>())
        {
            return found;
        }
    }
    return nullptr;
}

template <class T> void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const
{
    if (!includeInactive && !activeInHierarchy())
    {
        return;
    }
    if constexpr (std::is_same_v<T, Transform>)
    {
        out.push_back(const_cast<Transform*>(&m_Transform));
    }
    else
    {
        for (const auto& component : m_Components)
        {
            if (auto* typed = AsComponent<T>(*component); typed != nullptr && !component->m_PendingDestroy)
            {
                out.push_back(typed);
            }
        }
    }
    for (const auto& child : m_Children)
    {
        child->GetComponentsInChildren<T>(out, includeInactive);
    }
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    GetComponentsInChildren<T>(out, includeInactive);
    return out;
}

template <class T> T* Component::GetComponent() const
{
    return m_GameObject->GetComponent<T>();
}

template <class T> T* Component::GetComponentInChildren(bool includeInactive) const
{
    return m_GameObject->GetComponentInChildren<T>(includeInactive);
}

template <class T> T* Component::GetComponentInParent() const
{
    return m_GameObject->GetComponentInParent<T>();
}

} // namespace engine
