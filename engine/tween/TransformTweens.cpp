/*
 * Builds tweens that read and write one property of a Transform through a getter and a setter. The
 * lambdas outlive the call that makes them and hold a plain pointer, so each tween is also
 * targeted at its transform: the tween code checks that target before it applies a value. Keep
 * SetTarget on any helper added here.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/tween/Tweens.h"

namespace engine
{

Tween TransformTweens::MoveLocal(Transform& transform, const glm::vec3& end, float duration)
{
    Transform* t = &transform;
    return Tweens::To<glm::vec3>([t] { return t->localPosition(); },
                                 [t](glm::vec3 v) { t->SetLocalPosition(v); }, end, duration)
        .SetTarget(transform);
}

Tween TransformTweens::MoveLocalY(Transform& transform, float end, float duration)
{
    Transform* t = &transform;
    return Tweens::To<float>([t] { return t->localPosition().y; },
                             [t](float y)
                             {
                                 // The position is read again at each step and just y replaced, so
                                 // x and z changes made by others between steps survive.
                                 glm::vec3 position = t->localPosition();
                                 position.y = y;
                                 t->SetLocalPosition(position);
                             },
                             end, duration)
        .SetTarget(transform);
}

Tween TransformTweens::Move(Transform& transform, const glm::vec3& end, float duration)
{
    Transform* t = &transform;
    // Uses the position() pair, unlike MoveLocal, so the end must be given in that same space.
    return Tweens::To<glm::vec3>([t] { return t->position(); }, [t](glm::vec3 v) { t->SetPosition(v); }, end,
                                 duration)
        .SetTarget(transform);
}

Tween TransformTweens::ScaleLocal(Transform& transform, const glm::vec3& end, float duration)
{
    Transform* t = &transform;
    return Tweens::To<glm::vec3>([t] { return t->localScale(); }, [t](glm::vec3 v) { t->SetLocalScale(v); },
                                 end, duration)
        .SetTarget(transform);
}

Tween TransformTweens::RotateLocal(Transform& transform, const glm::vec3& endDegrees, float duration)
{
    Transform* t = &transform;
    // The end angles are passed on unwrapped: an end of 720 degrees is not reduced to 0.
    return Tweens::To<glm::vec3>([t] { return t->localEulerAngles(); },
                                 [t](glm::vec3 degrees) { t->SetLocalEulerAngles(degrees); }, endDegrees,
                                 duration)
        .SetTarget(transform);
}

} // namespace engine
