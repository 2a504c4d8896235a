#pragma once
// Scenes are built by builder functions registered under a name. Names are matched without regard to case.
// Loads and unloads complete at the end of a frame: LoadScene at the end of the current one,
// the asynchronous calls at the end of the next one.
#include "engine/core/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

enum class LoadSceneMode
{
    Single,
    Additive,
};

class AsyncOperation
{
public:
    bool isDone() const { return m_Done; }
    float progress() const { return m_Done ? 1.0f : 0.0f; }

private:
    friend class SceneManager;
    bool m_Done = false;
};

class SceneManager
{
public:
    using Builder = std::function<void(Scene&)>;
    using SceneLoadedCallback = std::function<void(Scene&, LoadSceneMode)>;

    static void RegisterScene(std::string name, Builder builder);
    static bool HasScene(std::string_view name);

    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    static bool IsSceneLoaded(std::string_view name);
    static Scene* GetSceneByName(std::string_view name);
    static Scene* GetActiveScene();
    static bool SetActiveScene(std::string_view name);
    // Loaded scenes, not counting the one that holds the objects kept across loads.
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    static Scene& PersistentScene();
    // Where an object created without a parent goes: the scene being built, else the active one.
    static Scene& SceneForNewObjects();

    static void DontDestroyOnLoad(GameObject& object);
    static void AddSceneLoadedListener(SceneLoadedCallback callback);

    // Engine loop: completes the loads and unloads that are due this frame.
    static void ProcessPending();
    // Tears every scene down and forgets the registrations (tests and shutdown).
    static void Reset();

    template <class T> static T* FindObjectOfType(bool includeInactive = false);
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

private:
    static std::vector<Scene*> AllScenes();
};

template <class T> T* SceneManager::FindObjectOfType(bool includeInactive)
{
    for (Scene* scene : AllScenes())
    {
        if (T* found = scene->FindObjectOfType<T>(includeInactive))
        {
            return found;
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> SceneManager::FindObjectsOfType(bool includeInactive)
{
    std::vector<T*> out;
    for (Scene* scene : AllScenes())
    {
        scene->FindObjectsOfType<T>(out, includeInactive);
    }
    return out;
}

void DontDestroyOnLoad(GameObject& object);

} // namespace engine
