/*
 * Loops a bob of two tweens, down and back to the height the object had at Start, so a round ends
 * where the next one begins.
 */
#include "game/ui/TutorialHandAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

void TutorialHandAnimation::Start()
{
    const float restY = transform().localPosition().y;
    m_Loop = engine::Tweens::CreateSequence();
    m_Loop.Append(engine::TransformTweens::MoveLocalY(transform(), restY - k_Distance, k_HalfTime))
        .Append(engine::TransformTweens::MoveLocalY(transform(), restY, k_HalfTime))
        .SetLoops(-1)
        .SetRealTime()
        .SetTarget(transform());
}
