/*
 * Computes an element's rectangle from its anchors, pivot and size and keeps the resulting pivot
 * position in the Transform. Sizes are worked out through the chain of parents on each rect()
 * call, while positions are stored: ReadBack takes over a position set on the Transform from
 * outside, and Write stores the one derived from the anchors. Setters that change the anchors or
 * the pivot call ReadBack first, against the old values, and Write after. The window-space queries
 * run UpdateAncestry first, as a parent's size may have changed since the positions were last
 * written.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace engine
{
namespace
{
constexpr int k_UiLayer = 5;

glm::vec2 ToScreen(const glm::mat4& world, const glm::vec2& local)
{
    return glm::vec2(world * glm::vec4(local, 0.0f, 1.0f));
}
} // namespace

RectTransform* RectTransform::Create(std::string name, Transform* parent)
{
    GameObject* object = GameObject::Create(std::move(name), parent);
    object->SetLayer(k_UiLayer);
    return object->AddComponent<RectTransform>();
}

RectTransform& RectTransform::Require(GameObject& object)
{
    if (auto* existing = object.GetComponent<RectTransform>())
    {
        return *existing;
    }
    return *object.AddComponent<RectTransform>();
}

glm::vec2 RectTransform::anchoredPosition() const
{
    ReadBack(parentRect());
    return m_AnchoredPosition;
}

void RectTransform::SetAnchorMin(const glm::vec2& anchor)
{
    SetAnchors(anchor, m_AnchorMax);
}

void RectTransform::SetAnchorMax(const glm::vec2& anchor)
{
    SetAnchors(m_AnchorMin, anchor);
}

// anchoredPosition is kept, so the element moves with its anchors: in a parent from -50 to 50,
// when both anchors go from 0.5 to 1, position 0 shifts from local 0 to local 50.
void RectTransform::SetAnchors(const glm::vec2& min, const glm::vec2& max)
{
    const UiRect parent = parentRect();
    ReadBack(parent);
    m_AnchorMin = min;
    m_AnchorMax = max;
    Write(parent);
}

void RectTransform::SetPivot(const glm::vec2& pivot)
{
    const UiRect parent = parentRect();
    ReadBack(parent);
    m_Pivot = pivot;
    Write(parent);
}

void RectTransform::SetSizeDelta(const glm::vec2& size)
{
    // The own pivot stays where it is; children follow on the next layout pass.
    m_SizeDelta = size;
}

void RectTransform::SetAnchoredPosition(const glm::vec2& position)
{
    // No ReadBack here: the new position overrides one put into the Transform directly.
    m_AnchoredPosition = position;
    m_Written = true;
    Write(parentRect());
}

// Moves the lower-left corner and holds the upper-right: with pivot 0.5, position 0 and size 100,
// an offset of -30 instead of -50 gives position 10 and size 80, and the far edge stays at 50.
void RectTransform::SetOffsetMin(const glm::vec2& offset)
{
    const glm::vec2 change = offset - offsetMin();
    const glm::vec2 position = anchoredPosition() + change * (glm::vec2(1.0f) - m_Pivot);
    m_SizeDelta -= change;
    SetAnchoredPosition(position);
}

void RectTransform::SetOffsetMax(const glm::vec2& offset)
{
    const glm::vec2 change = offset - offsetMax();
    const glm::vec2 position = anchoredPosition() + change * m_Pivot;
    m_SizeDelta += change;
    SetAnchoredPosition(position);
}

void RectTransform::Stretch()
{
    SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    m_SizeDelta = glm::vec2(0.0f);
    SetAnchoredPosition(glm::vec2(0.0f));
}

UiRect RectTransform::rect() const
{
    // A driven size does not depend on the parent, so the walk up the parents ends here.
    return m_Driven ? RectInside(UiRect{}) : RectInside(parentRect());
}

UiRect RectTransform::RectInside(const UiRect& parent) const
{
    const glm::vec2 size = m_Driven ? m_DrivenSize : RectSize(parent);
    return UiRect{-m_Pivot * size, size};
}

UiRect RectTransform::parentRect() const
{
    const GameObject* parent = gameObject().parentObject();
    const RectTransform* parentRect = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
    return parentRect != nullptr ? parentRect->rect() : UiRect{};
}

glm::vec2 RectTransform::localPivotPosition() const
{
    const UiRect parent = parentRect();
    ReadBack(parent);
    return AnchorReference(parent) + m_AnchoredPosition;
}

void RectTransform::UpdateAncestry() const
{
    const GameObject* parent = gameObject().parentObject();
    if (auto* parentRect = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr)
    {
        // Climbs first, then writes from the top down; the climb ends at an object whose direct
        // parent has no RectTransform.
        parentRect->UpdateAncestry();
        if (!m_Driven)
        {
            const UiRect parentArea = parentRect->rect();
            ReadBack(parentArea);
            Write(parentArea);
        }
    }
}

std::array<glm::vec2, 4> RectTransform::GetWorldCorners() const
{
    UpdateAncestry();
    const glm::mat4& world = transform().localToWorldMatrix();
    const UiRect own = rect();
    return {ToScreen(world, own.min), ToScreen(world, {own.min.x, own.max().y}), ToScreen(world, own.max()),
            ToScreen(world, {own.max().x, own.min.y})};
}

glm::vec4 RectTransform::screenRect() const
{
    const auto corners = GetWorldCorners();
    glm::vec2 low = corners[0];
    glm::vec2 high = corners[0];
    for (const glm::vec2& corner : corners)
    {
        // Rotation can put any corner lowest or highest, so all four are compared.
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    const float screenHeight = UiSystem::screenSize().y;
    // The y axis is flipped: at screen height 1080, a top edge 300 above the bottom becomes y 780.
    return {low.x, screenHeight - high.y, high.x - low.x, high.y - low.y};
}

glm::vec2 RectTransform::ScreenToLocalPoint(const glm::vec2& screenPoint) const
{
    UpdateAncestry();
    return glm::vec2(transform().worldToLocalMatrix() * glm::vec4(screenPoint, 0.0f, 1.0f));
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& screenPoint) const
{
    // Testing in local units takes rotation and scale into account; points on the edge count as
    // inside.
    return rect().Contains(ScreenToLocalPoint(screenPoint));
}

void RectTransform::SyncToTransform(const UiRect& parent)
{
    ReadBack(parent);
    Write(parent);
}

// Null ends the driving. The size is copied, so the pointer need only be valid during the call.
void RectTransform::SetDrivenSize(const glm::vec2* size)
{
    m_Driven = size != nullptr;
    if (size != nullptr)
    {
        m_DrivenSize = *size;
    }
}

glm::vec2 RectTransform::AnchorReference(const UiRect& parent) const
{
    const glm::vec2 low = parent.min + m_AnchorMin * parent.size;
    const glm::vec2 high = parent.min + m_AnchorMax * parent.size;
    // Anchors 0.25 and 0.75 in a parent from -100 to 100 give low -50 and high 50; pivot 0.5 puts
    // the reference at 0, pivot 0 at -50.
    return low + (high - low) * m_Pivot;
}

glm::vec2 RectTransform::RectSize(const UiRect& parent) const
{
    // Coinciding anchors make sizeDelta the size itself; with anchors 0 and 1 it is a difference
    // from the parent: 200 and -20 give 180.
    return (m_AnchorMax - m_AnchorMin) * parent.size + m_SizeDelta;
}

void RectTransform::ReadBack(const UiRect& parent) const
{
    const glm::vec2 local(transform().localPosition());
    if (!m_Written)
    {
        // A Transform placed before its RectTransform arrived keeps its place; an unplaced one is centred.
        if (local != glm::vec2(0.0f))
        {
            m_AnchoredPosition = local - AnchorReference(parent);
        }
        m_WrittenLocal = local;
        m_Written = true;
    }
    else if (local != m_WrittenLocal)
    {
        // With the reference at 5, a Transform moved to 25 gives anchoredPosition 20.
        m_AnchoredPosition = local - AnchorReference(parent);
        m_WrittenLocal = local;
        m_Written = true;
    }
}

void RectTransform::Write(const UiRect& parent) const
{
    const glm::vec2 local = AnchorReference(parent) + m_AnchoredPosition;
    const glm::vec3& current = transform().localPosition();
    if (glm::vec2(current) != local)
    {
        // The layout only owns x and y, so z is passed through.
        transform().SetLocalPosition(glm::vec3(local, current.z));
    }
    m_WrittenLocal = local;
    m_Written = true;
}

} // namespace engine
