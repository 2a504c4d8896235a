#include "engine/core/Lifecycle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/WithRoom.h"

#include <vector>

namespace engine
{
namespace
{
// The snapshots along the deepest walk of a run's trees, with room to spare.
constexpr size_t k_StackRoom = 2048;

// The components or children of one object as they were when a walk over them began (the calls it makes may
// add or remove some). Every snapshot lies on one stack of its kind, above the snapshots of the walks that
// are still going on, so a walk takes nothing from the heap once the stack has grown to the deepest tree.
template <class T> class Snapshot
{
public:
    template <class Owned> explicit Snapshot(const std::vector<Owned>& owned) : m_Start(Stack().size())
    {
        for (const auto& entry : owned)
        {
            Stack().push_back(entry.get());
        }
        m_Size = Stack().size() - m_Start;
    }
    ~Snapshot() { Stack().resize(m_Start); }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    size_t size() const { return m_Size; }
    // By place, never by reference: a walk inside this one may move the stack.
    T& operator[](size_t index) const { return *Stack()[m_Start + index]; }

private:
    static std::vector<T*>& Stack()
    {
        // Never destroyed: objects torn down while the program exits still walk here.
        static auto* stack = new std::vector<T*>(WithRoom<T*>(k_StackRoom));
        return *stack;
    }

    size_t m_Start;
    size_t m_Size = 0;
};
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
        NoteChange(component.gameObject());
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
    const Snapshot<Component> components(root.components());
    for (size_t i = 0; i < components.size(); ++i)
    {
        Activate(components[i]);
        if (!Object::IsAlive(rootId) || !root.TakesPart())
        {
            return;
        }
    }
    const Snapshot<GameObject> children(root.children());
    for (size_t i = 0; i < children.size(); ++i)
    {
        ActivateTree(children[i]);
    }
}

void Lifecycle::DeactivateTree(GameObject& root)
{
    const Snapshot<Component> components(root.components());
    for (size_t i = 0; i < components.size(); ++i)
    {
        Deactivate(components[i], true);
    }
    const Snapshot<GameObject> children(root.children());
    for (size_t i = 0; i < children.size(); ++i)
    {
        DeactivateTree(children[i]);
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
    const Snapshot<Component> components(root.components());
    for (size_t i = 0; i < components.size(); ++i)
    {
        TearDown(components[i]);
    }
    const Snapshot<GameObject> children(root.children());
    for (size_t i = 0; i < children.size(); ++i)
    {
        TearDownTree(children[i]);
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

void Lifecycle::CallFixedUpdate(Component& component)
{
    component.FixedUpdate();
}

void Lifecycle::CallUpdate(Component& component)
{
    component.Update();
}

void Lifecycle::CallLateUpdate(Component& component)
{
    component.LateUpdate();
}

bool Lifecycle::IdleIn(const Component& component, Phase phase)
{
    return (component.m_IdlePhases & phase) != 0;
}

bool Lifecycle::NeedsStart(const Component& component)
{
    return !component.m_Started;
}

void Lifecycle::NoteChange(GameObject& where)
{
    ++s_Changes;
    GameObject* root = &where;
    while (root->m_Parent != nullptr)
    {
        root = root->m_Parent;
    }
    root->m_RunEntry = GameObject::k_NoRunEntry;
}

bool Lifecycle::Runnable(const Component& component)
{
    return component.m_EnableCalled && !component.m_PendingDestroy &&
           !component.gameObject().pendingDestroy();
}

} // namespace engine
