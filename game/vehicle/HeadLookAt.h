#pragma once
// Turns the driver's head toward a world point, on top of the pose the animator gave it this frame.
#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class HeadLookAt : public engine::Component
{
public:
    glm::vec3 target{0.0f};

protected:
    // After the animator, which poses in LateUpdate on an object above the head.
    void LateUpdate() override;

private:
    // A head the animator leaves alone keeps the turn written last frame; start again from the pose under it.
    glm::quat m_Pose{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat m_Written{1.0f, 0.0f, 0.0f, 0.0f};
    bool m_HasWritten = false;
};
