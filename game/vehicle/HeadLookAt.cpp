/*
 * Multiplies a look rotation onto the head's pose each frame.
 */
#include "game/vehicle/HeadLookAt.h"

#include "engine/core/GameObject.h"

void HeadLookAt::LateUpdate()
{
    const glm::vec3 direction = target - transform().position();
    if (glm::length(direction) < 1e-6f)
    {
        return;
    }
    glm::quat pose = transform().rotation();
    // Without this test the turn would pile up on itself frame after frame.
    if (m_HasWritten && pose == m_Written)
    {
        pose = m_Pose;
    }
    m_Pose = pose;
    // Our forward is +Z.
    transform().SetRotation(pose * glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f)));
    // Read back, so the next comparison uses the transform's own value.
    m_Written = transform().rotation();
    m_HasWritten = true;
}
