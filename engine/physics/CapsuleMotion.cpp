#include "engine/physics/CapsuleMotion.h"

#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
constexpr int k_MaxSlides = 4;
constexpr int k_MaxDepenetrations = 4;
constexpr float k_MinMove = 1e-5f;
// A surface whose normal points down more than this is a ceiling.
constexpr float k_CeilingNormalY = -0.1f;

glm::vec3 Horizontal(const glm::vec3& v)
{
    return {v.x, 0.0f, v.z};
}
} // namespace

CapsuleMotion::CapsuleMotion(PhysicsWorld& world, const CharacterController& controller, float scaledSkin)
    : m_World(world), m_Controller(controller), m_Skin(scaledSkin),
      m_MinWalkableNormalY(std::cos(glm::radians(std::clamp(controller.slopeLimit(), 0.0f, 90.0f))))
{
}

glm::vec3 CapsuleMotion::Move(const glm::vec3& start, const glm::vec3& displacement, bool wasGrounded)
{
    m_PathLength = 0;
    const auto passed = [this](const glm::vec3& point)
    {
        m_Path[m_PathLength++] = point;
        return point;
    };
    passed(start);
    glm::vec3 center = passed(Depenetrate(start));
    const glm::vec3 sideways = Horizontal(displacement);
    const float rise = std::max(displacement.y, 0.0f);
    const float fall = std::max(-displacement.y, 0.0f);

    center = passed(Slide(center, glm::vec3(0.0f, rise, 0.0f), Phase::Up));
    float stepRise = 0.0f;
    if (wasGrounded && rise == 0.0f && glm::length(sideways) > k_MinMove)
    {
        const float before = center.y;
        center = Slide(center, glm::vec3(0.0f, m_Controller.stepOffset(), 0.0f), Phase::Step);
        stepRise = center.y - before;
    }
    center = Slide(center, sideways, Phase::Side);
    const glm::vec3 end = Slide(center, glm::vec3(0.0f, -(fall + stepRise), 0.0f), Phase::Down);
    // The step's lift only gets the capsule over edges: it went sideways no higher than that, and no lower
    // than where it ends (a slope climbed), then down (off a ledge).
    passed(glm::vec3(center.x, std::max(end.y, center.y - stepRise), center.z));
    return passed(end);
}

glm::vec3 CapsuleMotion::Depenetrate(glm::vec3 center)
{
    for (int i = 0; i < k_MaxDepenetrations; ++i)
    {
        const glm::vec3 push = m_World.Penetration(m_Controller, center);
        const float depth = glm::length(push);
        if (depth <= 0.0f)
        {
            break;
        }
        center += push * ((depth + m_Skin) / depth);
    }
    return center;
}

glm::vec3 CapsuleMotion::Slide(glm::vec3 center, const glm::vec3& motion, Phase phase)
{
    glm::vec3 remaining = motion;
    for (int i = 0; i < k_MaxSlides; ++i)
    {
        const float length = glm::length(remaining);
        if (length < k_MinMove || glm::dot(remaining, motion) <= 0.0f)
        {
            break;
        }
        SweepHit hit;
        if (!m_World.SweepSolid(m_Controller, center, remaining, hit))
        {
            center += remaining;
            break;
        }
        const glm::vec3 direction = remaining / length;
        // Stop far enough back to leave the skin width free along the normal; a capsule that came
        // closer than that (it ended a move touching) backs off a little.
        const float approach = std::max(-glm::dot(direction, hit.normal), 0.05f);
        const float travel = std::max(-m_Skin, hit.fraction * length - m_Skin / approach);
        center += direction * travel;
        Touched(hit.normal, phase);
        remaining = Deflect(remaining - direction * travel, hit, phase);
    }
    return center;
}

glm::vec3 CapsuleMotion::Deflect(const glm::vec3& rest, const SweepHit& hit, Phase phase)
{
    const glm::vec3& normal = hit.normal;
    if (IsWalkable(normal))
    {
        if (phase == Phase::Down)
        {
            return glm::vec3(0.0f); // landed
        }
        if (phase == Phase::Side)
        {
            // Up the slope, keeping the ground speed.
            const glm::vec3 ground = Horizontal(rest);
            return ground + glm::vec3(0.0f, -glm::dot(ground, normal) / normal.y, 0.0f);
        }
    }
    const glm::vec3 flat = Horizontal(normal);
    const float flatLength = glm::length(flat);
    const bool isWall = normal.y >= k_CeilingNormalY && !IsWalkable(normal) && flatLength > k_MinMove;
    // A wall keeps sideways motion sideways: it never lifts the capsule up its face.
    const glm::vec3 plane = isWall && phase != Phase::Down ? flat / flatLength : normal;
    return rest - glm::dot(rest, plane) * plane;
}

void CapsuleMotion::Touched(const glm::vec3& normal, Phase phase)
{
    if (IsWalkable(normal))
    {
        m_Flags |= CollisionFlags::Below;
    }
    else if (normal.y < k_CeilingNormalY)
    {
        // Lifting for a step is the controller's own idea; a ceiling it meets then is no contact.
        if (phase != Phase::Step)
        {
            m_Flags |= CollisionFlags::Above;
        }
    }
    else
    {
        m_Flags |= CollisionFlags::Sides;
    }
}

bool CapsuleMotion::IsWalkable(const glm::vec3& normal) const
{
    return normal.y > 0.0f && normal.y >= m_MinWalkableNormalY;
}

} // namespace engine
