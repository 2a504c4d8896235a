/*
 * Copies object trees and destroys objects, at once or later. Both Copy overloads clone the tree,
 * redirect its inner handles and attach it through CopyUnder, then settle the transform before
 * Lifecycle wakes the copy. Destroy queues an id with a due time; ProcessDestroys hands the due
 * ones to DestroyImmediate, which runs the teardown callbacks of objects in a scene before freeing
 * them.
 */
#include "engine/core/Instantiate.h"

#include "engine/core/BorrowedList.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <vector>

namespace engine
{
namespace
{
// Keeps an id rather than a pointer: if the object goes earlier by another way, the id resolves to
// null.
struct PendingDestroy
{
    ObjectId id;
    double dueTime;
};

// Room for the pick-ups of a busy frame, so destroying them does not grow the lists.
template <class T> std::vector<T> WithRoomForABusyFrame()
{
    std::vector<T> list;
    list.reserve(64);
    return list;
}

std::vector<PendingDestroy>& Pending()
{
    static std::vector<PendingDestroy> pending = WithRoomForABusyFrame<PendingDestroy>();
    return pending;
}
} // namespace

// Works depth first and wakes nothing, leaving out components and children already marked for
// destruction. Each copied object, transform and component is entered in the remapper so handles
// to it can be redirected.
std::unique_ptr<GameObject> Instantiator::CopyTree(const GameObject& original, RefRemapper& remapper)
{
    auto copy = std::make_unique<GameObject>(original.m_Name);
    copy->m_Tag = original.m_Tag;
    copy->m_Layer = original.m_Layer;
    copy->m_ActiveSelf = original.m_ActiveSelf;
    copy->m_Transform.m_LocalPosition = original.m_Transform.m_LocalPosition;
    copy->m_Transform.m_LocalRotation = original.m_Transform.m_LocalRotation;
    copy->m_Transform.m_LocalScale = original.m_Transform.m_LocalScale;
    remapper.Map(&original, copy.get());
    remapper.Map(&original.m_Transform, &copy->m_Transform);
    for (const auto& component : original.m_Components)
    {
        if (component->m_PendingDestroy)
        {
            continue;
        }
        std::unique_ptr<Component> clone =
            component->m_Clone != nullptr ? component->m_Clone(*component) : nullptr;
        if (!clone)
        {
            Log::Error("A component of '" + original.m_Name + "' can't be copied; the copy goes without it");
            continue;
        }
        // The clone function travels with the copy, so the copy can itself be instantiated again.
        clone->m_Clone = component->m_Clone;
        clone->m_GameObject = copy.get();
        remapper.Map(component.get(), clone.get());
        copy->m_Components.push_back(std::move(clone));
    }
    for (const auto& child : original.m_Children)
    {
        if (child->m_PendingDestroy)
        {
            continue;
        }
        std::unique_ptr<GameObject> childCopy = CopyTree(*child, remapper);
        childCopy->m_Parent = copy.get();
        copy->m_Children.push_back(std::move(childCopy));
    }
    return copy;
}

GameObject* Instantiator::CopyUnder(const GameObject& original, Transform* parent)
{
    std::unique_ptr<GameObject> copy;
    {
        // Handles copied while the remapper lives record themselves with it. Apply waits for the
        // whole tree, as a handle may point at a child copied later, and the scope ends this
        // recording before AttachTo runs.
        RefRemapper remapper;
        copy = CopyTree(original, remapper);
        remapper.Apply();
    }
    GameObject* parentObject = parent != nullptr ? &parent->gameObject() : nullptr;
    Scene* scene = parentObject != nullptr ? parentObject->scene() : &SceneManager::SceneForNewObjects();
    return GameObject::AttachTo(std::move(copy), parentObject, scene);
}

GameObject* Instantiator::Copy(const GameObject& original, Transform* parent, bool worldPositionStays)
{
    GameObject* placed = CopyUnder(original, parent);
    if (worldPositionStays && parent != nullptr)
    {
        // A root original at x 5, copied under an unturned, unscaled parent at x 10, would land at
        // 15; writing back the world position returns it to 5. The scale stays local.
        placed->transform().SetPosition(original.transform().position());
        placed->transform().SetRotation(original.transform().rotation());
    }
    Lifecycle::ActivateTree(*placed);
    return placed;
}

GameObject* Instantiator::Copy(const GameObject& original, const glm::vec3& position,
                               const glm::quat& rotation, Transform* parent)
{
    GameObject* placed = CopyUnder(original, parent);
    // Placed before ActivateTree, so Awake and OnEnable already see the final position.
    placed->transform().SetPosition(position);
    placed->transform().SetRotation(rotation);
    Lifecycle::ActivateTree(*placed);
    return placed;
}

void Instantiator::Destroy(Object* object, float delay)
{
    if (object == nullptr)
    {
        return;
    }
    if (auto* gameObject = dynamic_cast<GameObject*>(object))
    {
        // The mark stops the object from running at once, while its memory lasts until
        // ProcessDestroys; with a delay it runs on until due.
        if (delay <= 0.0f)
        {
            Lifecycle::MarkPendingDestroy(*gameObject);
        }
    }
    else if (auto* component = dynamic_cast<Component*>(object))
    {
        if (dynamic_cast<Transform*>(component) != nullptr)
        {
            Log::Error("Can't destroy the Transform of '" + component->name() +
                       "'; destroy the object instead");
            return;
        }
        if (delay <= 0.0f)
        {
            component->m_PendingDestroy = true;
        }
    }
    // A negative delay counts as none. Called at time 10 with a delay of 2, the entry falls due at
    // 12.
    Pending().push_back(PendingDestroy{object->Id(), Time::time() + std::max(0.0f, delay)});
}

void Instantiator::DestroyImmediate(Object* object)
{
    if (object == nullptr)
    {
        return;
    }
    if (auto* gameObject = dynamic_cast<GameObject*>(object))
    {
        DestroyObjectNow(*gameObject);
    }
    else if (auto* component = dynamic_cast<Component*>(object))
    {
        DestroyComponentNow(*component);
    }
}

void Instantiator::DestroyObjectNow(GameObject& object)
{
    if (object.scene() == nullptr && object.parentObject() == nullptr)
    {
        Log::Error("Can't destroy '" + object.name() + "': it is the root of a template, owned by its asset");
        return;
    }
    if (object.scene() != nullptr)
    {
        Lifecycle::TearDownTree(object);
    }
    if (!Object::IsAlive(object.Id()))
    {
        return;
    }
    std::unique_ptr<GameObject> owned = object.DetachFromOwner();
    owned.reset();
}

void Instantiator::DestroyComponentNow(Component& component)
{
    // A Transform is a member of its object and not an entry in the component list, so it can't be
    // removed alone.
    if (dynamic_cast<Transform*>(&component) != nullptr)
    {
        return;
    }
    GameObject& owner = component.gameObject();
    if (owner.scene() != nullptr)
    {
        Lifecycle::TearDown(component);
    }
    auto& components = owner.m_Components;
    std::erase_if(components, [&component](const std::unique_ptr<Component>& entry)
                  { return entry.get() == &component; });
}

void Instantiator::ProcessDestroys()
{
    std::vector<PendingDestroy>& pending = Pending();
    if (pending.empty())
    {
        return;
    }
    const double now = Time::time();
    static std::vector<ObjectId> s_SpareDue = WithRoomForABusyFrame<ObjectId>();
    BorrowedList<ObjectId> due(s_SpareDue);
    // Due ids are moved out first, because callbacks run by the destruction may call Destroy and
    // grow the pending list; such entries wait for the next call. An id queued twice resolves to
    // null the second time and is passed over.
    std::erase_if(pending,
                  [&](const PendingDestroy& entry)
                  {
                      if (entry.dueTime <= now)
                      {
                          due->push_back(entry.id);
                          return true;
                      }
                      return false;
                  });
    for (const ObjectId& id : *due)
    {
        DestroyImmediate(Object::Resolve(id));
    }
}

void Instantiator::Clear()
{
    Pending().clear();
}

} // namespace engine
