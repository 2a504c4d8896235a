#pragma once
// The directional light of the world: it shines along its transform's forward (+z).
// The renderer uses the first enabled light that takes part in the frame.
#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine
{

class Light final : public Component
{
public:
    glm::vec4 color() const { return m_Color; }
    void SetColor(const glm::vec4& color) { m_Color = color; }
    float intensity() const { return m_Intensity; }
    void SetIntensity(float intensity) { m_Intensity = intensity; }
    // The way the light travels, in world space.
    glm::vec3 direction() const;

private:
    glm::vec4 m_Color{1.0f, 0.96f, 0.84f, 1.0f};
    float m_Intensity = 1.0f;
};

} // namespace engine
