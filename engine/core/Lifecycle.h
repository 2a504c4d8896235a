#pragma once
// Internal: the calls of Component.h's lifecycle, in one place, for GameObject, scenes and the loop.
namespace engine
{

class Component;
class GameObject;

class Lifecycle
{
public:
    static void Activate(Component& component);
    static void Deactivate(Component& component, bool stopRoutines);
    static void RunStart(Component& component);
    // Calls Awake/OnEnable on every component of the tree that now takes part.
    static void ActivateTree(GameObject& root);
    static void DeactivateTree(GameObject& root);
    // OnDisable and OnDestroy for the tree, children after their parent.
    static void TearDownTree(GameObject& root);
    static void TearDown(Component& component);
    static void MarkPendingDestroy(GameObject& root);

    // Loop phases.
    static void CallFixedUpdate(Component& component);
    static void CallUpdate(Component& component);
    static void CallLateUpdate(Component& component);
    static bool NeedsStart(const Component& component);
    static bool Runnable(const Component& component);
};

} // namespace engine
