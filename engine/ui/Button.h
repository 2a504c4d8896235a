#pragma once
// A control that runs its click listeners when tapped while interactable. Its target graphic (the
// graphic on its own object unless set) is tinted by state: normal, pressed while held, disabled.
// Subclasses that delay or filter the click override OnPointerClick and call Press themselves.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

#include <glm/glm.hpp>

namespace engine
{

class Graphic;

struct ColorBlock
{
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler
{
public:
    UiEvent<>& onClick() { return m_OnClick; }
    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable);
    // Interactable, enabled and in an active object.
    bool IsInteractable() const;
    bool isPressed() const { return m_Pressed; }

    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { m_TargetGraphic = graphic; }
    const ColorBlock& colors() const { return m_Colors; }
    void SetColors(const ColorBlock& colors) { m_Colors = colors; }

    // Runs the click listeners when the button is interactable; answers whether they ran.
    bool Press();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void ApplyTint();

    UiEvent<> m_OnClick;
    bool m_Interactable = true;
    bool m_Pressed = false;
    Ref<Graphic> m_TargetGraphic;
    ColorBlock m_Colors;
};

} // namespace engine
