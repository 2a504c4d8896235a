/*
 * Rebuilds the per-phase lists of component ids from the scenes' object trees. Collect goes
 * through the roots of the listed scenes, then the persistent ones, and Take either copies a
 * root's old ranges or walks its tree afresh. The new lists are built beside the old and swapped
 * in at the end, so copying can still read the old ones.
 */
#include "engine/core/RunLists.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WithRoom.h"

namespace engine
{
namespace
{
// Room taken once, well above a run in full swing, so that a steady frame allocates nothing.
constexpr size_t k_ComponentRoom = 16384;
constexpr size_t k_RootRoom = 1024;

// Indexed by RunLists::List, so the order must match that enum.
constexpr std::array<Lifecycle::Phase, RunLists::k_ListCount> k_Phases{
    Lifecycle::k_FixedUpdate, Lifecycle::k_Update, Lifecycle::k_LateUpdate};
} // namespace

RunLists::RunLists()
    : m_Entries(WithRoom<Entry>(k_RootRoom)), m_NextEntries(WithRoom<Entry>(k_RootRoom)),
      m_Starts(WithRoom<ObjectId>(k_ComponentRoom))
{
    for (size_t list = 0; list < k_ListCount; ++list)
    {
        m_Lists[list].reserve(k_ComponentRoom);
        m_Next[list].reserve(k_ComponentRoom);
    }
}

void RunLists::Collect()
{
    // Clearing keeps a vector's capacity, so the two sets of lists trade their memory back and
    // forth without new allocations.
    m_NextEntries.clear();
    for (auto& ids : m_Next)
    {
        ids.clear();
    }
    for (int i = 0; i < SceneManager::sceneCount(); ++i)
    {
        for (const auto& root : SceneManager::GetSceneAt(i)->roots())
        {
            Take(*root);
        }
    }
    for (const auto& root : SceneManager::PersistentScene().roots())
    {
        Take(*root);
    }
    std::swap(m_Lists, m_Next);
    std::swap(m_Entries, m_NextEntries);
}

void RunLists::Take(GameObject& root)
{
    Entry entry;
    entry.root = &root;
    for (size_t list = 0; list < k_ListCount; ++list)
    {
        entry.begin[list] = static_cast<uint32_t>(m_Next[list].size());
    }
    // The stored index counts only if that entry still names this root; a stale or reset index
    // leads to a fresh walk.
    const bool unchanged = root.m_RunEntry < m_Entries.size() && m_Entries[root.m_RunEntry].root == &root;
    if (unchanged)
    {
        const Entry& previous = m_Entries[root.m_RunEntry];
        for (size_t list = 0; list < k_ListCount; ++list)
        {
            const auto first = m_Lists[list].begin();
            // Old ranges are shifted to their new place: ids 40 to 55 appended to a list of 100
            // become 100 to 115.
            m_Next[list].insert(m_Next[list].end(), first + previous.begin[list], first + previous.end[list]);
        }
    }
    else
    {
        Walk(root);
    }
    for (size_t list = 0; list < k_ListCount; ++list)
    {
        entry.end[list] = static_cast<uint32_t>(m_Next[list].size());
    }
    // Points into the entries being built, which Collect swaps in once all roots are taken.
    root.m_RunEntry = static_cast<uint32_t>(m_NextEntries.size());
    m_NextEntries.push_back(entry);
}

// Lists an object's components before its children's; an inactive object cuts off its whole
// subtree.
void RunLists::Walk(const GameObject& object)
{
    if (!object.activeSelf())
    {
        return;
    }
    for (const auto& component : object.components())
    {
        if (!Lifecycle::Runnable(*component))
        {
            continue;
        }
        const ObjectId id = component->Id();
        if (Lifecycle::NeedsStart(*component))
        {
            m_Starts.push_back(id);
        }
        for (size_t list = 0; list < k_ListCount; ++list)
        {
            if (!Lifecycle::IdleIn(*component, k_Phases[list]))
            {
                m_Next[list].push_back(id);
            }
        }
    }
    for (const auto& child : object.children())
    {
        Walk(*child);
    }
}

} // namespace engine
