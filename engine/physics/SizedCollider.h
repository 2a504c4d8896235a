#pragma once
// Base of the colliders described by a centre and a size in the object's local space (boxes, ramps),
// turned and scaled with the object.
#include "engine/physics/Collider.h"

namespace engine
{

class SizedCollider : public Collider
{
public:
    const glm::vec3& center() const { return m_Center; }
    const glm::vec3& size() const { return m_Size; }
    void SetCenter(const glm::vec3& center);
    // Negative components count as their magnitude.
    void SetSize(const glm::vec3& size);

protected:
    ColliderShape SizedShape(ColliderShapeKind kind) const;

private:
    glm::vec3 m_Center{0.0f};
    glm::vec3 m_Size{1.0f};
};

} // namespace engine
