#pragma once
// One pool per model: hands out active copies of its template, reusing freed ones first. The catalogue makes
// every pool empty and nothing is handed back, so in play every Get is a new copy owned by its caller.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

class Pooler
{
public:
    Pooler(engine::GameObject* original, int initialSize);
    // One empty pool per model, in model order: how the catalogue makes its pools.
    static std::vector<Pooler> OnePerModel(const std::vector<engine::GameObject*>& models);

    // An active copy: the most recently freed one still alive, else a new copy of the template.
    engine::GameObject* Get();
    // Detaches the object (keeping its world placement), deactivates it and keeps it for a later Get.
    void Free(engine::GameObject* object);

    const engine::GameObject* original() const { return m_Original; }
    int freeCount() const { return static_cast<int>(m_FreeInstances.size()); }

private:
    std::vector<engine::Ref<engine::GameObject>> m_FreeInstances; // a stack: the back is the top
    engine::GameObject* m_Original;
};
