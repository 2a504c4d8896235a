/*
 * Follows the first finger from touch-down, and once its drag is long enough classifies the
 * direction and calls the subscribed handlers. The detection state is shared by the whole class,
 * so Update and the IsSwiping queries work on the same swipe. One touch raises at most one event,
 * whichever of them gets there first.
 */
#include "game/vehicle/SwipeManager.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"

#include <algorithm>

namespace FerroSDK
{

SwipeDetectedEvent::HandlerId SwipeDetectedEvent::Add(Handler handler)
{
    // Subscribing is enough to start detection in Update; Remove does not switch it off again.
    SwipeManager::autoDetectSwipes = true;
    // Incremented before use, so the first id is 1 and 0 is never handed out by Add.
    m_Handlers.emplace_back(++m_LastId, std::move(handler));
    return m_LastId;
}

bool SwipeDetectedEvent::Remove(HandlerId id)
{
    return std::erase_if(m_Handlers, [id](const auto& entry) { return entry.first == id; }) > 0;
}

void SwipeDetectedEvent::Invoke(Swipe swipe, glm::vec2 velocity) const
{
    // Iterating over a copy lets a handler add or remove subscriptions. One removed during the
    // call still runs this time, and one added waits for the next swipe.
    const auto snapshot = m_Handlers;
    for (const auto& [id, handler] : snapshot)
    {
        if (handler)
        {
            handler(swipe, velocity);
        }
    }
}

void SwipeDetectedEvent::Clear()
{
    m_Handlers.clear();
    // Numbering starts over, so an id from before the clear must not be kept: it may come to name
    // a new handler.
    m_LastId = 0;
}

const std::vector<std::pair<Swipe, glm::vec2>>& SwipeManager::cardinalDirections()
{
    // Order matters: GetSwipeDirection takes the first entry past the threshold, so a straight
    // direction wins over a diagonal that passes too.
    static const std::vector<std::pair<Swipe, glm::vec2>> directions = {
        {Swipe::Up, CardinalDirection::Up},
        {Swipe::Down, CardinalDirection::Down},
        {Swipe::Right, CardinalDirection::Right},
        {Swipe::Left, CardinalDirection::Left},
        {Swipe::UpRight, CardinalDirection::UpRight},
        {Swipe::UpLeft, CardinalDirection::UpLeft},
        {Swipe::DownRight, CardinalDirection::DownRight},
        {Swipe::DownLeft, CardinalDirection::DownLeft},
    };
    return directions;
}

SwipeManager::Settings SwipeManager::CurrentSettings()
{
    // The manager that awoke last decides for the whole class. Once it is gone, swipes are judged
    // on lift, in four directions.
    if (const SwipeManager* latest = s_Instance.Get())
    {
        return {latest->minSwipeLength, latest->triggerSwipeAtMinLength, latest->useEightDirections};
    }
    return {k_DefaultMinSwipeLength, false, false};
}

void SwipeManager::Awake()
{
    s_Instance = this;
    const float dpi = engine::Screen::dpi();
    // A reported dpi of 0 is replaced, because Detect divides the swipe length by dpcm.
    dpcm = (dpi == 0.0f ? defaultDPI : dpi) / dpcmFactor;
}

void SwipeManager::Update()
{
    if (autoDetectSwipes)
    {
        DetectSwipe();
    }
}

void SwipeManager::DetectSwipe()
{
    if (engine::Input::touchCount() == 0)
    {
        // A detected direction thus stays readable after the lift, until a call that finds no
        // touch.
        swipeDirection = Swipe::None;
        return;
    }
    const engine::Touch touch = engine::Input::GetTouch(0);
    switch (touch.phase)
    {
    case engine::TouchPhase::Began:
        firstPressPos = touch.position;
        swipeStartTime = static_cast<float>(engine::Time::time());
        swipeEnded = false;
        break;
    case engine::TouchPhase::Ended:
        secondPressPos = touch.position;
        Detect();
        break;
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary:
    case engine::TouchPhase::Canceled:
        // In this mode the swipe can fire while the finger is still down; otherwise only the lift
        // is judged.
        if (CurrentSettings().triggerSwipeAtMinLength)
        {
            secondPressPos = touch.position;
            Detect();
        }
        break;
    }
}

void SwipeManager::Detect()
{
    // Stops the repeated calls within a frame, and the later frames of the same drag, from raising
    // the event again.
    if (swipeEnded)
    {
        return;
    }
    const Settings settings = CurrentSettings();
    const glm::vec2 swipe = secondPressPos - firstPressPos;
    if (glm::length(swipe) / dpcm < settings.minSwipeLength)
    {
        // When judged on lift, a short drag is final and clears the direction. In the early mode
        // the drag may still grow, so the direction is left alone.
        if (!settings.triggerSwipeAtMinLength)
        {
            swipeDirection = Swipe::None;
        }
        return;
    }
    swipeEndTime = static_cast<float>(engine::Time::time());
    swipeVelocity = swipe * (swipeEndTime - swipeStartTime);
    swipeDirection = GetSwipeDirection(swipe);
    // Set before the handlers run: one that asks IsSwipingRight, for example, enters Detect again
    // and must return at once.
    swipeEnded = true;
    OnSwipeDetected.Invoke(swipeDirection, swipeVelocity);
}

Swipe SwipeManager::GetSwipeDirection(glm::vec2 swipe)
{
    // A zero drag gets this far if the minimum length is 0, and it cannot be normalised.
    if (swipe == glm::vec2(0.0f))
    {
        return Swipe::None;
    }
    const glm::vec2 direction = glm::normalize(swipe);
    const float threshold = CurrentSettings().useEightDirections ? eightDirAngle : fourDirAngle;
    for (const auto& [kind, vector] : cardinalDirections())
    {
        if (glm::dot(direction, vector) > threshold)
        {
            return kind;
        }
    }
    // A drag between the accepted directions ends here, and Detect still raises the event, so
    // handlers must expect None.
    return Swipe::None;
}

bool SwipeManager::IsSwiping()
{
    // Only reads the last result, whereas IsSwipingTo runs a detection first and so works with
    // automatic detection off.
    return swipeDirection != Swipe::None;
}

bool SwipeManager::IsSwipingTo(Swipe swipe)
{
    DetectSwipe();
    return swipeDirection == swipe;
}

bool SwipeManager::IsSwipingRight()
{
    return IsSwipingTo(Swipe::Right);
}
bool SwipeManager::IsSwipingLeft()
{
    return IsSwipingTo(Swipe::Left);
}
bool SwipeManager::IsSwipingUp()
{
    return IsSwipingTo(Swipe::Up);
}
bool SwipeManager::IsSwipingDown()
{
    return IsSwipingTo(Swipe::Down);
}
bool SwipeManager::IsSwipingDownLeft()
{
    return IsSwipingTo(Swipe::DownLeft);
}
bool SwipeManager::IsSwipingDownRight()
{
    return IsSwipingTo(Swipe::DownRight);
}
bool SwipeManager::IsSwipingUpLeft()
{
    return IsSwipingTo(Swipe::UpLeft);
}
bool SwipeManager::IsSwipingUpRight()
{
    return IsSwipingTo(Swipe::UpRight);
}

// Returns the shared state to its start, dropping every handler. Detection in Update then stays
// off until the next Add or until the flag is set, and dpcm holds the default until a manager
// awakes.
void SwipeManager::ResetClassState()
{
    swipeVelocity = glm::vec2(0.0f);
    dpcm = defaultDPI / dpcmFactor;
    swipeStartTime = 0.0f;
    swipeEndTime = 0.0f;
    autoDetectSwipes = false;
    swipeEnded = false;
    swipeDirection = Swipe::None;
    firstPressPos = glm::vec2(0.0f);
    secondPressPos = glm::vec2(0.0f);
    OnSwipeDetected.Clear();
    s_Instance.Reset();
}

} // namespace FerroSDK
