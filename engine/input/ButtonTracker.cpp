/*
 * Keeps two views of each button: the device's current state, set by Press and Release, and the
 * state shown so far, which Emit moves forward by one queued change per call. The code is the
 * index into the state list, which grows on demand.
 */
#include "engine/input/ButtonTracker.h"

namespace engine
{

ButtonTracker::State* ButtonTracker::Find(int code)
{
    if (code < 0)
    {
        return nullptr;
    }
    if (static_cast<size_t>(code) >= m_States.size())
    {
        m_States.resize(static_cast<size_t>(code) + 1);
    }
    return &m_States[static_cast<size_t>(code)];
}

void ButtonTracker::Press(int code)
{
    State* state = Find(code);
    // Repeated presses are dropped, so the queued changes strictly alternate between press and
    // release.
    if (state == nullptr || state->held)
    {
        return;
    }
    state->held = true;
    state->changes.push_back(true);
}

void ButtonTracker::Release(int code)
{
    State* state = Find(code);
    if (state == nullptr || !state->held)
    {
        return;
    }
    state->held = false;
    state->changes.push_back(false);
}

void ButtonTracker::ReleaseAll()
{
    for (size_t code = 0; code < m_States.size(); ++code)
    {
        Release(static_cast<int>(code));
    }
}

bool ButtonTracker::IsHeld(int code) const
{
    return code >= 0 && static_cast<size_t>(code) < m_States.size() &&
           m_States[static_cast<size_t>(code)].held;
}

ButtonTracker::Frame ButtonTracker::Emit()
{
    Frame frame;
    for (size_t index = 0; index < m_States.size(); ++index)
    {
        State& state = m_States[index];
        const int code = static_cast<int>(index);
        if (!state.changes.empty())
        {
            // Press, release, press of code 5 before one Emit takes three frames to show: down and
            // held, then up, then down and held again.
            state.reportedHeld = state.changes.front();
            state.changes.erase(state.changes.begin());
            (state.reportedHeld ? frame.down : frame.up).push_back(code);
        }
        if (state.reportedHeld)
        {
            frame.held.push_back(code);
        }
    }
    return frame;
}

} // namespace engine
