/*
 * Logs each entry and exit, and counts entries and ticks in totals that are not reset between
 * visits.
 */
#include "game/flow/PlaceholderState.h"

#include "engine/core/Log.h"

void PlaceholderState::Enter(AState*)
{
    ++m_EnterCount;
    engine::Log::Info("Entering the placeholder state " + m_StateName);
}

void PlaceholderState::Exit(AState*)
{
    engine::Log::Info("Leaving the placeholder state " + m_StateName);
}

void PlaceholderState::Tick()
{
    ++m_TickCount;
}
