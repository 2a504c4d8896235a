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
} // namespace

void ThemeZone::InitPools(const ThemeData& data)
{
    using O = ObstacleController::ObstacleType;
    using W = WalkableController::WalkableType;
    obstaclePools.clear();
    const std::pair<O, const std::vector<engine::GameObject*>*> obstacles[] = {
        {O::Full, &obstaclesTall},          {O::Up, &obstaclesJump},
        {O::Down, &obstaclesSlide},         {O::Both, &obstacleJumpAndSlide},
        {O::Double, &doubleObstacle},       {O::DoubleJump, &doubleObstacleJump},
        {O::LaneJump, &tripleObstacleJump}, {O::LaneTackle, &tripleObstacleJumpAndSlide}};
    for (const auto& [kind, models] : obstacles)
    {
        obstaclePools[kind] = Pooler::OnePerModel(*models);
    }
    walkablePools.clear();
    const std::pair<W, const std::vector<engine::GameObject*>*> walkables[] = {
        {W::Ramp, &ramp},
        {W::MovableRamp, &movableRamp},
        {W::WalkableLenght1, &walkableSize1},
        {W::WalkableLenght2, &walkableSize2},
        {W::WalkableLenght3, &walkableSize3}};
    for (const auto& [kind, models] : walkables)
    {
        walkablePools[kind] = Pooler::OnePerModel(*models);
    }
    triggerablePools.clear();
    triggerablePools[TriggerableType::Movable] = Pooler::OnePerModel(triggerableMovable);
    triggerablePools[TriggerableType::Booster] = Pooler::OnePerModel(triggerableBooster);
    triggerablePools[TriggerableType::FallFromSky] = Pooler::OnePerModel(triggerableFallFromSky);
    triggerablePools[TriggerableType::Tunnel] = Pooler::OnePerModel({tunnel});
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
                                       std::string_view value)
{
    if (pools == nullptr || pools->empty())
    {
        engine::Log::Error("theme '" + name + "': " + std::string(kind) + " kind " + std::string(value) +
                           " has no model");
        return nullptr;
    }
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
    std::vector<Pooler>* pools = collectablePools ? Find(*collectablePools, type) : nullptr;
    if (pools == nullptr || pools->empty() || pools->front().original() == nullptr)
    {
        engine::Log::Error("theme '" + name + "': collectable kind " +
                           std::to_string(static_cast<int>(type)) + " has no template");
        return nullptr;
    }
    return pools->front().Get();
}
