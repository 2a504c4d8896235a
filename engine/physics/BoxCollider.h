#pragma once
// An oriented box: `center` and `size` in the object's local space, turned and scaled with the object.
#include "engine/physics/Collider.h"

namespace engine
{

class BoxCollider final : public Collider
{
public:
    const glm::vec3& center() const { return m_Center; }
    const glm::vec3& size() const { return m_Size; }
    void SetCenter(const glm::vec3& center);
    // Negative components count as their magnitude.
    void SetSize(const glm::vec3& size);

    ColliderShape shape() const override;

private:
    glm::vec3 m_Center{0.0f};
    glm::vec3 m_Size{1.0f};
};

} // namespace engine
