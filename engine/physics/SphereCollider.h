#pragma once
// A ball: `center` in the object's local space and `radius`, scaled by the object's largest scale axis.
#include "engine/physics/Collider.h"

namespace engine
{

class SphereCollider final : public Collider
{
public:
    const glm::vec3& center() const { return m_Center; }
    float radius() const { return m_Radius; }
    void SetCenter(const glm::vec3& center);
    void SetRadius(float radius);

    ColliderShape shape() const override;

private:
    glm::vec3 m_Center{0.0f};
    float m_Radius = 0.5f;
};

} // namespace engine
