/*
 * Keeps the object tree and moves ownership between a parent's child list and a scene's root list.
 * DetachFromOwner takes an object out and hands its ownership to the caller; AttachTo puts it into
 * its new list. Both count the move and note it with Lifecycle, whose change count tells the frame
 * loop to collect its run lists again. Lifecycle calls for activation are made only when TakesPart
 * is true or changes.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

#include <algorithm>

namespace engine
{

GameObject* GameObject::Create(std::string name, Transform* parent)
{
    auto object = std::make_unique<GameObject>(std::move(name));
    if (parent != nullptr)
    {
        GameObject* parentObject = &parent->gameObject();
        // The parent's scene is null inside a template, so children created there stay out of
        // every scene too.
        return AttachTo(std::move(object), parentObject, parentObject->m_Scene);
    }
    return AttachTo(std::move(object), nullptr, &SceneManager::SceneForNewObjects());
}

std::unique_ptr<GameObject> GameObject::CreateTemplate(std::string name)
{
    return std::make_unique<GameObject>(std::move(name));
}

GameObject::GameObject(std::string name) : m_Name(std::move(name))
{
    m_Transform.m_GameObject = this;
}

GameObject::~GameObject()
{
    // Children first, then components, so no component outlives the objects below it.
    m_Children.clear();
    m_Components.clear();
}

bool GameObject::activeInHierarchy() const
{
    for (const GameObject* object = this; object != nullptr; object = object->m_Parent)
    {
        if (!object->m_ActiveSelf)
        {
            return false;
        }
    }
    return true;
}

bool GameObject::TakesPart() const
{
    return m_Scene != nullptr && m_Scene->isLoaded() && activeInHierarchy();
}

void GameObject::SetActive(bool active)
{
    if (m_ActiveSelf == active)
    {
        return;
    }
    // Asked before and after, because the flag alone doesn't decide: under an inactive parent both
    // answers are false and no lifecycle call is made.
    const bool wasTakingPart = TakesPart();
    m_ActiveSelf = active;
    const bool takesPart = TakesPart();
    if (!wasTakingPart && takesPart)
    {
        Lifecycle::ActivateTree(*this);
    }
    else if (wasTakingPart && !takesPart)
    {
        Lifecycle::DeactivateTree(*this);
    }
}

// Direct children are tried first, then a plain name is searched for depth-first below each of
// them. In "a/b" the "a" must be a direct child, but "b" is then looked up as a plain name and may
// lie deeper. If the first "a" has no "b", the next child named "a" is tried.
GameObject* GameObject::Find(std::string_view name) const
{
    const size_t slash = name.find('/');
    const std::string_view head = name.substr(0, slash);
    for (const auto& child : m_Children)
    {
        if (child->m_Name == head)
        {
            if (slash == std::string_view::npos)
            {
                return child.get();
            }
            if (GameObject* found = child->Find(name.substr(slash + 1)))
            {
                return found;
            }
        }
    }
    if (slash != std::string_view::npos)
    {
        return nullptr;
    }
    for (const auto& child : m_Children)
    {
        if (GameObject* found = child->Find(name))
        {
            return found;
        }
    }
    return nullptr;
}

Component* GameObject::Attach(std::unique_ptr<Component> component)
{
    // The owner is set and the component listed before activation, so its first callbacks can
    // reach the object and find the component on it.
    component->m_GameObject = this;
    Component* added = component.get();
    m_Components.push_back(std::move(component));
    if (TakesPart())
    {
        Lifecycle::Activate(*added);
    }
    return added;
}

void GameObject::SetSceneRecursive(Scene* scene)
{
    m_Scene = scene;
    for (const auto& child : m_Children)
    {
        child->SetSceneRecursive(scene);
    }
}

std::vector<std::unique_ptr<GameObject>>* GameObject::SiblingList()
{
    if (m_Parent != nullptr)
    {
        return &m_Parent->m_Children;
    }
    // The root of a template has neither parent nor scene, so it has no list and can't be
    // detached.
    return m_Scene != nullptr ? &m_Scene->m_Roots : nullptr;
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner()
{
    std::vector<std::unique_ptr<GameObject>>* owner = SiblingList();
    if (owner == nullptr)
    {
        return nullptr;
    }
    auto found =
        std::find_if(owner->begin(), owner->end(),
                     [this](const std::unique_ptr<GameObject>& entry) { return entry.get() == this; });
    if (found == owner->end())
    {
        return nullptr;
    }
    // Ownership is moved out before the erase, which would otherwise destroy the object.
    std::unique_ptr<GameObject> self = std::move(*found);
    // Noted while m_Parent still links the object to the tree it is leaving.
    Lifecycle::NoteChange(*this);
    owner->erase(found);
    m_Parent = nullptr;
    ++s_Attachments;
    return self;
}

GameObject* GameObject::AttachTo(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene,
                                 int index)
{
    GameObject* attached = object.get();
    if (parent == nullptr && scene == nullptr)
    {
        scene = &SceneManager::SceneForNewObjects();
    }
    std::vector<std::unique_ptr<GameObject>>& owner = parent != nullptr ? parent->m_Children : scene->m_Roots;
    // A negative or too large index appends. With 3 siblings, index 1 inserts after the first,
    // while 3, 4 and -1 all go to the end.
    const auto position =
        index < 0 || index > static_cast<int>(owner.size()) ? owner.end() : owner.begin() + index;
    owner.insert(position, std::move(object));
    attached->m_Parent = parent;
    ++s_Attachments;
    Lifecycle::NoteChange(*attached);
    // The parent's scene wins over the scene argument, and the whole subtree takes it, so
    // descendants never keep the scene they came from.
    attached->SetSceneRecursive(parent != nullptr ? parent->m_Scene : scene);
    attached->m_Transform.MarkDirty();
    return attached;
}

} // namespace engine
