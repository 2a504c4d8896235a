/*
 * Indexes the listed templates by kind in one static map shared by all instances: Load fills it,
 * GetConsumbale looks a kind up and Reset drops it. A lookup before the first Load gives null, and
 * while a map exists, Load on another instance changes nothing.
 */
#include "game/track/catalogue/ConsumableDatabase.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Subsystem.h"

namespace
{
// The map belongs to the engine's run of the process: a reset (tests, shutdown) forgets it with the
// templates it points at.
class ConsumableDatabaseReset final : public engine::Subsystem
{
public:
    void OnEngineReset() override { ConsumableDatabase::Reset(); }
};
} // namespace

void ConsumableDatabase::Load()
{
    if (_consumablesDict)
    {
        return;
    }
    // Static, because the engine is handed a reference that must outlive this call.
    static ConsumableDatabaseReset reset;
    engine::Engine::AddSubsystem(reset);
    auto& dictionary = _consumablesDict.emplace();
    for (const engine::Ref<Collectable>& consumable : consumbales)
    {
        Collectable* collectable = consumable.Get();
        if (collectable == nullptr)
        {
            continue;
        }
        // emplace leaves an existing key alone, so the first template of a kind in list order
        // wins.
        const auto [entry, added] = dictionary.emplace(collectable->GetConsumableType(), collectable);
        if (!added)
        {
            engine::Log::Error("ConsumableDatabase: '" + collectable->name() + "' is a second " +
                               collectable->GetConsumableName() + " template; '" + entry->second->name() +
                               "' is kept");
        }
    }
}

Collectable* ConsumableDatabase::GetConsumbale(Collectable::CollectableType type)
{
    if (!_consumablesDict)
    {
        return nullptr;
    }
    const auto found = _consumablesDict->find(type);
    return found != _consumablesDict->end() ? found->second.Get() : nullptr;
}

void ConsumableDatabase::Reset()
{
    _consumablesDict.reset();
}
