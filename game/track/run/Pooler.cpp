/*
 * Freed copies wait on a stack of references, and the template is instantiated only when no living
 * one is left. Get takes the copy off the stack, so the pool keeps no record of what it has handed
 * out.
 */
#include "game/track/run/Pooler.h"

#include "engine/core/Instantiate.h"

Pooler::Pooler(engine::GameObject* original, int initialSize) : m_Original(original)
{
    // A null template leaves the pool empty, and Get then returns null unless something was freed
    // into it.
    for (int i = 0; i < initialSize && m_Original != nullptr; ++i)
    {
        engine::GameObject* copy = engine::Instantiate(*m_Original);
        copy->SetActive(false);
        m_FreeInstances.emplace_back(copy);
    }
}

std::vector<Pooler> Pooler::OnePerModel(const std::vector<engine::GameObject*>& models)
{
    std::vector<Pooler> pools;
    pools.reserve(models.size());
    for (engine::GameObject* model : models)
    {
        pools.emplace_back(model, 0);
    }
    return pools;
}

engine::GameObject* Pooler::Get()
{
    while (!m_FreeInstances.empty())
    {
        engine::GameObject* stored = m_FreeInstances.back().Get();
        m_FreeInstances.pop_back();
        // A stored copy dies with the scene it waited in.
        if (stored != nullptr)
        {
            stored->SetActive(true);
            return stored;
        }
    }
    if (m_Original == nullptr)
    {
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(*m_Original);
    copy->SetActive(true);
    return copy;
}

void Pooler::Free(engine::GameObject* object)
{
    if (object == nullptr)
    {
        return;
    }
    object->transform().SetParent(nullptr, true);
    object->SetActive(false);
    // An object must be freed once per Get: a second entry would hand it to two callers.
    m_FreeInstances.emplace_back(object);
}
