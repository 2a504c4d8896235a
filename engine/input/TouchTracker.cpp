/*
 * Holds one record per finger press and updates it as reports come in, while phases are decided
 * only in Emit. The reporting calls act on the unlifted record of an id and do nothing if there is
 * none, except Down, which adds one. A lifted record stays until Emit has reported its end, so an
 * id can appear twice when a finger returns quickly.
 */
#include "engine/input/TouchTracker.h"

#include <algorithm>

namespace engine
{

TouchTracker::Finger* TouchTracker::FindDown(int fingerId)
{
    auto found =
        std::find_if(m_Fingers.rbegin(), m_Fingers.rend(),
                     [fingerId](const Finger& finger) { return finger.id == fingerId && !finger.lifted; });
    // The pointer is valid only until m_Fingers next gains or loses an element.
    return found == m_Fingers.rend() ? nullptr : &*found;
}

const TouchTracker::Finger* TouchTracker::FindDown(int fingerId) const
{
    return const_cast<TouchTracker*>(this)->FindDown(fingerId);
}

void TouchTracker::Down(int fingerId, glm::vec2 position)
{
    if (Finger* finger = FindDown(fingerId))
    {
        // A second down without a lift just moves the finger, so an id has at most one unlifted
        // record.
        finger->position = position;
        return;
    }
    Finger finger;
    finger.id = fingerId;
    finger.position = position;
    finger.reported = position;
    m_Fingers.push_back(finger);
}

void TouchTracker::Move(int fingerId, glm::vec2 position)
{
    if (Finger* finger = FindDown(fingerId))
    {
        finger->position = position;
    }
}

void TouchTracker::Up(int fingerId, glm::vec2 position)
{
    if (Finger* finger = FindDown(fingerId))
    {
        finger->position = position;
        finger->lifted = true;
    }
}

void TouchTracker::Up(int fingerId)
{
    if (Finger* finger = FindDown(fingerId))
    {
        finger->lifted = true;
    }
}

void TouchTracker::Cancel(int fingerId)
{
    if (Finger* finger = FindDown(fingerId))
    {
        finger->lifted = true;
        finger->canceled = true;
    }
}

void TouchTracker::CancelAll()
{
    for (Finger& finger : m_Fingers)
    {
        // Fingers already lifted keep their pending Ended.
        if (!finger.lifted)
        {
            finger.lifted = true;
            finger.canceled = true;
        }
    }
}

bool TouchTracker::IsDown(int fingerId) const
{
    return FindDown(fingerId) != nullptr;
}

void TouchTracker::Emit(std::vector<Touch>& out)
{
    for (Finger& finger : m_Fingers)
    {
        Touch touch;
        touch.fingerId = finger.id;
        touch.position = finger.position;
        touch.deltaPosition = finger.position - finger.reported;
        // This test must come before the lifted one, or a tap within one frame would lose its
        // Began. Movement before the first report is left out of the deltas: down at x 10 and
        // moved to 14 gives Began at 14 with delta 0.
        if (finger.beginPending)
        {
            touch.phase = TouchPhase::Began;
            touch.deltaPosition = glm::vec2(0.0f);
            finger.beginPending = false;
        }
        else if (finger.lifted)
        {
            touch.phase = finger.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            finger.endReported = true;
        }
        else
        {
            touch.phase = touch.deltaPosition == glm::vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        finger.reported = finger.position;
        out.push_back(touch);
    }
    std::erase_if(m_Fingers, [](const Finger& finger) { return finger.endReported; });
}

} // namespace engine
