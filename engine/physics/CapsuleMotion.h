#pragma once
// Internal: how a character controller's capsule gets through the world for one Move. The move goes in
// three sweeps, each sliding along what it meets: up (the requested rise, then a step's height when the
// capsule stands on ground and moves sideways), sideways, and down (the requested fall plus the step's
// height back). Walls stop the sideways part and leave what runs along them; walkable slopes carry it up
// at the same ground speed; the skin width stays free between the capsule and every surface.
#include "engine/physics/CharacterController.h"

#include <glm/glm.hpp>

#include <array>
#include <span>

namespace engine
{

class PhysicsWorld;
struct SweepHit;

class CapsuleMotion
{
public:
    CapsuleMotion(PhysicsWorld& world, const CharacterController& controller, float scaledSkin);

    // Answers where the capsule's middle ends when it starts at `start` and asks for `displacement`.
    glm::vec3 Move(const glm::vec3& start, const glm::vec3& displacement, bool wasGrounded);
    CollisionFlags flags() const { return m_Flags; }
    // Where the capsule's middle was at the start and after each part of the last Move, in order: the path
    // it really took (pushed out, up, sideways, down), which a straight line from start to end may cut
    // short.
    std::span<const glm::vec3> path() const { return {m_Path.data(), m_PathLength}; }

private:
    enum class Phase
    {
        Up,
        Step,
        Side,
        Down,
    };

    glm::vec3 Depenetrate(glm::vec3 center);
    glm::vec3 Slide(glm::vec3 center, const glm::vec3& motion, Phase phase);
    glm::vec3 Deflect(const glm::vec3& rest, const SweepHit& hit, Phase phase);
    void Touched(const glm::vec3& normal, Phase phase);
    bool IsWalkable(const glm::vec3& normal) const;

    PhysicsWorld& m_World;
    const CharacterController& m_Controller;
    float m_Skin;
    float m_MinWalkableNormalY;
    CollisionFlags m_Flags = CollisionFlags::None;
    std::array<glm::vec3, 5> m_Path{};
    size_t m_PathLength = 0;
};

} // namespace engine
