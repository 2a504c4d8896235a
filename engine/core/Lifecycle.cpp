#include "engine/core/Lifecycle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <vector>

namespace engine
{
namespace
{
std::vector<Component*> Snapshot(const GameObject& object)
{
    std::vector<Component*> components;
    components.reserve(object.components().size());
    for (const auto& component : object.components())
    {
        components.push_back(component.get());
    }
    return components;
}

std::vector<GameObject*> ChildSnapshot(const GameObject& object)
{
    std::vector<GameObject*> children;
    children.reserve(object.children().size());
    for (const auto& child : object.children())
    {
        children.push_back(child.get());
    }
    return children;
}
} // namespace

void Lifecycle::Activate(Component& component)
{
    if (!component.m_Awoken)
    {
        component.m_Awoken = true;
        component.Awake();
    }
    if (component.m_Enabled && !component.m_EnableCalled && !component.m_PendingDestroy &&
        component.gameObject().TakesPart())
    {
        component.m_EnableCalled = true;
        component.OnEnable();
    }
}

void Lifecycle::Deactivate(Component& component, bool stopRoutines)
{
    if (component.m_EnableCalled)
    {
        component.m_EnableCalled = false;
        component.OnDisable();
    }
    if (stopRoutines)
    {
        RoutineScheduler::StopAll(component);
    }
}

void Lifecycle::RunStart(Component& component)
{
    if (!component.m_Started)
    {
        component.m_Started = true;
        component.Start();
    }
}

void Lifecycle::ActivateTree(GameObject& root)
{
    if (!root.TakesPart())
    {
        return;
    }
    const ObjectId rootId = root.Id();
    for (Component* component : Snapshot(root))
    {
        Activate(*component);
        if (!Object::IsAlive(rootId) || !root.TakesPart())
        {
            return;
        }
    }
    for (GameObject* child : ChildSnapshot(root))
    {
        ActivateTree(*child);
    }
}

void Lifecycle::DeactivateTree(GameObject& root)
{
    for (Component* component : Snapshot(root))
    {
        Deactivate(*component, true);
    }
    for (GameObject* child : ChildSnapshot(root))
    {
        DeactivateTree(*child);
    }
}

void Lifecycle::TearDown(Component& component)
{
    Deactivate(component, true);
    if (component.m_Awoken)
    {
        component.m_Awoken = false;
        component.OnDestroy();
    }
}

void Lifecycle::TearDownTree(GameObject& root)
{
    for (Component* component : Snapshot(root))
    {
        TearDown(*component);
    }
    for (GameObject* child : ChildSnapshot(root))
    {
        TearDownTree(*child);
    }
}

void Lifecycle::MarkPendingDestroy(GameObject& root)
{
    root.m_PendingDestroy = true;
    for (const auto& child : root.children())
    {
        MarkPendingDestroy(*child);
    }
}

void Lifecycle::CallFixedUpdate(Component& component) { component.FixedUpdate(); }

void Lifecycle::CallUpdate(Component& component) { component.Update(); }

void Lifecycle::CallLateUpdate(Component& component) { component.LateUpdate(); }

bool Lifecycle::NeedsStart(const Component& component) { return !component.m_Started; }

bool Lifecycle::Runnable(const Component& component)
{
    return component.m_EnableCalled && !component.m_PendingDestroy && !component.gameObject().pendingDestroy();
}

} // namespace engine
