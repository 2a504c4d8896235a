/*
 * Arranges the active children of a ScrollRect's content as cells and steers the content so that
 * one of them ends up centred. LateUpdate repeats the layout and runs a small state machine: a
 * drag leads to Gliding, a slow enough glide to Snapping, and a finished snap to Resting.
 * ScrollToCell enters the same path at StartSnap, so both ways end in Settle, which records the
 * cell and raises the event. While the content glides the ScrollRect moves it; during a snap this
 * class writes the position itself and keeps the ScrollRect's speed at zero.
 */
#include "engine/ui/SnapScrollList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>
#include <vector>

namespace engine
{
namespace
{
// The order of the children gives the cell indices. Inactive children take no index, so hiding one
// shifts the indices of those after it.
std::vector<RectTransform*> ActiveCells(const RectTransform& content)
{
    std::vector<RectTransform*> cells;
    for (const auto& child : content.gameObject().children())
    {
        if (child->activeSelf())
        {
            if (auto* cell = child->GetComponent<RectTransform>())
            {
                cells.push_back(cell);
            }
        }
    }
    return cells;
}

float EaseOut(float t)
{
    // Starts fast and slows to a stop: half of the time covers three quarters of the way.
    return 1.0f - (1.0f - t) * (1.0f - t);
}

glm::vec2 CenterIn(const RectTransform& view, const RectTransform& element)
{
    glm::vec2 sum(0.0f);
    for (const glm::vec2& corner : element.GetWorldCorners())
    {
        sum += view.ScreenToLocalPoint(corner);
    }
    // The mean of the four corners is the centre wherever the element's pivot lies.
    return sum * 0.25f;
}
} // namespace

ScrollRect* SnapScrollList::scrollRect() const
{
    return GetComponent<ScrollRect>();
}

bool SnapScrollList::isVertical() const
{
    const ScrollRect* scroll = scrollRect();
    return scroll != nullptr && scroll->vertical() && !scroll->horizontal();
}

int SnapScrollList::cellCount() const
{
    const ScrollRect* scroll = scrollRect();
    return scroll != nullptr && scroll->content() != nullptr
               ? static_cast<int>(ActiveCells(*scroll->content()).size())
               : 0;
}

RectTransform* SnapScrollList::GetCell(int index) const
{
    const ScrollRect* scroll = scrollRect();
    if (scroll == nullptr || scroll->content() == nullptr)
    {
        return nullptr;
    }
    const std::vector<RectTransform*> cells = ActiveCells(*scroll->content());
    return index >= 0 && index < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(index)] : nullptr;
}

void SnapScrollList::LayoutCells()
{
    const ScrollRect* scroll = scrollRect();
    RectTransform* content = scroll != nullptr ? scroll->content() : nullptr;
    const RectTransform* view = scroll != nullptr ? scroll->viewport() : nullptr;
    if (content == nullptr || view == nullptr)
    {
        return;
    }
    const bool vertical = isVertical();
    const int axis = vertical ? 1 : 0;
    const float viewLength = view->rect().size[axis];
    const std::vector<RectTransform*> cells = ActiveCells(*content);
    const float firstLength = cells.empty() ? viewLength : cells.front()->rect().size[axis];
    const float lastLength = cells.empty() ? viewLength : cells.back()->rect().size[axis];
    // Half the space the first cell leaves in the view, so that it is centred when the content
    // stands at its start. In a view of 100 with two cells of 60 and a spacing of 10, this is 20
    // and the cell centres fall at 50 and 120. A cell longer than the view gets no room.
    float along = std::max(0.0f, (viewLength - firstLength) * 0.5f);
    for (RectTransform* cell : cells)
    {
        const float length = cell->rect().size[axis];
        const glm::vec2 anchor = vertical ? glm::vec2(0.5f, 1.0f) : glm::vec2(0.0f, 0.5f);
        cell->SetAnchors(anchor, anchor);
        cell->SetPivot(glm::vec2(0.5f));
        const float center = along + length * 0.5f;
        // Cells hang from the content's top or left edge; y points up, so a column runs towards
        // negative values.
        cell->SetAnchoredPosition(vertical ? glm::vec2(0.0f, -center) : glm::vec2(center, 0.0f));
        along += length + m_Spacing;
    }
    if (!cells.empty())
    {
        // The loop adds a spacing after the last cell too.
        along -= m_Spacing;
    }
    // In the example above the length becomes 20 + 60 + 10 + 60 + 20 = 170. The view hides 70 of
    // it, and scrolling by those 70 brings the second centre from 120 to 50, so the last cell is
    // centred exactly at the scroll view's end and no end correction pulls it away.
    along += std::max(0.0f, (viewLength - lastLength) * 0.5f);
    if (vertical)
    {
        // Stretched across the viewport and pinned at its start edge, so a change in length leaves
        // the first cell where it is.
        content->SetAnchors(glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 1.0f));
        content->SetPivot(glm::vec2(0.5f, 1.0f));
        content->SetSizeDelta(glm::vec2(0.0f, along));
    }
    else
    {
        content->SetAnchors(glm::vec2(0.0f, 0.0f), glm::vec2(0.0f, 1.0f));
        content->SetPivot(glm::vec2(0.0f, 0.5f));
        content->SetSizeDelta(glm::vec2(along, 0.0f));
    }
}

