/*
 * Holds the centre and size that box-like colliders share and packs them into a shape of the kind
 * the subclass asks for.
 */
#include "engine/physics/SizedCollider.h"

namespace engine
{

void SizedCollider::SetCenter(const glm::vec3& center)
{
    m_Center = center;
    ShapeChanged();
}

void SizedCollider::SetSize(const glm::vec3& size)
{
    m_Size = glm::abs(size);
    ShapeChanged();
}

ColliderShape SizedCollider::SizedShape(ColliderShapeKind kind) const
{
    ColliderShape shape;
    shape.kind = kind;
    shape.center = m_Center;
    shape.size = m_Size;
    return shape;
}

} // namespace engine
