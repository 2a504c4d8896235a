/*
 * Sorts a zone's models into pools by kind and hands out a random copy for a requested kind. Two
 * tables tie the obstacle and walkable kinds to the fields that hold their models; ModelsOf and
 * InitPools both read them, so they agree on which field serves a kind. The GetRandom methods look
 * up the pools of a kind and draw from them, so InitPools must run first. Collectable pools are
 * held in ThemeData and shared between zones.
 */
#include "game/track/catalogue/ThemeZone.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/track/catalogue/ThemeData.h"

#include <algorithm>
#include <utility>

namespace
{
// Uses find rather than the index operator, so asking for an absent kind gives null and leaves the
// map unchanged.
template <class Key, class Map> std::vector<Pooler>* Find(Map& pools, Key key)
{
    const auto found = pools.find(key);
    return found != pools.end() ? &found->second : nullptr;
}
} // namespace

using O = ObstacleController::ObstacleType;
using W = WalkableController::WalkableType;

// Each entry holds a pointer to a member rather than a list, so one static table serves all zones.
// A new kind needs a row here and a larger array size; without a row, ModelsOf gives null for it
// and InitPools builds no pools.
const std::array<ThemeZone::KindModels<O>, 8> ThemeZone::k_ObstacleModels = {{
    {O::Full, "obstaclesTall", &ThemeZone::obstaclesTall},
    {O::Up, "obstaclesJump", &ThemeZone::obstaclesJump},
    {O::Down, "obstaclesSlide", &ThemeZone::obstaclesSlide},
    {O::Both, "obstacleJumpAndSlide", &ThemeZone::obstacleJumpAndSlide},
    {O::Double, "doubleObstacle", &ThemeZone::doubleObstacle},
    {O::DoubleJump, "doubleObstacleJump", &ThemeZone::doubleObstacleJump},
    {O::LaneJump, "tripleObstacleJump", &ThemeZone::tripleObstacleJump},
    {O::LaneTackle, "tripleObstacleJumpAndSlide", &ThemeZone::tripleObstacleJumpAndSlide},
}};

const std::array<ThemeZone::KindModels<W>, 5> ThemeZone::k_WalkableModels = {{
    {W::Ramp, "ramp", &ThemeZone::ramp},
    {W::MovableRamp, "movableRamp", &ThemeZone::movableRamp},
    {W::WalkableLenght1, "walkableSize1", &ThemeZone::walkableSize1},
    {W::WalkableLenght2, "walkableSize2", &ThemeZone::walkableSize2},
    {W::WalkableLenght3, "walkableSize3", &ThemeZone::walkableSize3},
}};

namespace
{
template <class Kind, size_t N>
const ThemeZone::Models* ModelsOfKind(const ThemeZone& zone,
                                      const std::array<ThemeZone::KindModels<Kind>, N>& table, Kind kind)
{
    const auto found =
        std::find_if(table.begin(), table.end(), [kind](const auto& entry) { return entry.kind == kind; });
    // Applies the table's member pointer to this zone, giving the zone's own list; the address is
    // good only while the zone stays where it is.
    return found != table.end() ? &(zone.*(found->models)) : nullptr;
}
} // namespace

const ThemeZone::Models* ThemeZone::ModelsOf(O kind) const
{
    return ModelsOfKind(*this, k_ObstacleModels, kind);
}

const ThemeZone::Models* ThemeZone::ModelsOf(W kind) const
{
    return ModelsOfKind(*this, k_WalkableModels, kind);
}

void ThemeZone::InitPools(ThemeData& data)
{
    obstaclePools.clear();
    for (const auto& [kind, key, models] : k_ObstacleModels)
    {
        obstaclePools[kind] = Pooler::OnePerModel(this->*models);
    }
    walkablePools.clear();
    for (const auto& [kind, key, models] : k_WalkableModels)
    {
        walkablePools[kind] = Pooler::OnePerModel(this->*models);
    }
    triggerablePools.clear();
    triggerablePools[TriggerableType::Movable] = Pooler::OnePerModel(triggerableMovable);
    triggerablePools[TriggerableType::Booster] = Pooler::OnePerModel(triggerableBooster);
    triggerablePools[TriggerableType::FallFromSky] = Pooler::OnePerModel(triggerableFallFromSky);
    // tunnel is a single model, so the braces wrap it into a list of one.
    triggerablePools[TriggerableType::Tunnel] = Pooler::OnePerModel({tunnel});
    if (!data.collectablePools)
    {
        using C = PlacedCollectableType;
        data.collectablePools.emplace();
        CollectablePools& shared = *data.collectablePools;
        shared[C::Coin] = Pooler::OnePerModel({data.coinTemplate});
        shared[C::SuperCoin] = Pooler::OnePerModel({data.superCoinTemplate});
        shared[C::Premium] = Pooler::OnePerModel({data.premiumCoinTemplate});
        shared[C::Magnet] = Pooler::OnePerModel({data.magnetTemplate});
        shared[C::Multiplier] = Pooler::OnePerModel({data.multiplierTemplate});
        shared[C::Invincibility] = Pooler::OnePerModel({data.invincibilityTemplate});
    }
    // Points into data, so the asset has to stay in place, with its optional filled, for as long
    // as this zone draws collectables.
    collectablePools = &*data.collectablePools;
}

engine::GameObject* ThemeZone::GetFrom(std::vector<Pooler>* pools, std::string_view kind,
                                       std::string_view value)
{
    if (pools == nullptr || pools->empty())
    {
        engine::Log::Error("theme '" + name + "': " + std::string(kind) + " kind " + std::string(value) +
                           " has no model");
        return nullptr;
    }
    // The upper bound is exclusive, so with 3 pools the draw is 0, 1 or 2. The test above keeps
    // the range from being empty.
    return (*pools)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pools->size())))].Get();
}

engine::GameObject* ThemeZone::GetRandomObstacleByType(ObstacleController::ObstacleType type)
{
    return GetFrom(Find(obstaclePools, type), "obstacle", ObstacleController::KindName(type));
}

engine::GameObject* ThemeZone::GetRandomWalkableByType(WalkableController::WalkableType type)
{
    return GetFrom(Find(walkablePools, type), "walkable", WalkableController::KindName(type));
}

engine::GameObject* ThemeZone::GetRandomTriggerableByType(TriggerableType type)
{
    return GetFrom(Find(triggerablePools, type), "triggerable", std::to_string(static_cast<int>(type)));
}

engine::GameObject* ThemeZone::GetRandomCollectableByType(PlacedCollectableType type)
{
    std::vector<Pooler>* pools = collectablePools != nullptr ? Find(*collectablePools, type) : nullptr;
    // InitPools gives each collectable kind a single template, so front() is the whole choice. Its
    // original is tested too, because the list is built from a template field that may be null.
    if (pools == nullptr || pools->empty() || pools->front().original() == nullptr)
    {
        engine::Log::Error("theme '" + name + "': collectable kind " +
                           std::to_string(static_cast<int>(type)) + " has no template");
        return nullptr;
    }
    return pools->front().Get();
}
