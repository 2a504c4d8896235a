/*
 * Moves the content by pointer while a drag lasts, and by speed and spring the rest of the time.
 * The drag handlers record where the drag began and place the content from there, while LateUpdate
 * measures the speed of that movement so that a release carries it on as a glide. Both ask
 * CalculateOffset how far the content is past an end, which compares ViewBounds and ContentBounds
 * in the viewport's local units. LateUpdate also compares the content's position with the one it
 * saw last and raises the change event from that difference, so movement made by other code is
 * reported too.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
// In content units per second. A glide only loses a share of its speed each frame and would never
// reach zero by itself, so anything slower than this counts as stopped.
constexpr float k_StopSpeed = 1.0f;

// A critically damped spring towards the target; `speed` carries over between frames.
float SpringTowards(float current, float target, float& speed, float smoothTime, float deltaTime)
{
    // Keeps the division below finite when the elasticity is set to zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Close to exp(-x) but cheaper: with smoothTime 0.1 and a frame of 0.05 s, x is 1 and this
    // gives 0.368. The divisor is at least 1, so a long frame cannot make the spring blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * deltaTime;
    speed = (speed - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // True when the step went past the target from either side: from 0 towards 10, a result of
    // 10.5 makes both tests true. Stopping there prevents an oscillation around the end.
    if ((target - current > 0.0f) == (result > target))
    {
        result = target;
        speed = 0.0f;
    }
    return result;
}

// Dragging past an end moves the content less and less the further it goes.
float RubberDelta(float overStretch, float viewSize)
{
    if (viewSize <= 0.0f)
    {
        return 0.0f;
    }
    // The result keeps the sign of the stretch and stays below viewSize: in a view of 100, an
    // overshoot of 100 shows as about 35 and one of 200 as about 52.
    const float stretch = std::abs(overStretch) * 0.55f / viewSize + 1.0f;
    return (1.0f - 1.0f / stretch) * viewSize * (overStretch < 0.0f ? -1.0f : 1.0f);
}
} // namespace

RectTransform* ScrollRect::viewport() const
{
    return m_Viewport ? m_Viewport.Get() : GetComponent<RectTransform>();
}

void ScrollRect::Awake()
{
    // viewport() falls back to this object's own RectTransform when no other is set.
    RectTransform::Require(gameObject());
}

void ScrollRect::OnDisable()
{
    // A drag flag left set would keep LateUpdate from gliding or springing back once the component
    // is enabled again.
    m_Dragging = false;
    m_Velocity = glm::vec2(0.0f);
}

ScrollRect::Bounds ScrollRect::ViewBounds() const
{
    const RectTransform* view = viewport();
    if (view == nullptr)
    {
        return {};
    }
    const UiRect area = view->rect();
    return {area.min, area.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const
{
    const RectTransform* view = viewport();
    const RectTransform* content = m_Content.Get();
    if (view == nullptr || content == nullptr)
    {
        return {};
    }
    // Starts inside out, so the first corner replaces both limits.
    Bounds bounds{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (const glm::vec2& corner : content->GetWorldCorners())
    {
        const glm::vec2 local = view->ScreenToLocalPoint(corner);
        bounds.min = glm::min(bounds.min, local);
        bounds.max = glm::max(bounds.max, local);
    }
    const Bounds viewBounds = ViewBounds();
    const glm::vec2 excess = viewBounds.size() - bounds.size();
    for (int axis = 0; axis < 2; ++axis)
    {
        // Pads short content to the view's length, so that the end tests work the same for it. The
        // pivot decides which edge stays: content 0..60 in a view of 100 has an excess of 40, and
        // becomes 0..100 with pivot 0 but -40..60 with pivot 1.
        if (excess[axis] > 0.0f)
        {
            const float center =
                (bounds.min[axis] + bounds.max[axis]) * 0.5f - excess[axis] * (content->pivot()[axis] - 0.5f);
            bounds.min[axis] = center - viewBounds.size()[axis] * 0.5f;
            bounds.max[axis] = center + viewBounds.size()[axis] * 0.5f;
        }
    }
    return bounds;
}

glm::vec2 ScrollRect::CalculateOffset(const glm::vec2& delta) const
{
    glm::vec2 offset(0.0f);
    if (m_MovementType == MovementType::Unrestricted || !m_Content)
    {
        return offset;
    }
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const bool enabled[2] = {m_Horizontal, m_Vertical};
    for (int axis = 0; axis < 2; ++axis)
    {
        if (!enabled[axis])
        {
            continue;
        }
        const float low = content.min[axis] + delta[axis];
        const float high = content.max[axis] + delta[axis];
        // A gap at the low end: with the view at 0..100 and content at 0..300, a delta of 20 puts
        // the low edge at 20 and the offset becomes -20. Padded content is never shorter than the
        // view, so only one end can need correcting. The tolerance ignores rounding errors.
        if (view.min[axis] - low < -0.001f)
        {
            offset[axis] = view.min[axis] - low;
        }
        else if (view.max[axis] - high > 0.001f)
        {
            offset[axis] = view.max[axis] - high;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position)
{
    RectTransform* content = m_Content.Get();
    if (content == nullptr)
    {
        return;
    }
    const glm::vec2 current = content->anchoredPosition();
    if (!m_Horizontal)
    {
        position.x = current.x;
    }
    if (!m_Vertical)
    {
        position.y = current.y;
    }
    if (position != current)
    {
        content->SetAnchoredPosition(position);
    }
}

glm::vec2 ScrollRect::normalizedPosition() const
{
    glm::vec2 normalized(0.0f);
    if (!m_Content)
    {
        return normalized;
    }
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    for (int axis = 0; axis < 2; ++axis)
    {
        const float hidden = content.size()[axis] - view.size()[axis];
        // Nothing is hidden along this axis, and dividing by that length would give a meaningless
        // or infinite result.
        if (hidden <= 0.001f)
        {
            normalized[axis] = view.min[axis] > content.min[axis] ? 1.0f : 0.0f;
        }
        else
        {
            // With a view at 0..100 and content at -50..250, 200 units are hidden and 50 of them
            // lie below the view, which gives 0.25.
            normalized[axis] = (view.min[axis] - content.min[axis]) / hidden;
        }
    }
    return normalized;
}

void ScrollRect::SetNormalizedPosition(const glm::vec2& position)
{
    SetNormalizedAxis(0, position.x);
    SetNormalizedAxis(1, position.y);
}

void ScrollRect::SetNormalizedAxis(int axis, float position)
{
    RectTransform* content = m_Content.Get();
    if (content == nullptr)
    {
        return;
    }
    const Bounds view = ViewBounds();
    const Bounds bounds = ContentBounds();
    const float hidden = bounds.size()[axis] - view.size()[axis];
    // The inverse of normalizedPosition(). The position is not limited to 0..1, and the axis moves
    // even when scrolling along it is disabled.
    const float targetMin = view.min[axis] - position * hidden;
    glm::vec2 anchored = content->anchoredPosition();
    const float moved = targetMin - bounds.min[axis];
    if (std::abs(moved) > 0.01f)
    {
        anchored[axis] += moved;
        content->SetAnchoredPosition(anchored);
        // A remaining glide would carry the content away from the position just set.
        m_Velocity[axis] = 0.0f;
    }
}

bool ScrollRect::LocalCursor(const PointerEventData& data, glm::vec2& local) const
{
    const RectTransform* view = viewport();
    if (view == nullptr)
    {
        return false;
    }
    local = view->ScreenToLocalPoint(data.position);
    return true;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&)
{
    // Stops a running glide, so that the speed of the coming drag builds up from zero.
    m_Velocity = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& data)
{
    // Without content or a viewport m_Dragging is not set here, and OnDrag ignores the movement
    // that follows.
    if (!m_Content || !LocalCursor(data, m_PointerStartCursor))
    {
        return;
    }
    m_ContentStartPosition = m_Content->anchoredPosition();
    m_Dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data)
{
    glm::vec2 cursor(0.0f);
    if (!m_Dragging || !m_Content || !LocalCursor(data, cursor))
    {
        return;
    }
    // Measured from the start of the drag, not from the last event, so the content stays with the
    // cursor and returns to it exactly after an overshoot.
    glm::vec2 position = m_ContentStartPosition + (cursor - m_PointerStartCursor);
    const glm::vec2 offset = CalculateOffset(position - m_Content->anchoredPosition());
    // This holds the content at the end; for Elastic, the loop below then gives back the damped
    // part of the overshoot.
    position += offset;
    if (m_MovementType == MovementType::Elastic)
    {
        const glm::vec2 viewSize = ViewBounds().size();
        for (int axis = 0; axis < 2; ++axis)
        {
            if (offset[axis] != 0.0f)
            {
                position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&)
{
    m_Dragging = false;
}

void ScrollRect::LateUpdate()
{
    RectTransform* content = m_Content.Get();
    const float deltaTime = Time::unscaledDeltaTime();
    // A frame without time would divide by zero where the drag speed is measured.
    if (content == nullptr || deltaTime <= 0.0f)
    {
        return;
    }
    if (!m_Horizontal)
    {
        m_Velocity.x = 0.0f;
    }
    if (!m_Vertical)
    {
        m_Velocity.y = 0.0f;
    }
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (!m_Dragging && (offset != glm::vec2(0.0f) || m_Velocity != glm::vec2(0.0f)))
    {
        glm::vec2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis)
        {
            if (m_MovementType == MovementType::Elastic && offset[axis] != 0.0f)
            {
                float speed = m_Velocity[axis];
                // The target is the end itself, and the glide's speed enters the spring, so a fast
                // release first runs further out before it returns.
                position[axis] = SpringTowards(position[axis], position[axis] + offset[axis], speed,
                                               m_Elasticity, deltaTime);
                m_Velocity[axis] = std::abs(speed) < k_StopSpeed ? 0.0f : speed;
            }
            else if (m_Inertia)
            {
                // Raising the rate to the frame time makes the slowdown independent of the frame
                // rate: at 0.135, a speed of 1000 is about 819 after 0.1 s and 135 after a full
                // second, however many frames that takes.
                m_Velocity[axis] *= std::pow(m_DecelerationRate, deltaTime);
                if (std::abs(m_Velocity[axis]) < k_StopSpeed)
                {
                    m_Velocity[axis] = 0.0f;
                }
                position[axis] += m_Velocity[axis] * deltaTime;
            }
            else
            {
                m_Velocity[axis] = 0.0f;
            }
        }
        if (m_MovementType == MovementType::Clamped)
        {
            // The content has not been moved yet, so the planned step goes in as the delta.
            const glm::vec2 clamp = CalculateOffset(position - content->anchoredPosition());
            position += clamp;
            for (int axis = 0; axis < 2; ++axis)
            {
                if (clamp[axis] != 0.0f)
                {
                    m_Velocity[axis] = 0.0f;
                }
            }
        }
        SetContentAnchoredPosition(position);
    }
    const glm::vec2 anchored = content->anchoredPosition();
    if (m_Dragging && m_Inertia)
    {
        const glm::vec2 dragVelocity = (anchored - m_PreviousPosition) / deltaTime;
        // Blends the measured speed in over several frames, so one uneven frame does not decide
        // the throw: a frame of 0.02 s counts for a fifth, one of 0.1 s or more replaces the old
        // speed. Holding the pointer still lets the speed fade before the release.
        m_Velocity = glm::mix(m_Velocity, dragVelocity, std::min(1.0f, deltaTime * 10.0f));
    }
    if (anchored != m_PreviousPosition)
    {
        // Stored before the event, so that a listener that moves the content again is noticed in
        // the next frame.
        m_PreviousPosition = anchored;
        m_OnValueChanged.Invoke(normalizedPosition());
    }
}

} // namespace engine
