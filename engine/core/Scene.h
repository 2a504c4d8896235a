/*
 * Holds a scene's root objects and searches their trees for components. Other code reads the roots
 * through a const view, while the friends GameObject and SceneManager can reach the list itself.
 * GameObject.h is included below the class because the search templates call into GameObject,
 * whereas the class needs just its name.
 */
#pragma once
// A loaded scene: a name and the root objects it owns.
#include <memory>
#include <string>
#include <vector>

namespace engine
{

class GameObject;

class Scene
{
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_Name; }
    bool isLoaded() const { return m_Loaded; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_Roots; }
    int rootCount() const { return static_cast<int>(m_Roots.size()); }
    // The scene manager marks a scene loaded once its builder has run.
    void SetLoaded(bool loaded) { m_Loaded = loaded; }

    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;

private:
    friend class GameObject;
    friend class SceneManager;

    std::string m_Name;
    // Still false while the scene's builder runs.
    bool m_Loaded = false;
    std::vector<std::unique_ptr<GameObject>> m_Roots;
};

} // namespace engine

#include "engine/core/GameObject.h"

namespace engine
{
// Roots are tried in list order and the first match wins; null means no root had one.
template <class T> T* Scene::FindObjectOfType(bool includeInactive) const
{
    for (const auto& root : m_Roots)
    {
        if (T* found = root->GetComponentInChildren<T>(includeInactive))
        {
            return found;
        }
    }
    return nullptr;
}

// Does not clear out itself.
template <class T> void Scene::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const
{
    for (const auto& root : m_Roots)
    {
        root->GetComponentsInChildren<T>(out, includeInactive);
    }
}
} // namespace engine
