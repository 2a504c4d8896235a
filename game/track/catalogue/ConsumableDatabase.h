#pragma once
// The power-up templates by kind, for the shop and the booster button. The map is built on the first Load
// (when the track manager is made) and then kept for the process; only an engine reset forgets it.
#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"
#include "game/track/placeholders/Collectable.h"

#include <map>
#include <optional>
#include <vector>

class ConsumableDatabase : public engine::DataAsset
{
public:
    std::vector<engine::Ref<Collectable>> consumbales; // one template per power-up kind

    // Builds the map from consumbales the first time; later calls return at once.
    void Load();
    // The template of that kind, or null when there is none (or its bundle is gone).
    static Collectable* GetConsumbale(Collectable::CollectableType type);

    // Forgets the map, so the next Load builds it again (a reloaded catalogue, tests).
    static void Reset();

private:
    static inline std::optional<std::map<Collectable::CollectableType, engine::Ref<Collectable>>>
        _consumablesDict;
};
