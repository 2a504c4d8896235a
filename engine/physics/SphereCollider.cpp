/*
 * Keeps a ball's centre and radius, the radius made non-negative, and describes them as a Sphere
 * shape; both setters announce the change through ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

namespace engine
{

void SphereCollider::SetCenter(const glm::vec3& center)
{
    m_Center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius)
{
    m_Radius = std::abs(radius);
    ShapeChanged();
}

ColliderShape SphereCollider::shape() const
{
    ColliderShape shape;
    shape.kind = ColliderShapeKind::Sphere;
    shape.center = m_Center;
    shape.radius = m_Radius;
    return shape;
}

} // namespace engine
