#pragma once
// The listeners of a UI control's event (a click, a submitted text, a settled cell).
// AddListener answers an id for RemoveListener; listeners added or removed while the event is being
// raised take effect from the next raise.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine
{

template <class... Args> class UiEvent
{
public:
    using Callback = std::function<void(Args...)>;
    using ListenerId = int;

    ListenerId AddListener(Callback callback)
    {
        m_Listeners.push_back({++m_LastId, std::move(callback)});
        return m_LastId;
    }

    // Answers false when no listener has that id.
    bool RemoveListener(ListenerId id)
    {
        return std::erase_if(m_Listeners, [id](const Listener& listener) { return listener.id == id; }) > 0;
    }

    void RemoveAllListeners() { m_Listeners.clear(); }
    int listenerCount() const { return static_cast<int>(m_Listeners.size()); }

    void Invoke(Args... args) const
    {
        const std::vector<Listener> snapshot = m_Listeners;
        for (const Listener& listener : snapshot)
        {
            if (listener.callback)
            {
                listener.callback(args...);
            }
        }
    }

private:
    struct Listener
    {
        ListenerId id;
        Callback callback;
    };

    std::vector<Listener> m_Listeners;
    ListenerId m_LastId = 0;
};

} // namespace engine
