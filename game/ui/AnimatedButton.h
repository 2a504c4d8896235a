#pragma once
// A button that plays a small pop (up to scaleUp, back to scaleDown) before it acts: its listeners run 0.2 s
// after the tap. Taps during the pop, and taps while it is not interactable, are dropped. The pop runs in
// real time, so a button over a paused game still acts.
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h" // Button.h needs it whole

#include <glm/glm.hpp>

class AnimatedButton : public engine::Button
{
public:
    glm::vec3 scaleUp{1.1f, 1.1f, 1.0f};
    glm::vec3 scaleDown{1.0f, 1.0f, 1.0f};
    float animationTime = 0.1f;

    bool isPlaying() const { return m_IsPlaying; }

    void OnPointerClick(engine::PointerEventData& data) override;

private:
    bool m_IsPlaying = false;
};
