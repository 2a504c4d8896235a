#pragma once
// One instance per manager kind: the instance is found among the loaded scenes' components, or created on
// first request on a new object named after the class. A second copy destroys its own object when it wakes.
// T is the deriving class itself: `class SoundManager : public Singleton<SoundManager>`.
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

#include <string>
#include <typeinfo>

// The unqualified class name of a type, e.g. "SoundManager".
std::string SingletonObjectName(const std::type_info& type);

template <class T> class Singleton : public engine::Component
{
public:
    // The one instance of T; never null.
    static T* Instance();
    // The registered instance, or null while none is alive; never makes one.
    static T* Existing() { return m_Instance.Get(); }

    // Whether the instance survives scene loads; set per object in the scene data before it wakes.
    bool isDontDestroyOnLoad = true;

protected:
    // The creation step: registers this copy, or destroys this copy's object when another is registered.
    // Managers put their own creation work in OnSingletonAwake, which runs only for the registered copy.
    void Awake() final;
    virtual void OnSingletonAwake() {}

private:
    static void Register(T& instance);

    static inline engine::Ref<T> m_Instance;
};

template <class T> T* Singleton<T>::Instance()
{
    if (T* registered = m_Instance.Get())
    {
        return registered;
    }
    if (T* found = engine::SceneManager::FindObjectOfType<T>())
    {
        m_Instance = found;
        return found;
    }
    engine::GameObject* object = engine::GameObject::Create(SingletonObjectName(typeid(T)));
    T* created = object->AddComponent<T>();
    // An object added to a scene that is still being built wakes later; register it now all the same.
    Register(*created);
    return created;
}

template <class T> void Singleton<T>::Awake()
{
    T& self = static_cast<T&>(*this);
    if (const T* registered = m_Instance.Get(); registered != nullptr && registered != &self)
    {
        SetEnabled(false);
        engine::Destroy(&gameObject());
        return;
    }
    Register(self);
    OnSingletonAwake();
}

template <class T> void Singleton<T>::Register(T& instance)
{
    m_Instance = &instance;
    if (instance.isDontDestroyOnLoad)
    {
        engine::DontDestroyOnLoad(instance.gameObject());
    }
}
