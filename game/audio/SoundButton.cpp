#include "game/audio/SoundButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/audio/SoundManager.h"

void SoundButton::Awake()
{
    auto* button = GetComponent<engine::Button>();
    if (button == nullptr)
    {
        engine::Log::Error("SoundButton on '" + gameObject().name() + "': no button to sound on");
        return;
    }
    // The name is read on each click, so it may be set after the component wakes.
    const engine::Ref<SoundButton> self(this);
    button->onClick().AddListener(
        [self]
        {
            if (self)
            {
                SoundManager::Instance()->PlayUISound(self->audioClipName);
            }
        });
}
