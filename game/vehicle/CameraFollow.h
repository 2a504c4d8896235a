#pragma once
// Keeps the camera behind the car: a fixed distance along the track, easing sideways and up and down.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <glm/glm.hpp>

class CameraFollow : public engine::Component
{
public:
    engine::Ref<engine::Transform> target;
    float smoothSpeed = 0.125f; // the share of the sideways and vertical gap closed each frame
    glm::vec3 offset{0.0f};     // only y and z are used
    bool follow = true;
    bool calm = false; // closes less of the gap each frame (the calm road assist)

protected:
    void LateUpdate() override;
};
