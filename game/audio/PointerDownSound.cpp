#include "game/audio/PointerDownSound.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventTrigger.h"
#include "game/audio/SoundManager.h"

void PointerDownSound::Awake()
{
    auto* trigger = GetComponent<engine::EventTrigger>();
    if (trigger == nullptr || trigger->triggers().empty())
    {
        engine::Log::Error("PointerDownSound on '" + gameObject().name() +
                           "': no event trigger entry to sound on");
        return;
    }
    // The name is read when the pointer goes down, so it may be set after the component wakes.
    const engine::Ref<PointerDownSound> self(this);
    trigger->triggers().front().callback.AddListener(
        [self](const engine::PointerEventData&)
        {
            if (self)
            {
                SoundManager::Instance()->PlayUISound(self->audioClipName);
            }
        });
}
