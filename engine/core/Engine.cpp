/*
 * Runs each frame in a fixed order over the registered subsystems, the components' phases, the
 * routines and the deferred work. Components come from shared run lists, collected again only when
 * Lifecycle's change count has moved. Before each component phase the order is collect, run
 * starts, then run the phase, so that new components are listed and started first.
 */
#include "engine/core/Engine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Routine.h"
#include "engine/core/RunLists.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine
{
namespace
{
std::vector<Subsystem*>& Subsystems()
{
    // Built on first use, so a subsystem can register even while other static objects are still
    // being set up.
    static std::vector<Subsystem*> subsystems;
    return subsystems;
}

RunLists& Lists()
{
    static RunLists lists;
    return lists;
}

// The change count the run lists were collected at, and the one the last round of starts began at: with no
// change since, a new walk would find the same components in the same order (those disabled or destroyed
// since are passed over as the lists run) and none waiting to start.
constexpr unsigned long long k_Never = ~0ull;
// Starting from k_Never makes the first call collect even at a change count of 0.
unsigned long long s_CollectedAt = k_Never;
unsigned long long s_StartsAt = k_Never;

// Takes inactive objects and disabled components too, parents before children.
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
    Lists().Collect();
}

void Engine::RunStarts()
{
    if (s_StartsAt == Lifecycle::changes())
    {
        return;
    }
    // Stored before the starts run: if a Start moves the count from 7 to 8, the stored 7 no longer
    // matches and the next call makes another round.
    s_StartsAt = Lifecycle::changes();
    Lists().RunStarts([](Component& component) { Lifecycle::RunStart(component); });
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
        // Repeated for each step, as the calls of the step before may have added or moved objects.
        // With no step due, physics is not run this frame.
        CollectRunnable();
        RunStarts();
        Time::SetInFixedStep(true);
        Lists().Run(RunLists::k_FixedUpdateList, Lifecycle::k_FixedUpdate,
                    [](Component& component) { Lifecycle::CallFixedUpdate(component); });
        for (Subsystem* subsystem : Subsystems())
        {
            subsystem->PhysicsStep();
        }
        // Cleared after the physics step, so callbacks made from it still count as inside the
        // fixed step.
        Time::SetInFixedStep(false);
    }

    CollectRunnable();
    RunStarts();
    Lists().Run(RunLists::k_UpdateList, Lifecycle::k_Update,
                [](Component& component) { Lifecycle::CallUpdate(component); });
    RoutineScheduler::ResumeAfterUpdate();
    CollectRunnable();
    // Components added during Update or by routines start before their first LateUpdate.
    RunStarts();
    Lists().Run(RunLists::k_LateUpdateList, Lifecycle::k_LateUpdate,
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
    // Lower priorities run first. Among equals the newcomer goes last: a 20 added to 10, 20, 30
    // lands between 20 and 30. The list must not change while Step is looping over it.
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
    // The second clear drops routines started while the scenes were being torn down.
    RoutineScheduler::Clear();
    Instantiator::Clear();
    // Loops over a copy, so a subsystem can add or remove itself in OnEngineReset without breaking
    // the loop.
    for (Subsystem* subsystem : std::vector<Subsystem*>(Subsystems()))
    {
        subsystem->OnEngineReset();
    }
    Time::Reset();
    s_QuitRequested = false;
}

void Engine::SendApplicationPause(bool paused)
{
    // Ids are gathered first because a callback may destroy components or change the tree. Each is
    // resolved just before its call, and those that are gone are passed over.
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
