#include "engine/ui/EventTrigger.h"

namespace engine
{

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType eventID)
{
    m_Triggers.push_back(Entry{eventID, {}});
    return m_Triggers.back();
}

void EventTrigger::OnPointerDown(PointerEventData& data)
{
    Raise(EventTriggerType::PointerDown, data);
}

void EventTrigger::OnPointerUp(PointerEventData& data)
{
    Raise(EventTriggerType::PointerUp, data);
}

void EventTrigger::OnPointerClick(PointerEventData& data)
{
    Raise(EventTriggerType::PointerClick, data);
}

void EventTrigger::Raise(EventTriggerType eventID, const PointerEventData& data)
{
    // Copies, so a callback that adds entries doesn't pull the list from under the loop.
    const std::vector<Entry> entries = m_Triggers;
    for (const Entry& entry : entries)
    {
        if (entry.eventID == eventID)
        {
            entry.callback.Invoke(data);
        }
    }
}

} // namespace engine
