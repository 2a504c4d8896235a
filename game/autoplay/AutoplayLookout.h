#pragma once
// The bot's eyes: what lies ahead of the car in each lane, read from the physics world with one query of
// bounds on the obstacle, ground, collectable and trigger layers and ray casts down onto the ground. Each
// obstacle is sorted by what gets the car past it at the height the car will have there: nothing, a jump, a
// slide, or only another lane; the lane's plan gets where the car may not be, where it must already be, its
// raised ground and its pick-ups. Queries write into fixed buffers, so looking allocates nothing.
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Mesh.h"
#include "game/autoplay/AutoplayJump.h"
#include "game/autoplay/AutoplayPlanner.h"

#include <glm/glm.hpp>

#include <array>
#include <optional>

namespace engine
{
class Collider;
} // namespace engine

class AutoplayLookout
{
public:
    static constexpr int k_MaxObstacles = 32;
    static constexpr int k_MaxSurveyed = 256;
    // Half the width of the stretch of a lane looked at, from the lane's middle.
    static constexpr float k_LaneHalfWidth = 1.0f;
    // Travel a slide keeps in hand once the car is through what it slides under.
    static constexpr float k_SlideSpare = 0.3f;

    enum class Need
    {
        Nothing,
        Jump,
        Slide,
        OtherLane,
    };

    // The car as the lookout measures it, in world units.
    struct Car
    {
        glm::vec3 position{0.0f};  // the vehicle controller's object
        float halfDepth = 0.8f;    // of the hit box, along z
        float boxBottom = -0.8f;   // the hit box's bottom, from the object's height
        float boxHeight = 1.6f;    // the hit box's height when not sliding
        float rideHeight = 0.84f;  // the object's height above the ground it stands on
        float floorHeight = 0.84f; // the object never goes below this
        float jumpHeight = 2.0f;   // how far a jump lifts it before it comes down
        float speed = 10.0f;       // forward, world units per second
        float slideLength = 1.5f;  // travel a slide surely lasts
        float slideLeft = 0.0f;    // travel the slide now running surely still lasts; 0 when none
        float airborneFor = 0.0f;  // travel until it is on the ground again
        // Travel from the end of a slide or from a landing until the next slide or jump can be under way: the
        // end is noticed only after a frame's move, and the key pressed then acts in the next.
        float rearm = 1.0f;
        const AutoplayJump* jump = nullptr; // how a jump taken now would go
    };

    // One obstacle ahead and what it asks for.
    struct Obstacle
    {
        Need need = Need::Nothing;
        float distance = 0.0f;     // from the car's front to the obstacle's front
        float depth = 0.0f;        // its length along the track
        float top = 0.0f;          // its highest point over the ground the car will be on
        float closingSpeed = 0.0f; // how fast the gap shrinks
        float jumpAt = 0.0f;       // for a jump: the travel after which to take off
    };

    static float LaneX(int lane);

    // Takes in everything within the horizon ahead of the car, all three lanes, in one physics query; the
    // looks below read from it.
    void Survey(const Car& car, float horizon);
    // Fills the plan of one lane within the horizon (obstacles, raised ground, pick-ups, boost pads) and
    // answers the nearest obstacle that asks for something (need Nothing when there is none). From
    // `steeringEnds` on the car can only drive straight: whatever asks for a move there stops it.
    Obstacle Scan(int lane, const Car& car, float horizon, float steeringEnds, AutoplayPlanner::Lane& plan);

    // Where the in-run tutorial takes the steering away next: the distance to the front of its start box, to
    // its marker (where the lesson begins) and the marker's lane.
    struct Lesson
    {
        float boxDistance = 0.0f;
        float markerDistance = 0.0f;
        int lane = 1;
    };
    std::optional<Lesson> FindLessonStart(const Car& car);
    // The height of the walkable ground at (x, z); 0 (the road) when nothing is found. A height asked for
    // again is answered from memory while the walkable ground stays as it was.
    float GroundHeight(float x, float z);

    // The game time since the last look: obstacles are remembered, so that moving ones are seen coming
    // faster.
    void NextFrame(float deltaTime) { m_DeltaTime = deltaTime; }

private:
    // An obstacle with where the car's front meets it and its back leaves it, in the car's travel.
    struct Ahead
    {
        Obstacle obstacle;
        float meet = 0.0f;
        float leave = 0.0f;
    };

    // A collider within the horizon, its bounds and its layer's bit.
    struct Surveyed
    {
        const engine::Collider* collider = nullptr;
        engine::Bounds bounds;
        uint32_t layerBit = 0;
    };

    // Calls visit for what of `layerMask` lies in the lane between the two depths.
    template <class Visit> void ForEach(int lane, float fromZ, float toZ, uint32_t layerMask, Visit visit);
    int Gather(int lane, const Car& car, float horizon);
    // Plans the jumps and slides in the order the car meets them; what no jump or slide can get the car past
    // in time is blocked.
    Obstacle Schedule(const Car& car, float steeringEnds, int count, AutoplayPlanner::Lane& plan) const;
    void AddGround(int lane, const Car& car, float horizon, AutoplayPlanner::Lane& plan);
    void AddPickupsAndBoosts(int lane, const Car& car, float horizon, AutoplayPlanner::Lane& plan);
    Obstacle Measure(const Surveyed& seen, float laneX, const Car& car);
    float ClosingSpeed(const engine::Collider& collider, float frontZ, float carSpeed);

    // An obstacle as it was last seen, to tell how fast it comes.
    struct Seen
    {
        engine::ObjectId id;
        float frontZ = 0.0f;
        int lastFrame = -1;
        float speed = 0.0f; // along z, world units per second
    };

    std::array<engine::Collider*, k_MaxSurveyed> m_Found{};
    std::array<Surveyed, k_MaxSurveyed> m_Surveyed{};
    int m_SurveyedCount = 0;
    std::array<engine::RaycastHit, 1> m_Hit;
    // A ground height found, the place asked about and the walkable ground's revision then.
    struct GroundSample
    {
        bool known = false;
        uint32_t x = 0; // the float's bits: the very same place
        uint32_t z = 0;
        uint64_t revision = 0;
        float height = 0.0f;
    };
    static constexpr int k_GroundSamples = 64;
    std::array<GroundSample, k_GroundSamples> m_Ground{};
    int m_NextGround = 0;
    std::array<Seen, k_MaxObstacles> m_Seen{};
    std::array<Ahead, k_MaxObstacles> m_Ahead{};
    float m_DeltaTime = 0.0f;
};
