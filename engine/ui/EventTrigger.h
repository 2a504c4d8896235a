#pragma once
// Callbacks for pointer events on its object, grouped in entries by event kind; entries run in order.
// An event trigger takes presses and clicks but never drags, so a scroll view above it still scrolls.
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

#include <vector>

namespace engine
{

enum class EventTriggerType
{
    PointerDown,
    PointerUp,
    PointerClick,
};

class EventTrigger final : public Component,
                           public PointerDownHandler,
                           public PointerUpHandler,
                           public PointerClickHandler
{
public:
    struct Entry
    {
        EventTriggerType eventID = EventTriggerType::PointerDown;
        UiEvent<const PointerEventData&> callback;
    };

    std::vector<Entry>& triggers() { return m_Triggers; }
    const std::vector<Entry>& triggers() const { return m_Triggers; }
    // Appends an entry for the event kind and answers it.
    Entry& AddEntry(EventTriggerType eventID);

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

private:
    void Raise(EventTriggerType eventID, const PointerEventData& data);

    std::vector<Entry> m_Triggers;
};

} // namespace engine
