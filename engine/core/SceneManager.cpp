/*
 * Keeps the loaded scenes and carries out queued loads and unloads. A scene is registered under a
 * name with a builder; load and unload calls queue an operation, and ProcessPending runs those
 * that are due. A load creates the scene, lets the builder fill it, activates its trees and then
 * tells the listeners. One shared state holds it all, with the persistent scene kept apart from
 * the others.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cctype>

namespace engine
{
namespace
{
struct PendingOperation
{
    // False means unload, in which case mode is not read.
    bool load;
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> operation;
    // First frame in which the operation may run. Queued in frame 20, LoadScene gives 20 and the
    // async calls give 21; a ProcessPending that comes later still picks them up.
    int dueFrame;
};

struct SceneState
{
    std::vector<std::pair<std::string, SceneManager::Builder>> builders;
    std::vector<std::unique_ptr<Scene>> scenes;
    // Not part of scenes, so a Single load leaves it and its objects alone.
    std::unique_ptr<Scene> persistent;
    // Points into scenes without owning, so RemoveScene has to move it on when its scene goes.
    Scene* active = nullptr;
    // Set while a builder runs; new objects go there rather than into the active scene.
    Scene* building = nullptr;
    std::vector<PendingOperation> pending;
    std::vector<SceneManager::SceneLoadedCallback> listeners;
};

SceneState& State()
{
    static SceneState state;
    return state;
}

// Ignores case. The sizes are compared first because std::equal would otherwise read past a
// shorter b, and the casts are there because std::tolower is undefined for negative char values.
bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) {
                                                  return std::tolower(static_cast<unsigned char>(x)) ==
                                                         std::tolower(static_cast<unsigned char>(y));
                                              });
}

const std::pair<std::string, SceneManager::Builder>* FindBuilder(std::string_view name)
{
    for (const auto& entry : State().builders)
    {
        if (SameName(entry.first, name))
        {
            return &entry;
        }
    }
    return nullptr;
}

void TearDownScene(Scene& scene)
{
    // Works on a copy of the pointers, so teardown code that changes the root list does not upset
    // the loop. The objects are freed later, with the scene.
    std::vector<GameObject*> roots;
    for (const auto& root : scene.roots())
    {
        roots.push_back(root.get());
    }
    for (GameObject* root : roots)
    {
        Lifecycle::TearDownTree(*root);
    }
}

void RemoveScene(Scene* scene)
{
    SceneState& state = State();
    TearDownScene(*scene);
    // Searched after the teardown, since code run there may have changed the list.
    auto found = std::find_if(state.scenes.begin(), state.scenes.end(),
                              [scene](const std::unique_ptr<Scene>& entry) { return entry.get() == scene; });
    if (found == state.scenes.end())
    {
        return;
    }
    // Held until the function returns: by the time the scene is destroyed, it is out of the list
    // and active points to a remaining scene or null.
    std::unique_ptr<Scene> owned = std::move(*found);
    state.scenes.erase(found);
    if (state.active == scene)
    {
        state.active = state.scenes.empty() ? nullptr : state.scenes.front().get();
    }
}

void PerformLoad(const PendingOperation& pending)
{
    SceneState& state = State();
    const auto* builder = FindBuilder(pending.name);
    if (builder == nullptr)
    {
        return;
    }
    if (pending.mode == LoadSceneMode::Single)
    {
        while (!state.scenes.empty())
        {
            RemoveScene(state.scenes.back().get());
        }
    }
    // Takes the registered spelling of the name, not the one in the request.
    state.scenes.push_back(std::make_unique<Scene>(builder->first));
    Scene* scene = state.scenes.back().get();
    // Put back after the builder, so a load nested in another one returns to the outer scene.
    Scene* previousBuilding = state.building;
    state.building = scene;
    builder->second(*scene);
    state.building = previousBuilding;
    scene->SetLoaded(true);
    // An additive scene becomes active just when there is no active one.
    if (pending.mode == LoadSceneMode::Single || state.active == nullptr)
    {
        state.active = scene;
    }
    // Activation may create or remove roots, so it goes over a copy; a root added meanwhile is not
    // in this loop.
    std::vector<GameObject*> roots;
    for (const auto& root : scene->roots())
    {
        roots.push_back(root.get());
    }
    for (GameObject* root : roots)
    {
        Lifecycle::ActivateTree(*root);
    }
    // Copied so that a listener may add another during the call; the new one hears of later loads.
    for (const auto& listener : std::vector<SceneManager::SceneLoadedCallback>(state.listeners))
    {
        listener(*scene, pending.mode);
    }
}

void PerformUnload(const PendingOperation& pending)
{
    // Looked up again by name because the scene may have gone since the request; then there is
    // nothing to do.
    if (Scene* scene = SceneManager::GetSceneByName(pending.name))
    {
        RemoveScene(scene);
    }
}

// The caller and the queue share the operation, so it can be marked done even if the caller has
// dropped it.
std::shared_ptr<AsyncOperation> Queue(bool load, std::string_view name, LoadSceneMode mode, int delay)
{
    auto operation = std::make_shared<AsyncOperation>();
    State().pending.push_back(
        PendingOperation{load, std::string(name), mode, operation, Time::frameCount() + delay});
    return operation;
}
} // namespace

void SceneManager::RegisterScene(std::string name, Builder builder)
{
    SceneState& state = State();
    for (auto& entry : state.builders)
    {
        if (SameName(entry.first, name))
        {
            // Registering a name again replaces the builder but keeps the first spelling.
            entry.second = std::move(builder);
            return;
        }
    }
    state.builders.emplace_back(std::move(name), std::move(builder));
}

bool SceneManager::HasScene(std::string_view name)
{
    return FindBuilder(name) != nullptr;
}

// Nothing is loaded here: the present scenes stay until ProcessPending runs.
void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode)
{
    if (FindBuilder(name) == nullptr)
    {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
        return;
    }
    Queue(true, name, mode, 0);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode)
{
    if (FindBuilder(name) == nullptr)
    {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
        return nullptr;
    }
    return Queue(true, name, mode, 1);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name)
{
    if (!IsSceneLoaded(name))
    {
        Log::Error("Scene '" + std::string(name) + "' can't be unloaded because it is not loaded");
        return nullptr;
    }
    // The mode is a filler that the unload path does not read.
    return Queue(false, name, LoadSceneMode::Single, 1);
}

bool SceneManager::IsSceneLoaded(std::string_view name)
{
    return GetSceneByName(name) != nullptr;
}

// Returns the first match in load order; the persistent scene is not searched.
Scene* SceneManager::GetSceneByName(std::string_view name)
{
    for (const auto& scene : State().scenes)
    {
        if (SameName(scene->name(), name))
        {
            return scene.get();
        }
    }
    return nullptr;
}

// Makes the untitled scene if there is none, except while a builder runs. The result can then be
// null, as in a Single load that has just removed the old scenes.
Scene* SceneManager::GetActiveScene()
{
    if (State().active == nullptr && State().building == nullptr)
    {
        SceneForNewObjects();
    }
    return State().active;
}

bool SceneManager::SetActiveScene(std::string_view name)
{
    if (Scene* scene = GetSceneByName(name))
    {
        State().active = scene;
        return true;
    }
    return false;
}

int SceneManager::sceneCount()
{
    return static_cast<int>(State().scenes.size());
}

Scene* SceneManager::GetSceneAt(int index)
{
    const auto& scenes = State().scenes;
    return index >= 0 && index < static_cast<int>(scenes.size()) ? scenes[static_cast<size_t>(index)].get()
                                                                 : nullptr;
}

Scene& SceneManager::PersistentScene()
{
    SceneState& state = State();
    if (!state.persistent)
    {
        state.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
        state.persistent->SetLoaded(true);
    }
    return *state.persistent;
}

// The scene being built comes first, then the active one.
Scene& SceneManager::SceneForNewObjects()
{
    SceneState& state = State();
    if (state.building != nullptr)
    {
        return *state.building;
    }
    if (state.active == nullptr)
    {
        // Until a scene is loaded, objects live in an untitled one (the headless tests rely on it).
        state.scenes.push_back(std::make_unique<Scene>("Untitled"));
        state.scenes.back()->SetLoaded(true);
        state.active = state.scenes.back().get();
    }
    return *state.active;
}

void SceneManager::DontDestroyOnLoad(GameObject& object)
{
    GameObject* root = &object;
    while (root->parentObject() != nullptr)
    {
        root = root->parentObject();
    }
    if (root != &object)
    {
        Log::Warning("DontDestroyOnLoad only works for root objects; keeping '" + root->name() + "'");
    }
    if (root->scene() == nullptr || root->scene() == &PersistentScene())
    {
        return;
    }
    // Noted before the move, so a tree that already took part is not activated a second time.
    const bool wasTakingPart = root->TakesPart();
    GameObject::AttachTo(root->DetachFromOwner(), nullptr, &PersistentScene());
    if (!wasTakingPart && root->TakesPart())
    {
        Lifecycle::ActivateTree(*root);
    }
}

void SceneManager::AddSceneLoadedListener(SceneLoadedCallback callback)
{
    State().listeners.push_back(std::move(callback));
}

void SceneManager::ProcessPending()
{
    SceneState& state = State();
    const int frame = Time::frameCount();
    // Operations queued while these run wait for a later frame.
    std::vector<PendingOperation> due;
    std::vector<PendingOperation> later;
    for (PendingOperation& pending : state.pending)
    {
        (pending.dueFrame <= frame ? due : later).push_back(std::move(pending));
    }
    // The queue is replaced before the first operation runs, so requests made by builders or
    // listeners land in the new one.
    state.pending = std::move(later);
    for (const PendingOperation& pending : due)
    {
        if (pending.load)
        {
            PerformLoad(pending);
        }
        else
        {
            PerformUnload(pending);
        }
        // Set even when the scene or builder was no longer found, so done means processed, not
        // succeeded.
        pending.operation->m_Done = true;
    }
}

// Scenes go last to first, then the persistent one. The queue is cleared after the teardowns,
// which also drops requests made during them.
void SceneManager::Reset()
{
    SceneState& state = State();
    while (!state.scenes.empty())
    {
        RemoveScene(state.scenes.back().get());
    }
    if (state.persistent)
    {
        TearDownScene(*state.persistent);
        state.persistent.reset();
    }
    state.active = nullptr;
    state.building = nullptr;
    state.pending.clear();
    state.builders.clear();
    state.listeners.clear();
}

std::vector<Scene*> SceneManager::AllScenes()
{
    std::vector<Scene*> scenes;
    for (const auto& scene : State().scenes)
    {
        scenes.push_back(scene.get());
    }
    // Included if it exists; unlike PersistentScene, this does not create it.
    if (State().persistent)
    {
        scenes.push_back(State().persistent.get());
    }
    return scenes;
}

void DontDestroyOnLoad(GameObject& object)
{
    SceneManager::DontDestroyOnLoad(object);
}

} // namespace engine
