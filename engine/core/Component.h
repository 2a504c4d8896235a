#pragma once
// Base of every behaviour attached to a GameObject.
//
// Lifecycle, the one place it is written down:
// - An object takes part in the frame only while it is in a loaded scene and active in the hierarchy.
//   Objects of templates (in no scene) never receive calls.
// - Awake runs once, when the component first takes part (on AddComponent, Instantiate or activation),
//   even if the component itself is disabled. OnEnable follows at once when it is enabled.
// - Start runs once, before the component's first FixedUpdate, Update or LateUpdate.
// - Every frame (engine::Engine::Step): input, FixedUpdate steps each followed by the physics step that
//   calls OnTriggerEnter, Update, routines, LateUpdate, tweens, render, end-of-frame routines, deferred
//   destroys, scene loads. Within a phase components run in hierarchy order, parents first.
// - Deactivating the object (or an ancestor) calls OnDisable and stops the component's routines;
//   disabling only the component calls OnDisable and leaves its routines running.
// - Destroy is deferred to the end of the frame; then OnDisable (if enabled) and OnDestroy (if awoken) run.
// - Instantiate copies components with their copy constructor; Ref handles that point inside the copied
//   tree are redirected to the copies.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{

class GameObject;
class Transform;
class Collider;
class Routine;
class RoutineHandle;

class Component : public Object
{
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& gameObject() const { return *m_GameObject; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // Destroyed this frame: it goes at the frame's end.
    bool pendingDestroy() const { return m_PendingDestroy; }

    // Defined in GameObject.h, which every user of these templates includes.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Starts a routine hosted by this component; it runs at once up to its first wait.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationPause(bool) {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions do nothing and note so: the loop then leaves the component out of that phase.
    virtual void Update();
    virtual void LateUpdate();
    virtual void FixedUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class Instantiator;
    using CloneFunction = std::unique_ptr<Component> (*)(const Component&);

    GameObject* m_GameObject = nullptr;
    CloneFunction m_Clone = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_EnableCalled = false;
    bool m_PendingDestroy = false;
    uint8_t m_IdlePhases = 0; // the loop phases found to be the base's no-op, a bit per Lifecycle::Phase
};

} // namespace engine
