#pragma once
// A pop on touch-down: the object scales up to scaleUp and back to scaleDown, 0.1 s each way in real time,
// unless a pop is already playing. It listens to the first entry (the touch-down one) of the event trigger on
// its object; Animate can also be called directly.
#include "engine/core/Component.h"

#include <glm/glm.hpp>

class PointerDownAnimated : public engine::Component
{
public:
    glm::vec3 scaleUp{1.1f, 1.1f, 1.0f};
    glm::vec3 scaleDown{1.0f, 1.0f, 1.0f};
    float animationTime = 0.1f;

    void Animate();

    bool isPlaying() const { return m_IsPlaying; }

protected:
    void Awake() override;

private:
    bool m_IsPlaying = false;
};
