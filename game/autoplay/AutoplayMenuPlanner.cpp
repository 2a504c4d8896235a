/*
 * Draws a random queue of visits for a stay and works it off one Step at a time. m_Visits keeps
 * the visits alive, so the queue and m_Current can be plain pointers.
 */
#include "game/autoplay/AutoplayMenuPlanner.h"

#include "engine/core/Log.h"

void AutoplayMenuPlanner::PlanStay(bool onboarding)
{
    Clear();
    if (onboarding)
    {
        return;
    }
    for (const std::shared_ptr<AutoplayMenuVisit>& visit : m_Visits)
    {
        if (std::bernoulli_distribution(0.5)(m_Choices))
        {
            m_Planned.push_back(visit.get());
        }
    }
}

void AutoplayMenuPlanner::Clear()
{
    m_Planned.clear();
    m_Current = nullptr;
}

bool AutoplayMenuPlanner::Step(AutoplaySession& bot)
{
    // An open screen goes ahead of the queue; one that was also drawn stays queued.
    for (auto visit = m_Visits.begin(); m_Current == nullptr && visit != m_Visits.end(); ++visit)
    {
        if ((*visit)->IsOpen())
        {
            m_Current = visit->get();
            m_Current->Begin(true);
        }
    }
    if (m_Current == nullptr)
    {
        if (m_Planned.empty())
        {
            return false;
        }
        AutoplayMenuVisit* next = m_Planned.front();
        m_Planned.pop_front();
        if (next->Offered(bot))
        {
            m_Current = next;
            m_Current->Begin(false);
        }
        // Also for a visit not offered: it is dropped, and the next waits for another step.
        return true;
    }
    if (m_Current->Step(bot))
    {
        engine::Log::Info("Autoplay: visited the " + m_Current->name());
        m_Current = nullptr;
    }
    return true;
}
