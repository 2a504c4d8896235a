/*
 * Stores a wedge's centre and size, negative components made positive, and reports both as a Ramp
 * shape; each setter announces its change.
 */
#include "engine/physics/RampCollider.h"

namespace engine
{

void RampCollider::SetCenter(const glm::vec3& center)
{
    m_Center = center;
    ShapeChanged();
}

void RampCollider::SetSize(const glm::vec3& size)
{
    m_Size = glm::abs(size);
    ShapeChanged();
}

ColliderShape RampCollider::shape() const
{
    ColliderShape shape;
    shape.kind = ColliderShapeKind::Ramp;
    shape.center = m_Center;
    shape.size = m_Size;
    return shape;
}

} // namespace engine
