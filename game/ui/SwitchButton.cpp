/*
 * Keeps a two-state flag and makes a knob's position and a track's fill follow it. Taps and drags
 * both end in Move, which flips the flag, starts the tweens and holds a lock until a delayed call
 * releases it and raises the event. The knob is moved relative to where it stands, so its place
 * matches the flag only while slides do not overlap, which is what the lock is for.
 */
#include "game/ui/SwitchButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

void SwitchButton::SetEnabled(bool enable)
{
    m_IsOn = enable;
    if (engine::Image* track = fill.Get())
    {
        track->SetFillAmount(enable ? 1.0f : 0.0f);
    }
    // Only "on" moves the knob, because the layout already places it at "off". The move is
    // relative: with a knob 40 wide, x goes from 0 to 40, and a second call with true would take
    // it to 80.
    if (engine::Image* knob = handle.Get(); knob != nullptr && enable)
    {
        knob->transform().Translate({KnobWidth(), 0.0f, 0.0f});
    }
}

void SwitchButton::Tap()
{
    if (!m_IsDragged)
    {
        Move();
    }
    // Clears the mark after one click, so the click that ends a drag is swallowed and the next one
    // flips again.
    m_IsDragged = false;
}

void SwitchButton::OnBeginDrag(engine::PointerEventData& data)
{
    m_StartDragPosition = data.position;
}

void SwitchButton::OnDrag(engine::PointerEventData& data)
{
    // Measured from where the drag began, not from the last event. With the switch off and a start
    // at x = 100, 101 asks for a flip and 99 does nothing; once on, moving further right asks for
    // nothing more.
    const bool towardsOn = data.position.x > m_StartDragPosition.x && !m_IsOn;
    const bool towardsOff = data.position.x < m_StartDragPosition.x && m_IsOn;
    if (towardsOn || towardsOff)
    {
        Move();
        m_IsDragged = true;
    }
}

void SwitchButton::Move()
{
    if (m_IsLocked)
    {
        return;
    }
    m_IsLocked = true;
    m_IsOn = !m_IsOn;
    if (engine::Image* knob = handle.Get())
    {
        engine::Transform* knobTransform = &knob->transform();
        const float endX = knobTransform->localPosition().x + (m_IsOn ? KnobWidth() : -KnobWidth());
        engine::Tweens::To<float>([knobTransform] { return knobTransform->localPosition().x; },
                                  [knobTransform](float x)
                                  {
                                      glm::vec3 position = knobTransform->localPosition();
                                      position.x = x;
                                      knobTransform->SetLocalPosition(position);
                                  },
                                  endX, ANIMATION_DURATION)
            .SetTarget(*knob);
    }
    if (engine::Image* track = fill.Get())
    {
        engine::Tweens::To<float>([track] { return track->fillAmount(); },
                                  [track](float amount) { track->SetFillAmount(amount); },
                                  m_IsOn ? 1.0f : 0.0f, ANIMATION_DURATION)
            .SetTarget(*track);
    }
    // The lock is released before the event is raised, so a listener that flips the switch again
    // is not refused.
    engine::Tweens::DelayedCall(ANIMATION_DURATION,
                                [this]
                                {
                                    m_IsLocked = false;
                                    (m_IsOn ? switchedOnEvent : switchedOffEvent).Invoke();
                                })
        .SetTarget(*this);
}

float SwitchButton::KnobWidth() const
{
    // Without a knob or its rectangle the width is 0: the flip and its event still happen, but
    // nothing slides.
    const engine::Image* knob = handle.Get();
    const auto* rect = knob != nullptr ? knob->GetComponent<engine::RectTransform>() : nullptr;
    return rect != nullptr ? rect->rect().width() : 0.0f;
}
