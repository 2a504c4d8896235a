#include "game/track/catalogue/ThemeZone.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/track/catalogue/ThemeData.h"

#include <utility>

namespace
{
template <class Key, class Map> std::vector<Pooler>* Find(Map& pools, Key key)
{
    const auto found = pools.find(key);
    return found != pools.end() ? &found->second : nullptr;
}

// Each kind's models and the content field that lists them.
template <class Kind> struct KindField
{
    Kind kind;
    const char* field;
    std::vector<engine::GameObject*> ThemeZone::*models;
};

using O = ObstacleController::ObstacleType;
using W = WalkableController::WalkableType;
using T = TriggerableType;

const KindField<O> k_ObstacleFields[] = {
    {O::Full, "obstaclesTall", &ThemeZone::obstaclesTall},
    {O::Up, "obstaclesJump", &ThemeZone::obstaclesJump},
    {O::Down, "obstaclesSlide", &ThemeZone::obstaclesSlide},
    {O::Both, "obstacleJumpAndSlide", &ThemeZone::obstacleJumpAndSlide},
    {O::Double, "doubleObstacle", &ThemeZone::doubleObstacle},
    {O::DoubleJump, "doubleObstacleJump", &ThemeZone::doubleObstacleJump},
    {O::LaneJump, "tripleObstacleJump", &ThemeZone::tripleObstacleJump},
    {O::LaneTackle, "tripleObstacleJumpAndSlide", &ThemeZone::tripleObstacleJumpAndSlide}};
const KindField<W> k_WalkableFields[] = {{W::Ramp, "ramp", &ThemeZone::ramp},
                                         {W::MovableRamp, "movableRamp", &ThemeZone::movableRamp},
                                         {W::WalkableLenght1, "walkableSize1", &ThemeZone::walkableSize1},
                                         {W::WalkableLenght2, "walkableSize2", &ThemeZone::walkableSize2},
                                         {W::WalkableLenght3, "walkableSize3", &ThemeZone::walkableSize3}};
const KindField<T> k_TriggerableFields[] = {
    {T::Movable, "triggerableMovable", &ThemeZone::triggerableMovable},
    {T::Booster, "triggerableBooster", &ThemeZone::triggerableBooster},
    {T::FallFromSky, "triggerableFallFromSky", &ThemeZone::triggerableFallFromSky},
    {T::Tunnel, "tunnel", nullptr}};

template <class Kind, size_t N> const char* FieldOf(const KindField<Kind> (&fields)[N], Kind kind)
{
    for (const KindField<Kind>& entry : fields)
    {
        if (entry.kind == kind)
        {
            return entry.field;
        }
    }
    return "?";
}
} // namespace

void ThemeZone::InitPools(const ThemeData& data)
{
    obstaclePools.clear();
    for (const KindField<O>& entry : k_ObstacleFields)
    {
        obstaclePools[entry.kind] = Pooler::OnePerModel(this->*entry.models);
    }
    walkablePools.clear();
    for (const KindField<W>& entry : k_WalkableFields)
    {
        walkablePools[entry.kind] = Pooler::OnePerModel(this->*entry.models);
    }
    triggerablePools.clear();
    for (const KindField<T>& entry : k_TriggerableFields)
    {
        triggerablePools[entry.kind] = entry.models != nullptr ? Pooler::OnePerModel(this->*entry.models)
                                                               : Pooler::OnePerModel({tunnel});
    }
    if (!collectablePools)
    {
        using C = PlacedCollectableType;
        collectablePools.emplace();
        (*collectablePools)[C::Coin] = Pooler::OnePerModel({data.coinTemplate});
        (*collectablePools)[C::SuperCoin] = Pooler::OnePerModel({data.superCoinTemplate});
        (*collectablePools)[C::Premium] = Pooler::OnePerModel({data.premiumCoinTemplate});
        (*collectablePools)[C::Magnet] = Pooler::OnePerModel({data.magnetTemplate});
        (*collectablePools)[C::Multiplier] = Pooler::OnePerModel({data.multiplierTemplate});
        (*collectablePools)[C::Invincibility] = Pooler::OnePerModel({data.invincibilityTemplate});
    }
}

void ThemeZone::ResetCollectablePools()
{
    collectablePools.reset();
}

engine::GameObject* ThemeZone::GetFrom(std::vector<Pooler>* pools, std::string_view kind,
                                       std::string_view value, std::string_view field)
{
    if (pools == nullptr || pools->empty() || pools->front().original() == nullptr)
    {
        const std::string where = source.empty() ? "theme '" + name + "'" : source;
        engine::Log::Error(where + ", field '" + std::string(field) + "': " + std::string(kind) + " kind " +
                           std::string(value) + " has no model; the placeholder stays empty");
        return nullptr;
    }
    return (*pools)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pools->size())))].Get();
}

engine::GameObject* ThemeZone::GetRandomObstacleByType(ObstacleController::ObstacleType type)
{
    return GetFrom(Find(obstaclePools, type), "obstacle", ObstacleController::KindName(type),
                   FieldOf(k_ObstacleFields, type));
}

engine::GameObject* ThemeZone::GetRandomWalkableByType(WalkableController::WalkableType type)
{
    return GetFrom(Find(walkablePools, type), "walkable", WalkableController::KindName(type),
                   FieldOf(k_WalkableFields, type));
}

engine::GameObject* ThemeZone::GetRandomTriggerableByType(TriggerableType type)
{
    return GetFrom(Find(triggerablePools, type), "triggerable", std::to_string(static_cast<int>(type)),
                   FieldOf(k_TriggerableFields, type));
}

engine::GameObject* ThemeZone::GetRandomCollectableByType(PlacedCollectableType type)
{
    std::vector<Pooler>* pools = collectablePools ? Find(*collectablePools, type) : nullptr;
    if (pools == nullptr || pools->empty() || pools->front().original() == nullptr)
    {
        engine::Log::Error("theme '" + name + "': collectable kind " +
                           std::to_string(static_cast<int>(type)) + " has no template");
        return nullptr;
    }
    return pools->front().Get();
}
