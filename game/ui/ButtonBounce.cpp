#include "game/ui/ButtonBounce.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

void ButtonBounce::Awake()
{
    m_OriginScale = transform().localScale();
    m_Button = GetComponent<engine::Button>();
    if (engine::Button* button = m_Button.Get())
    {
        m_Listener = button->onClick().AddListener([this] { Bounce(); });
    }
}

void ButtonBounce::Bounce()
{
    m_Bounce.Kill();
    engine::Transform& place = transform();
    m_Bounce = engine::Tweens::CreateSequence();
    m_Bounce.Append(engine::TransformTweens::ScaleLocal(place, toScale, timeScale))
        .Append(engine::TransformTweens::ScaleLocal(place, m_OriginScale, timeScale))
        .SetRealTime()
        .SetTarget(*this);
}

void ButtonBounce::OnDestroy()
{
    m_Bounce.Kill();
    if (engine::Button* button = m_Button.Get())
    {
        button->onClick().RemoveListener(m_Listener);
    }
}
