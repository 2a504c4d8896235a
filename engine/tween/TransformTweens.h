#pragma once
// Tweens of a Transform's local placement, targeted at the transform so they die with its object.
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine
{

class TransformTweens
{
public:
    static Tween MoveLocal(Transform& transform, const glm::vec3& end, float duration);
    // Only the local height; x and z are left to whoever else moves them.
    static Tween MoveLocalY(Transform& transform, float end, float duration);
    static Tween Move(Transform& transform, const glm::vec3& end, float duration);
    static Tween ScaleLocal(Transform& transform, const glm::vec3& end, float duration);
    static Tween ScaleLocal(Transform& transform, float end, float duration)
    {
        return ScaleLocal(transform, glm::vec3(end), duration);
    }
    // Through Euler angles in degrees, so turns of more than half a circle are kept.
    static Tween RotateLocal(Transform& transform, const glm::vec3& endDegrees, float duration);
};

} // namespace engine
