#include "engine/core/Engine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WithRoom.h"

#include <algorithm>

namespace engine
{
namespace
{
std::vector<Subsystem*>& Subsystems()
{
    static std::vector<Subsystem*> subsystems;
    return subsystems;
}

// Reused every phase so a steady frame allocates nothing; its room, taken once, is well above the components
// of a run in full swing.
constexpr size_t k_RunnableRoom = 16384;

std::vector<ObjectId>& Runnable()
{
    static std::vector<ObjectId> runnable = WithRoom<ObjectId>(k_RunnableRoom);
    return runnable;
}

// The change count the runnable list was collected at, and the one the last round of starts began at: with no
// change since, a new walk would find the same components in the same order (those disabled or destroyed
// since are passed over as the list is run) and none waiting to start.
constexpr unsigned long long k_Never = ~0ull;
unsigned long long s_CollectedAt = k_Never;
unsigned long long s_StartsAt = k_Never;

void Collect(const GameObject& object, std::vector<ObjectId>& out)
{
    if (!object.activeSelf())
    {
        return;
    }
    for (const auto& component : object.components())
    {
        if (Lifecycle::Runnable(*component))
        {
            out.push_back(component->Id());
        }
    }
    for (const auto& child : object.children())
    {
        Collect(*child, out);
    }
}

template <class Call> void ForEachRunnable(Call call)
{
    for (const ObjectId& id : Runnable())
    {
        auto* component = static_cast<Component*>(Object::Resolve(id));
        if (component != nullptr && Lifecycle::Runnable(*component))
        {
            call(*component);
        }
    }
}

void CollectPauseTargets(const GameObject& object, std::vector<ObjectId>& out)
{
    for (const auto& component : object.components())
    {
        out.push_back(component->Id());
    }
    for (const auto& child : object.children())
    {
        CollectPauseTargets(*child, out);
    }
}
} // namespace

void Engine::CollectRunnable()
{
    if (s_CollectedAt == Lifecycle::changes())
    {
        return;
    }
    s_CollectedAt = Lifecycle::changes();
    std::vector<ObjectId>& runnable = Runnable();
    runnable.clear();
    for (int i = 0; i < SceneManager::sceneCount(); ++i)
    {
        for (const auto& root : SceneManager::GetSceneAt(i)->roots())
        {
            Collect(*root, runnable);
        }
    }
    for (const auto& root : SceneManager::PersistentScene().roots())
    {
        Collect(*root, runnable);
    }
}

void Engine::RunStarts()
{
    if (s_StartsAt == Lifecycle::changes())
    {
        return;
    }
    s_StartsAt = Lifecycle::changes();
    ForEachRunnable(
        [](Component& component)
        {
            if (Lifecycle::NeedsStart(component))
            {
                Lifecycle::RunStart(component);
            }
        });
}

void Engine::Step(float realDelta)
{
    Time::BeginFrame(realDelta);
    for (Subsystem* subsystem : Subsystems())
    {
        subsystem->BeginFrame();
    }

    const int fixedSteps = Time::TakeFixedSteps();
    for (int step = 0; step < fixedSteps; ++step)
    {
        CollectRunnable();
        RunStarts();
        Time::SetInFixedStep(true);
        ForEachRunnable([](Component& component) { Lifecycle::CallFixedUpdate(component); });
        for (Subsystem* subsystem : Subsystems())
        {
            subsystem->PhysicsStep();
        }
        Time::SetInFixedStep(false);
    }

    CollectRunnable();
    RunStarts();
    ForEachRunnable([](Component& component) { Lifecycle::CallUpdate(component); });
    RoutineScheduler::ResumeAfterUpdate();
    CollectRunnable();
    // Components added during Update or by routines start before their first LateUpdate.
    RunStarts();
    ForEachRunnable([](Component& component) { Lifecycle::CallLateUpdate(component); });
    for (Subsystem* subsystem : Subsystems())
    {
        subsystem->AfterLateUpdate();
    }
    for (Subsystem* subsystem : Subsystems())
    {
        subsystem->Render();
    }
    RoutineScheduler::ResumeEndOfFrame();
    for (Subsystem* subsystem : Subsystems())
    {
        subsystem->EndFrame();
    }
    Instantiator::ProcessDestroys();
    SceneManager::ProcessPending();
}

void Engine::AddSubsystem(Subsystem& subsystem)
{
    auto& subsystems = Subsystems();
    if (std::find(subsystems.begin(), subsystems.end(), &subsystem) != subsystems.end())
    {
        return;
    }
    auto position = std::upper_bound(subsystems.begin(), subsystems.end(), &subsystem,
                                     [](const Subsystem* a, const Subsystem* b)
                                     { return a->Priority() < b->Priority(); });
    subsystems.insert(position, &subsystem);
}

void Engine::RemoveSubsystem(Subsystem& subsystem)
{
    std::erase(Subsystems(), &subsystem);
}

void Engine::Reset()
{
    RoutineScheduler::Clear();
    SceneManager::Reset();
    RoutineScheduler::Clear();
    Instantiator::Clear();
    for (Subsystem* subsystem : std::vector<Subsystem*>(Subsystems()))
    {
        subsystem->OnEngineReset();
    }
    Time::Reset();
    s_QuitRequested = false;
}

void Engine::SendApplicationPause(bool paused)
{
    std::vector<ObjectId> targets;
    for (int i = 0; i < SceneManager::sceneCount(); ++i)
    {
        for (const auto& root : SceneManager::GetSceneAt(i)->roots())
        {
            CollectPauseTargets(*root, targets);
        }
    }
    for (const auto& root : SceneManager::PersistentScene().roots())
    {
        CollectPauseTargets(*root, targets);
    }
    for (const ObjectId& id : targets)
    {
        if (auto* component = static_cast<Component*>(Object::Resolve(id)); component != nullptr)
        {
            component->OnApplicationPause(paused);
        }
    }
}

} // namespace engine
