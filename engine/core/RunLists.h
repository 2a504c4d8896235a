#pragma once
// Internal: the loop's lists of the components to call, per phase, and of those waiting for Start. They are
// kept per root object: after a change only the roots it touched are walked again (Lifecycle::NoteChange
// marks them), the others' lists are copied as they were. An entry that no longer takes part in its phase
// (destroyed, disabled, found idle) is dropped as the list runs; a component can only come back through an
// enable or a move, which marks its root.
#include "engine/core/Component.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Object.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine
{

class RunLists
{
public:
    enum List
    {
        k_FixedUpdateList,
        k_UpdateList,
        k_LateUpdateList,
        k_ListCount
    };

    RunLists();

    // Brings the lists up to the scenes' present trees; the roots walked again add their components that
    // wait for Start.
    void Collect();
    // Calls `start` on each component found waiting for Start, in tree order, then forgets them.
    template <class Call> void RunStarts(Call start);
    // Calls `call` on the list's components that still take part in `phase`.
    template <class Call> void Run(List list, Lifecycle::Phase phase, Call call);

private:
    // One root's run of each list, and the root it was walked from (compared, never followed: it may be
    // gone).
    struct Entry
    {
        const GameObject* root = nullptr;
        std::array<uint32_t, k_ListCount> begin{};
        std::array<uint32_t, k_ListCount> end{};
    };
    using Lists = std::array<std::vector<ObjectId>, k_ListCount>;

    void Take(GameObject& root);
    void Walk(const GameObject& object);

    Lists m_Lists;
    std::vector<Entry> m_Entries;
    // Built by Collect, then swapped with the above.
    Lists m_Next;
    std::vector<Entry> m_NextEntries;
    std::vector<ObjectId> m_Starts;
};

template <class Call> void RunLists::RunStarts(Call start)
{
    for (std::size_t i = 0; i < m_Starts.size(); ++i)
    {
        auto* component = static_cast<Component*>(Object::Resolve(m_Starts[i]));
        if (component != nullptr && Lifecycle::Runnable(*component) && Lifecycle::NeedsStart(*component))
        {
            start(*component);
        }
    }
    m_Starts.clear();
}

template <class Call> void RunLists::Run(List list, Lifecycle::Phase phase, Call call)
{
    std::vector<ObjectId>& ids = m_Lists[list];
    uint32_t kept = 0;
    for (std::size_t e = 0; e < m_Entries.size(); ++e)
    {
        const uint32_t begin = m_Entries[e].begin[list];
        const uint32_t end = m_Entries[e].end[list];
        m_Entries[e].begin[list] = kept;
        for (uint32_t i = begin; i < end; ++i)
        {
            const ObjectId id = ids[i];
            auto* component = static_cast<Component*>(Object::Resolve(id));
            if (component != nullptr && Lifecycle::Runnable(*component) &&
                !Lifecycle::IdleIn(*component, phase))
            {
                ids[kept++] = id;
                call(*component);
            }
        }
        m_Entries[e].end[list] = kept;
    }
    ids.resize(kept);
}

} // namespace engine
