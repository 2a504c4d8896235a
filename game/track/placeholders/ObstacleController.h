#pragma once
// An obstacle placeholder in a lane: on its first frame it takes a random obstacle model of its kind from the
// zone its segment is shown in, puts it on the obstacle layer and holds it.
#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"

#include <cstdint>
#include <string_view>

class ObstacleController : public engine::Component
{
public:
    enum class ObstacleType : int32_t
    {
        Full = 0,
        Up = 1,
        Down = 2,
        Both = 3,
        Double = 4,
        DoubleJump = 5,
        LaneJump = 6,
        LaneTackle = 7,
    };

    static constexpr int obstacleLayer = engine::LayerMask::k_Obstacle;

    ObstacleType type = ObstacleType::Full;

    // "Full", "Up", ... as the models are named; empty for a value outside the kinds.
    static std::string_view KindName(ObstacleType type);

protected:
    void Start() override;
};
