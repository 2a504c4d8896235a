#pragma once
// An on/off switch on a button: a tap flips it (the screen binds the button's operation to Tap), and so does
// dragging the knob towards the other side. A flip slides the knob one knob width (right: on) and fills the
// track over half a second; only when that has finished does the switch raise switchedOnEvent or
// switchedOffEvent, and a flip asked for meanwhile is refused. SetEnabled sets the state at once and raises
// nothing; it is called once, with the knob where the layout places it (the off position).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

#include <glm/glm.hpp>

class SwitchButton : public engine::Component, public engine::DragHandler
{
public:
    static constexpr float ANIMATION_DURATION = 0.5f;

    engine::Ref<engine::Image> handle;
    engine::Ref<engine::Image> fill;
    engine::UiEvent<> switchedOnEvent;
    engine::UiEvent<> switchedOffEvent;

    bool isOn() const { return m_IsOn; }
    bool isLocked() const { return m_IsLocked; }
    void SetEnabled(bool enable);
    // The button's click: flips the switch unless this press already did by dragging.
    void Tap();

    void OnInitializePotentialDrag(engine::PointerEventData&) override { m_IsDragged = false; }
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData&) override {}

private:
    void Move();
    float KnobWidth() const;

    bool m_IsOn = true;
    bool m_IsDragged = false;
    bool m_IsLocked = false;
    glm::vec2 m_StartDragPosition{0.0f};
};
