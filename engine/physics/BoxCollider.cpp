/*
 * Stores a box's center and its size, made non-negative per axis so that (-2, 1, 3) becomes (2, 1,
 * 3), then calls ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

namespace engine
{

void BoxCollider::SetCenter(const glm::vec3& center)
{
    m_Center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size)
{
    m_Size = glm::abs(size);
    ShapeChanged();
}

ColliderShape BoxCollider::shape() const
{
    ColliderShape shape;
    shape.kind = ColliderShapeKind::Box;
    shape.center = m_Center;
    shape.size = m_Size;
    return shape;
}

} // namespace engine
