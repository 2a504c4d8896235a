/*
 * Hooks a scale animation to the object's event trigger at Awake and uses m_IsPlaying to drop
 * presses that arrive during a pop.
 */
#include "game/ui/PointerDownAnimated.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventTrigger.h"
#include "game/ui/ButtonPop.h"

void PointerDownAnimated::Awake()
{
    engine::EventTrigger* trigger = GetComponent<engine::EventTrigger>();
    if (trigger == nullptr || trigger->triggers().empty())
    {
        return;
    }
    // The listener holds a Ref and checks it on each event, rather than keeping a bare pointer to
    // this component.
    trigger->triggers().front().callback.AddListener(
        [self = engine::Ref<PointerDownAnimated>(this)](const engine::PointerEventData&)
        {
            if (PointerDownAnimated* pop = self.Get())
            {
                pop->Animate();
            }
        });
}

void PointerDownAnimated::Animate()
{
    if (m_IsPlaying)
    {
        return;
    }
    // Set before Play, so the finishing callback always clears it afterwards.
    m_IsPlaying = true;
    ButtonPop::Play(transform(), scaleUp, scaleDown, animationTime, [this] { m_IsPlaying = false; });
}
