#include "game/ui/AnimatedButton.h"

#include "engine/core/Ref.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

void AnimatedButton::OnPointerClick(engine::PointerEventData&)
{
    if (m_IsPlaying || !IsInteractable())
    {
        return;
    }
    m_IsPlaying = true;
    engine::Transform& place = transform();
    engine::Tweens::CreateSequence()
        .Append(engine::TransformTweens::ScaleLocal(place, scaleUp, animationTime))
        .Append(engine::TransformTweens::ScaleLocal(place, scaleDown, animationTime))
        .AppendCallback(
            [self = engine::Ref<AnimatedButton>(this)]
            {
                if (AnimatedButton* button = self.Get())
                {
                    button->m_IsPlaying = false;
                    button->Press();
                }
            })
        .SetRealTime()
        .SetTarget(*this);
}
