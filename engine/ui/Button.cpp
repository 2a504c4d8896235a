/*
 * Pointer events keep a pressed flag, which together with the interactable flag picks the tint of
 * the target graphic. Clicks go through Press, which runs the listeners only while the button is
 * interactable.
 */
#include "engine/ui/Button.h"

#include "engine/ui/Graphic.h"

namespace engine
{

void Button::SetInteractable(bool interactable)
{
    m_Interactable = interactable;
    if (!interactable)
    {
        // Otherwise a button switched off while held would look pressed when switched on again.
        m_Pressed = false;
    }
    ApplyTint();
}

bool Button::IsInteractable() const
{
    return m_Interactable && isActiveAndEnabled();
}

Graphic* Button::targetGraphic() const
{
    return m_TargetGraphic ? m_TargetGraphic.Get() : GetComponent<Graphic>();
}

bool Button::Press()
{
    if (!IsInteractable())
    {
        return false;
    }
    m_OnClick.Invoke();
    return true;
}

void Button::OnPointerDown(PointerEventData&)
{
    m_Pressed = IsInteractable();
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData&)
{
    m_Pressed = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData&)
{
    Press();
}

void Button::OnEnable()
{
    ApplyTint();
}

void Button::OnDisable()
{
    m_Pressed = false;
    ApplyTint();
}

void Button::LateUpdate()
{
    // SetColors and SetTargetGraphic only store their values; this is where they become visible.
    ApplyTint();
}

void Button::ApplyTint()
{
    Graphic* graphic = targetGraphic();
    if (graphic == nullptr)
    {
        return;
    }
    // A disabled component whose flag is still set gets the normal color.
    if (!m_Interactable)
    {
        graphic->SetTint(m_Colors.disabledColor);
    }
    else
    {
        graphic->SetTint(m_Pressed ? m_Colors.pressedColor : m_Colors.normalColor);
    }
}

} // namespace engine
