/*
 * Keeps one shared runner: StartStaticRoutine asks instance(), which returns the remembered runner
 * if Usable() accepts it, and otherwise builds and remembers a new one.
 */
#include "game/util/RoutineRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneManager.h"

RoutineRunner* RoutineRunner::Usable()
{
    RoutineRunner* runner = m_Instance.Get();
    // A disabled runner still exists until the end of the frame. Without these tests a routine
    // started in that time would be lost with it.
    if (runner == nullptr || !runner->enabled() || runner->gameObject().pendingDestroy())
    {
        return nullptr;
    }
    return runner;
}

RoutineRunner* RoutineRunner::instance()
{
    if (RoutineRunner* runner = Usable())
    {
        return runner;
    }
    engine::GameObject* object = engine::GameObject::Create("RoutineRunner");
    engine::DontDestroyOnLoad(*object);
    m_Instance = object->AddComponent<RoutineRunner>();
    return m_Instance.Get();
}

engine::RoutineHandle RoutineRunner::StartStaticRoutine(engine::Routine routine)
{
    return instance()->StartCoroutine(std::move(routine));
}

// The object goes at the end of the frame, taking the runner's routines with it.
void RoutineRunner::OnDisable()
{
    engine::Destroy(&gameObject());
}
