#pragma once
// A wedge for ramps, inside the box `center` ± `size` / 2 of the object's local space: a flat bottom, a
// vertical face at the front (+z) of height size.y, and a slope that rises along +z from 0 at the back
// edge to size.y at the front edge. A car driving along +z runs up the slope and leaves at the top.
#include "engine/physics/Collider.h"

namespace engine
{

class RampCollider final : public Collider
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
