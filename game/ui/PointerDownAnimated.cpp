#include "game/ui/PointerDownAnimated.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventTrigger.h"

void PointerDownAnimated::Awake()
{
    engine::EventTrigger* trigger = GetComponent<engine::EventTrigger>();
    if (trigger == nullptr || trigger->triggers().empty())
    {
        return;
    }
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
    m_IsPlaying = true;
    engine::Transform& place = transform();
    engine::Tweens::CreateSequence()
        .Append(engine::TransformTweens::ScaleLocal(place, scaleUp, animationTime))
        .Append(engine::TransformTweens::ScaleLocal(place, scaleDown, animationTime))
        .AppendCallback([this] { m_IsPlaying = false; })
        .SetRealTime()
        .SetTarget(*this);
}
