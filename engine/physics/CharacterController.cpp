#include "engine/physics/CharacterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine
{

void CharacterController::SetCenter(const glm::vec3& center)
{
    m_Center = center;
    ShapeChanged();
}

void CharacterController::SetRadius(float radius)
{
    m_Radius = std::abs(radius);
    ShapeChanged();
}

void CharacterController::SetHeight(float height)
{
    m_Height = std::abs(height);
    ShapeChanged();
}

// Until the world sweeps the capsule, the move is taken whole.
CollisionFlags CharacterController::Move(const glm::vec3& displacement)
{
    transform().SetPosition(transform().position() + displacement);
    const float dt = Time::deltaTime();
    m_Velocity = dt > 0.0f ? displacement / dt : glm::vec3(0.0f);
    m_CollisionFlags = CollisionFlags::None;
    return m_CollisionFlags;
}

ColliderShape CharacterController::shape() const
{
    ColliderShape shape;
    shape.kind = ColliderShapeKind::Capsule;
    shape.center = m_Center;
    shape.radius = m_Radius;
    shape.height = std::max(m_Height, 2.0f * m_Radius);
    return shape;
}

} // namespace engine
