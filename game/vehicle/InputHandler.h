#pragma once
// Forwards the first finger to a subclass: its touch-down (unless it lands on the user interface),
// its moves and its lift, each with a screen position in pixels (z is 0). Subclasses that have their own
// per-frame work override Update and call InputHandler::Update.
#include "engine/core/Component.h"

#include <glm/glm.hpp>

class InputHandler : public engine::Component
{
protected:
    void Update() override;

    virtual void OnTouchBegan(const glm::vec3& position) = 0;
    virtual void OnTouchMoved(const glm::vec3& position) = 0;
    // With the engine's pointer position, where the finger was last seen.
    virtual void OnTouchEnded(const glm::vec3& position) = 0;
};
