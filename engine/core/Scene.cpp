#include "engine/core/Scene.h"

namespace engine
{

Scene::Scene(std::string name) : m_Name(std::move(name)) {}

// Roots go in reverse order of creation, the way they were stacked up.
Scene::~Scene()
{
    while (!m_Roots.empty())
    {
        m_Roots.pop_back();
    }
}

} // namespace engine
