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

// Every runnable component (for the starts), and per phase those not known to be idle in it.
struct RunLists
{
    std::vector<ObjectId> all = WithRoom<ObjectId>(k_RunnableRoom);
    std::vector<ObjectId> fixedUpdate = WithRoom<ObjectId>(k_RunnableRoom);
    std::vector<ObjectId> update = WithRoom<ObjectId>(k_RunnableRoom);
    std::vector<ObjectId> lateUpdate = WithRoom<ObjectId>(k_RunnableRoom);

    void Clear()
    {
        all.clear();
        fixedUpdate.clear();
        update.clear();
        lateUpdate.clear();
    }
};

RunLists& Lists()
{
    static RunLists lists;
    return lists;
}

// The change count the runnable lists were collected at, and the one the last round of starts began at: with
// no change since, a new walk would find the same components in the same order (those disabled or destroyed
// since are passed over as the list is run) and none waiting to start.
constexpr unsigned long long k_Never = ~0ull;
unsigned long long s_CollectedAt = k_Never;
unsigned long long s_StartsAt = k_Never;

void Collect(const GameObject& object, RunLists& out)
{
    if (!object.activeSelf())
    {
        return;
    }
    for (const auto& component : object.components())
    {
        if (!Lifecycle::Runnable(*component))
        {
            continue;
        }
        const ObjectId id = component->Id();
        out.all.push_back(id);
        if (!Lifecycle::IdleIn(*component, Lifecycle::k_FixedUpdate))
        {
            out.fixedUpdate.push_back(id);
        }
        if (!Lifecycle::IdleIn(*component, Lifecycle::k_Update))
        {
            out.update.push_back(id);
        }
        if (!Lifecycle::IdleIn(*component, Lifecycle::k_LateUpdate))
        {
            out.lateUpdate.push_back(id);
        }
    }
    for (const auto& child : object.children())
    {
        Collect(*child, out);
    }
}

// Calls `call` on the list's components that still take part; with a phase, not on those found idle in it
// since the list was collected.
template <class Call>
void ForEachRunnable(const std::vector<ObjectId>& list, Lifecycle::Phase phase, Call call)
{
    for (const ObjectId& id : list)
    {
        auto* component = static_cast<Component*>(Object::Resolve(id));
        if (component != nullptr && Lifecycle::Runnable(*component) && !Lifecycle::IdleIn(*component, phase))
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
    RunLists& runnable = Lists();
    runnable.Clear();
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
    ForEachRunnable(Lists().all, 0,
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
        ForEachRunnable(Lists().fixedUpdate, Lifecycle::k_FixedUpdate,
                        [](Component& component) { Lifecycle::CallFixedUpdate(component); });
        for (Subsystem* subsystem : Subsystems())
        {
            subsystem->PhysicsStep();
        }
        Time::SetInFixedStep(false);
    }

    CollectRunnable();
    RunStarts();
    ForEachRunnable(Lists().update, Lifecycle::k_Update,
                    [](Component& component) { Lifecycle::CallUpdate(component); });
    RoutineScheduler::ResumeAfterUpdate();
    CollectRunnable();
    // Components added during Update or by routines start before their first LateUpdate.
    RunStarts();
    ForEachRunnable(Lists().lateUpdate, Lifecycle::k_LateUpdate,
                    [](Component& component) { Lifecycle::CallLateUpdate(component); });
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
