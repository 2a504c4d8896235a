#pragma once
// A ramp or platform placeholder in a lane: on its first frame it takes a random model of its kind from its
// segment's zone, puts the drivable parts on the walkable layer (a platform's "Collider" face, and any part
// of a ramp that carries an Obstacle, on the obstacle layer) and, when movable, adds the trigger box that
// starts its slide towards the car. A triggered walkable slides while the run's track manager moves (its
// TrackMover does the sliding).
#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"

#include <cstdint>
#include <string_view>

class TrackMover;

class WalkableController : public engine::Component
{
public:
    enum class WalkableType : int32_t
    {
        Ramp = 0,
        WalkableLenght1 = 1,
        WalkableLenght2 = 2,
        WalkableLenght3 = 3,
        MovableRamp = 4,
    };

    static constexpr int walkableLayer = engine::LayerMask::k_Walkable;

    WalkableController();

    WalkableType type = WalkableType::Ramp;
    bool isMovable = false;
    float triggerDistance = -5.0f; // in rows, relative to the placeholder; negative is before it

    // The car passed the trigger: from now on the walkable slides towards it while the track runs.
    void Move();
    bool triggered() const { return wasTriggered; }

    static std::string_view KindName(WalkableType type);

protected:
    void Start() override;

private:
    void PlaceModel(engine::GameObject& model);
    static void PutOnRampLayer(engine::GameObject& part);
    void AddTrigger();
    TrackMover& Mover();

    bool wasTriggered = false;
    float movingSpeed; // units per second
    engine::Ref<TrackMover> m_Mover;
};
