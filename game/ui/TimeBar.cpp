/*
 * Counts down by the frame time and mirrors the share left in an image's fill.
 */
#include "game/ui/TimeBar.h"

#include "engine/core/Time.h"

#include <algorithm>

void TimeBar::StartTimer()
{
    m_TimeLeft = duration;
    m_Running = true;
    ShowFill();
}

void TimeBar::Kill()
{
    m_Running = false;
    m_TimeLeft = 0.0f;
}

void TimeBar::Update()
{
    if (!m_Running)
    {
        return;
    }
    m_TimeLeft = std::max(0.0f, m_TimeLeft - engine::Time::deltaTime());
    ShowFill();
    if (m_TimeLeft <= 0.0f)
    {
        // Cleared before the callback runs, so a callback that calls Restart leaves the timer
        // running.
        m_Running = false;
        if (onTimerEnd)
        {
            onTimerEnd();
        }
    }
}

void TimeBar::ShowFill() const
{
    if (engine::Image* image = fill.Get())
    {
        // A duration of zero shows an empty bar instead of dividing by zero.
        image->SetFillAmount(duration > 0.0f ? m_TimeLeft / duration : 0.0f);
    }
}
