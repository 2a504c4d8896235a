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

    // Loop phases, as bits: a component whose phase is the base's no-op is known to be idle in it after its
    // first call, and the loop calls it there no more.
    using Phase = unsigned char;
    static constexpr Phase k_FixedUpdate = 1;
    static constexpr Phase k_Update = 2;
    static constexpr Phase k_LateUpdate = 4;
    static bool IdleIn(const Component& component, Phase phase);
    static void CallFixedUpdate(Component& component);
    static void CallUpdate(Component& component);
    static void CallLateUpdate(Component& component);
    static bool NeedsStart(const Component& component);
    static bool Runnable(const Component& component);

    // Counts the changes that can add a runnable component or reorder them: a component enabled, an object
    // attached, detached or moved among its siblings. The loop collects its lists again only after one, and
    // walks again only the roots of the objects named.
    static void NoteChange(GameObject& where);
    static unsigned long long changes() { return s_Changes; }

private:
    static inline unsigned long long s_Changes = 0;
};

} // namespace engine
