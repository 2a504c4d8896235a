/*
 * Answers each click on the object's button with a ButtonPop. The resting scale is read once in
 * Awake, so a click in mid-bounce still leads back to the full size.
 */
#include "game/ui/ButtonBounce.h"

#include "game/ui/ButtonPop.h"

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
    // Otherwise two pops would write the same scale.
    m_Bounce.Kill();
    m_Bounce = ButtonPop::Play(transform(), toScale, m_OriginScale, timeScale, [] {});
}

void ButtonBounce::OnDestroy()
{
    m_Bounce.Kill();
    if (engine::Button* button = m_Button.Get())
    {
        button->onClick().RemoveListener(m_Listener);
    }
}
