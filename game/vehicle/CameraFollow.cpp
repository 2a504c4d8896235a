/*
 * Moves the camera after the frame's updates: x and y close a share of their gap to the target,
 * while z is set outright so the distance never lags.
 */
#include "game/vehicle/CameraFollow.h"

#include "engine/core/GameObject.h"
#include "game/persistence/PlayAssists.h"

void CameraFollow::LateUpdate()
{
    if (!follow || !target)
    {
        return;
    }
    const glm::vec3 goal = target->position();
    const glm::vec3 desired(goal.x, goal.y + offset.y, goal.z);
    // At 0.125 a sideways gap of 8 shrinks by 1 this frame, then by 0.875 if the car holds still.
    const glm::vec3 smoothed = glm::mix(transform().position(), desired,
                                        calm ? smoothSpeed * PlayAssists::CALM_CAMERA_FACTOR : smoothSpeed);
    transform().SetPosition(glm::vec3(smoothed.x, smoothed.y, goal.z + offset.z));
}
