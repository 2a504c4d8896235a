#pragma once
// Turns the drag of the first finger into at most one swipe per touch (left, right, up or down) and a
// tap flag. Does nothing on its own: the vehicle controller calls Tick once per frame, pauses included,
// and the flags it reads afterwards hold for that frame only.
#include "game/persistence/Singleton.h"

#include <glm/glm.hpp>

class MobileInput : public Singleton<MobileInput>
{
public:
    // The squared drag, in screen widths, that a swipe must exceed: about 0.0707 screen widths.
    static constexpr float DEADZONE = 0.005f;

    void Tick();

    bool Tap() const { return m_Tap; }
    bool SwipeLeft() const { return m_SwipeLeft; }
    bool SwipeRight() const { return m_SwipeRight; }
    bool SwipeUp() const { return m_SwipeUp; }
    bool SwipeDown() const { return m_SwipeDown; }
    // The tracked drag divided by the screen width, both components.
    const glm::vec2& swipeDelta() const { return m_SwipeDelta; }
    // Where the tracked touch began, in pixels; (0, 0) while no touch is tracked.
    const glm::vec2& startTouch() const { return m_StartTouch; }

private:
    void ClearFlags();
    void Reset();

    bool m_Tap = false;
    bool m_SwipeLeft = false;
    bool m_SwipeRight = false;
    bool m_SwipeUp = false;
    bool m_SwipeDown = false;
    glm::vec2 m_SwipeDelta{0.0f};
    glm::vec2 m_StartTouch{0.0f};
};