int SnapScrollList::NearestCell() const
{
    const ScrollRect* scroll = scrollRect();
    if (scroll == nullptr || scroll->content() == nullptr || scroll->viewport() == nullptr)
    {
        return -1;
    }
    const RectTransform& view = *scroll->viewport();
    const int axis = isVertical() ? 1 : 0;
    const float viewCenter = view.rect().center()[axis];
    int nearest = -1;
    float nearestDistance = std::numeric_limits<float>::max();
    const std::vector<RectTransform*> cells = ActiveCells(*scroll->content());
    for (size_t index = 0; index < cells.size(); ++index)
    {
        const float distance = std::abs(CenterIn(view, *cells[index])[axis] - viewCenter);
        // Of two cells equally far away, the one with the lower index wins. Without cells the
        // result stays -1, which StartSnap accepts.
        if (distance < nearestDistance)
        {
            nearestDistance = distance;
            nearest = static_cast<int>(index);
        }
    }
    return nearest;
}

bool SnapScrollList::TargetFor(int index, glm::vec2& target) const
{
    const ScrollRect* scroll = scrollRect();
    const RectTransform* cell = GetCell(index);
    // GetCell returns a cell only when the scroll view and its content exist, so neither needs a
    // test here.
    if (cell == nullptr || scroll->viewport() == nullptr)
    {
        return false;
    }
    const RectTransform& view = *scroll->viewport();
    const int axis = isVertical() ? 1 : 0;
    glm::vec2 shift(0.0f);
    // Only the scrolling axis shifts: with the view's centre at 0 and the cell's at 120, the
    // content moves by -120.
    shift[axis] = view.rect().center()[axis] - CenterIn(view, *cell)[axis];
    target = scroll->content()->anchoredPosition() + shift;
    return true;
}

void SnapScrollList::ScrollToCell(int index, bool animated)
{
    ScrollToCellOver(index, animated ? m_SnapDuration : 0.0f);
}

void SnapScrollList::ScrollToCellOver(int index, float seconds)
{
    // Target positions are measured from rectangles, so the canvases must be up to date before the
    // cells are laid out, and the cells laid out before TargetFor runs.
    Canvas::ForceUpdateCanvases();
    LayoutCells();
    const int count = cellCount();
    if (index < 0 || index >= count)
    {
        Log::Error("SnapScrollList '" + name() + "': there is no cell " + std::to_string(index) +
                   " (it has " + std::to_string(count) + ")");
        return;
    }
    StartSnap(index, seconds);
}

void SnapScrollList::StartSnap(int index, float seconds)
{
    glm::vec2 target(0.0f);
    ScrollRect* scroll = scrollRect();
    if (index < 0 || !TargetFor(index, target))
    {
        // There is no cell to go to: the list rests without raising the event and keeps its
        // current cell.
        m_State = State::Resting;
        return;
    }
    // Speed left over from a glide would move the content away from the snap's path.
    scroll->StopMovement();
    RectTransform& content = *scroll->content();
    // Returning here for zero or negative durations also keeps m_SnapTime above zero, which
    // LateUpdate divides by.
    if (seconds <= 0.0f || glm::length(target - content.anchoredPosition()) < 0.01f)
    {
        content.SetAnchoredPosition(target);
        Settle(index);
        return;
    }
    m_State = State::Snapping;
    m_TargetCell = index;
    m_SnapFrom = content.anchoredPosition();
    m_SnapTo = target;
    m_SnapElapsed = 0.0f;
    m_SnapTime = seconds;
}

void SnapScrollList::Settle(int index)
{
    // The state is set before the event, so a listener may call ScrollToCell and the snap it
    // starts is not overwritten.
    m_State = State::Resting;
    m_CurrentCell = index;
    m_OnCellSettled.Invoke(index);
}

void SnapScrollList::LateUpdate()
{
    ScrollRect* scroll = scrollRect();
    if (scroll == nullptr || scroll->content() == nullptr)
    {
        return;
    }
    LayoutCells();
    // A drag takes precedence over a running snap, which is dropped without settling; the release
    // then picks a new cell.
    if (scroll->isDragging())
    {
        m_State = State::Dragging;
        return;
    }
    const int axis = isVertical() ? 1 : 0;
    switch (m_State)
    {
    case State::Dragging:
    case State::Gliding:
        // Set before StartSnap, which may change the state again. A release that is already slow
        // enough snaps in this same frame.
        m_State = State::Gliding;
        if (std::abs(scroll->velocity()[axis]) <= m_SettleSpeed)
        {
            StartSnap(NearestCell(), m_SnapDuration);
        }
        break;
    case State::Snapping:
    {
        m_SnapElapsed += Time::unscaledDeltaTime();
        // Limited to 1, so a long frame lands exactly on the target. After 0.1 s of a 0.2 s snap t
        // is 0.5 and the content has covered 75% of the way.
        const float t = std::min(1.0f, m_SnapElapsed / m_SnapTime);
        // Repeated each frame, because the ScrollRect's spring can set a new speed while the
        // content is past an end.
        scroll->StopMovement();
        scroll->content()->SetAnchoredPosition(glm::mix(m_SnapFrom, m_SnapTo, EaseOut(t)));
        if (t >= 1.0f)
        {
            Settle(m_TargetCell);
        }
        break;
    }
    // Only a drag or ScrollToCell leaves this state, so content that other code moves is not
    // pulled back to a cell.
    case State::Resting:
        break;
    }
}

} // namespace engine
