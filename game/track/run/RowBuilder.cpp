/*
 * Hold appends rows to a queue, Build activates them from m_Next onwards, and the list is emptied
 * once all are done, which keeps its room for later segments.
 */
#include "game/track/run/RowBuilder.h"

#include "game/track/run/RowController.h"
#include "game/track/run/SegmentController.h"

namespace
{
// Rows of more segments than a run keeps live, so that queuing a segment seldom takes from the heap.
constexpr std::size_t k_RowRoom = 512;
} // namespace

RowBuilder::RowBuilder()
{
    m_Rows.reserve(k_RowRoom);
}

void RowBuilder::Hold(SegmentController& segment)
{
    for (RowController* row : segment.gameObject().GetComponentsInChildren<RowController>(true))
    {
        engine::GameObject& object = row->gameObject();
        // A row that is already inactive is not queued, so it stays hidden and cannot be queued
        // twice.
        if (object.activeSelf())
        {
            object.SetActive(false);
            m_Rows.emplace_back(&object);
        }
    }
}

void RowBuilder::Build(float carZ, int rows)
{
    int shown = 0;
    for (; m_Next < m_Rows.size(); ++m_Next)
    {
        engine::GameObject* row = m_Rows[m_Next].Get();
        if (row == nullptr)
        {
            continue;
        }
        const float start = row->transform().position().z - 0.5f * SegmentController::laneTileDepth;
        // With the car at 0 and the count used up, a row centred at 50 starts at 48 and is still
        // shown, while one at 70 starts at 68 and waits. Stopping there relies on track order.
        if (shown >= rows && start - carZ >= k_Reach)
        {
            break;
        }
        row->SetActive(true);
        ++shown;
        ++m_Built;
    }
    if (idle())
    {
        Clear();
    }
}

void RowBuilder::Clear()
{
    m_Rows.clear();
    m_Next = 0;
}
