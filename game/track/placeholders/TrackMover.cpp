/*
 * Movers register themselves once in a shared list when set off, and AdvanceAll walks that list.
 * AdvanceTo remembers how much of the frame's slide is done, so LateUpdate adds just the
 * remainder.
 */
#include "game/track/placeholders/TrackMover.h"

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WithRoom.h"
#include "game/track/run/TrackManager.h"

#include <algorithm>
#include <vector>

namespace
{
// Room for the movers of every live segment, so setting one off takes nothing from the heap.
constexpr size_t k_MoverRoom = 64;

std::vector<engine::Ref<TrackMover>>& SetOffMovers()
{
    static std::vector<engine::Ref<TrackMover>> movers =
        engine::WithRoom<engine::Ref<TrackMover>>(k_MoverRoom);
    return movers;
}
} // namespace

void TrackMover::SetOff()
{
    if (m_SetOff)
    {
        return;
    }
    m_SetOff = true;
    std::vector<engine::Ref<TrackMover>>& movers = SetOffMovers();
    // Drops movers that no longer exist before adding one, so dead entries do not pile up from run
    // to run.
    std::erase_if(movers, [](const engine::Ref<TrackMover>& mover) { return mover.Get() == nullptr; });
    movers.emplace_back(this);
}

void TrackMover::AdvanceAll(float share)
{
    for (const engine::Ref<TrackMover>& entry : SetOffMovers())
    {
        TrackMover* mover = entry.Get();
        if (mover != nullptr && mover->isActiveAndEnabled())
        {
            mover->AdvanceTo(share);
        }
    }
}

void TrackMover::LateUpdate()
{
    if (m_SetOff)
    {
        AdvanceTo(1.0f);
    }
}

void TrackMover::AdvanceTo(float share)
{
    const int frame = engine::Time::frameCount();
    if (frame != m_Frame)
    {
        m_Frame = frame;
        m_Done = 0.0f;
    }
    // A share already reached adds nothing. While the track stands still m_Done is left alone, so
    // no slide is counted as taken.
    if (share <= m_Done || !TrackManager::IsTrackMoving())
    {
        return;
    }
    const float frameSlide = std::min(speed * engine::Time::deltaTime(), 1.0f);
    // With a frame slide of 0.2, shares of 0.5 and then 1 move the object 0.1 each.
    transform().SetPosition(transform().position() - glm::vec3(0.0f, 0.0f, frameSlide * (share - m_Done)));
    m_Done = share;
}
