/*
 * Rebuilds the flags from scratch on each Tick: it records where a touch began, measures the drag
 * from there and raises one swipe flag once the drag is long enough.
 */
#include "game/vehicle/MobileInput.h"

#include "engine/input/Input.h"
#include "engine/input/Screen.h"

#include <cmath>

void MobileInput::ClearFlags()
{
    m_Tap = false;
    m_SwipeLeft = false;
    m_SwipeRight = false;
    m_SwipeUp = false;
    m_SwipeDown = false;
}

void MobileInput::Reset()
{
    ClearFlags();
    m_SwipeDelta = glm::vec2(0.0f);
    m_StartTouch = glm::vec2(0.0f);
}

void MobileInput::Tick()
{
    ClearFlags();
    const bool touching = engine::Input::touchCount() > 0;
    if (touching)
    {
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Began)
        {
            // Raised on touch-down, so a touch that later becomes a swipe has already counted as a
            // tap.
            m_Tap = true;
            m_StartTouch = touch.position;
        }
        else if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)
        {
            // Forgetting the start here means the lift frame itself can no longer produce a swipe.
            Reset();
        }
    }

    m_SwipeDelta = glm::vec2(0.0f);
    // (0, 0) stands for "no touch tracked", so a touch that begins exactly there is never tracked.
    if (m_StartTouch != glm::vec2(0.0f) && touching)
    {
        const auto width = static_cast<float>(engine::Screen::width());
        // On a screen 1080 pixels wide, an 80-pixel drag gives 0.074, squared 0.0055, and is a
        // swipe; 76 pixels give 0.00495 and are not.
        m_SwipeDelta = (engine::Input::GetTouch(0).position - m_StartTouch) / width;
    }

    const float x = m_SwipeDelta.x;
    const float y = m_SwipeDelta.y;
    if (x * x + y * y > DEADZONE)
    {
        // A drag exactly as wide as it is tall counts as vertical.
        if (std::abs(x) > std::abs(y))
        {
            (x < 0.0f ? m_SwipeLeft : m_SwipeRight) = true;
        }
        else
        {
            (y < 0.0f ? m_SwipeDown : m_SwipeUp) = true;
        }
        // swipeDelta() therefore reads zero in the very frame a swipe flag is set.
        m_SwipeDelta = glm::vec2(0.0f);
        m_StartTouch = glm::vec2(0.0f);
    }
}
