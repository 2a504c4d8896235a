/*
 * Moves a position through a secret code one swipe at a time, and ties that stepping to the swipe
 * detector's event so that finishing the code runs a callback.
 */
#include "game/vehicle/SwipeSequence.h"

#include "engine/core/Time.h"

namespace FerroSDK
{

bool SwipeSequence::Advance(Swipe swipe, float now)
{
    if (secretCode.empty())
    {
        return false;
    }
    if (now - timer > MAX_TIME_BETWEEN_GESTURES)
    {
        stepsDone = 0;
    }
    // A wrong swipe restarts the clock too, so the limit applies to the gap between swipes.
    timer = now;
    if (swipe != secretCode[static_cast<size_t>(stepsDone)])
    {
        stepsDone = 0;
        return false;
    }
    stepsDone += 1;
    if (stepsDone < static_cast<int>(secretCode.size()))
    {
        return false;
    }
    stepsDone = 0;
    return true;
}

void SwipeSequence::Listen(std::function<void()> onEntered)
{
    // Drops the earlier handler first, so one swipe never advances the code twice.
    StopListening();
    if (secretCode.empty())
    {
        return;
    }
    m_Listening = SwipeManager::OnSwipeDetected.Add(
        [this, onEntered = std::move(onEntered)](Swipe swipe, glm::vec2)
        {
            if (Advance(swipe, static_cast<float>(engine::Time::time())) && onEntered)
            {
                onEntered();
            }
        });
}

void SwipeSequence::StopListening()
{
    if (m_Listening)
    {
        SwipeManager::OnSwipeDetected.Remove(*m_Listening);
        m_Listening.reset();
    }
}

} // namespace FerroSDK
