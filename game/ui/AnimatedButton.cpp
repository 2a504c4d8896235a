/*
 * Turns a click into a pop whose closing callback presses the button; m_IsPlaying spans the two
 * and blocks further clicks.
 */
#include "game/ui/AnimatedButton.h"

#include "engine/core/Ref.h"
#include "game/ui/ButtonPop.h"

void AnimatedButton::OnPointerClick(engine::PointerEventData&)
{
    if (m_IsPlaying || !IsInteractable())
    {
        return;
    }
    m_IsPlaying = true;
    ButtonPop::Play(transform(), scaleUp, scaleDown, animationTime,
                    [self = engine::Ref<AnimatedButton>(this)]
                    {
                        // The button may be gone when the pop ends, hence the checked reference.
                        if (AnimatedButton* button = self.Get())
                        {
                            button->m_IsPlaying = false;
                            button->Press();
                        }
                    });
}
