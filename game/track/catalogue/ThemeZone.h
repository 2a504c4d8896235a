#pragma once
// A themed zone: its opening and closing pieces, its world-bending directions, the models of every obstacle,
// walkable and triggered kind, its fog and light, and its sub-zones. Each model gets one pool; the
// collectable pools are shared by all zones.
#include "engine/core/GameObject.h"
#include "game/track/catalogue/Direction.h"
#include "game/track/catalogue/PlacedCollectableType.h"
#include "game/track/catalogue/ThemeSubZone.h"
#include "game/track/catalogue/TriggerableType.h"
#include "game/track/placeholders/ObstacleController.h"
#include "game/track/placeholders/WalkableController.h"
#include "game/track/run/Pooler.h"

#include <glm/glm.hpp>

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class ThemeData;

// The collectable pools by kind; one set for the whole catalogue.
using CollectablePools = std::map<PlacedCollectableType, std::vector<Pooler>>;

class ThemeZone
{
public:
    using Models = std::vector<engine::GameObject*>;
    // A kind of placeholder, the content key of its models and the zone's list of them.
    template <class Kind> struct KindModels
    {
        Kind kind;
        std::string_view key;
        Models ThemeZone::*models;
    };
    // The one table of the zone's models by kind: the content loader, the pools and the gallery's check read
    // it.
    static const std::array<KindModels<ObstacleController::ObstacleType>, 8> k_ObstacleModels;
    static const std::array<KindModels<WalkableController::WalkableType>, 5> k_WalkableModels;

    std::string name;
    engine::GameObject* startTrack = nullptr;
    engine::GameObject* endTrack = nullptr;
    std::vector<Direction> curvedDirections = std::vector<Direction>(4, Direction::None);
    std::vector<engine::GameObject*> obstaclesTall;
    std::vector<engine::GameObject*> obstaclesJump;
    std::vector<engine::GameObject*> obstaclesSlide;
    std::vector<engine::GameObject*> obstacleJumpAndSlide;
    std::vector<engine::GameObject*> doubleObstacle;
    std::vector<engine::GameObject*> doubleObstacleJump;
    std::vector<engine::GameObject*> tripleObstacleJump;
    std::vector<engine::GameObject*> tripleObstacleJumpAndSlide;
    std::vector<engine::GameObject*> ramp;
    std::vector<engine::GameObject*> movableRamp;
    std::vector<engine::GameObject*> walkableSize1;
    std::vector<engine::GameObject*> walkableSize2;
    std::vector<engine::GameObject*> walkableSize3;
    std::vector<engine::GameObject*> triggerableMovable;
    std::vector<engine::GameObject*> triggerableBooster;
    std::vector<engine::GameObject*> triggerableFallFromSky;
    engine::GameObject* tunnel = nullptr;
    glm::vec4 fogColor{1.0f};
    float fogStart = 30.0f;
    float fogEnd = 120.0f;
    glm::vec4 lightColor{1.0f};
    float lightIntensity = 1.0f;
    std::vector<ThemeSubZone> subZones;

    // The obstacle, walkable and triggered-object pools of this zone and, once for all zones, the collectable
    // pools over the templates of `data`.
    void InitPools(ThemeData& data);
    // The zone's models of a kind, or null for a number that is no kind.
    const Models* ModelsOf(ObstacleController::ObstacleType kind) const;
    const Models* ModelsOf(WalkableController::WalkableType kind) const;

    // New active copies of a model of that kind, chosen uniformly; null (logged) when the zone has none.
    engine::GameObject* GetRandomObstacleByType(ObstacleController::ObstacleType type);
    engine::GameObject* GetRandomWalkableByType(WalkableController::WalkableType type);
    engine::GameObject* GetRandomTriggerableByType(TriggerableType type);
    engine::GameObject* GetRandomCollectableByType(PlacedCollectableType type);

private:
    engine::GameObject* GetFrom(std::vector<Pooler>* pools, std::string_view kind, std::string_view value);

    std::map<ObstacleController::ObstacleType, std::vector<Pooler>> obstaclePools;
    std::map<WalkableController::WalkableType, std::vector<Pooler>> walkablePools;
    std::map<TriggerableType, std::vector<Pooler>> triggerablePools;
    CollectablePools* collectablePools = nullptr; // the catalogue's, shared by every zone
};
