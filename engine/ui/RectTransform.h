#pragma once
// The rectangle a UI element occupies, placed by anchors inside its parent's rectangle and a pivot.
// anchoredPosition is kept in the object's Transform (local x, y), so moving the Transform moves the
// element and the Transform's scale and z-rotation turn and scale it about the pivot.
#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <array>
#include <string>

namespace engine
{

class Canvas;

// An axis-aligned rectangle: its lower-left corner and its size.
struct UiRect
{
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    bool Contains(const glm::vec2& point) const
    {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
    bool operator==(const UiRect&) const = default;
};

class RectTransform final : public Component
{
public:
    // A new object on the "UI" layer with a RectTransform, under the parent (or at the scene's root).
    static RectTransform* Create(std::string name, Transform* parent = nullptr);
    // The object's RectTransform, added when it has none.
    static RectTransform& Require(GameObject& object);

    const glm::vec2& anchorMin() const { return m_AnchorMin; }
    const glm::vec2& anchorMax() const { return m_AnchorMax; }
    const glm::vec2& pivot() const { return m_Pivot; }
    const glm::vec2& sizeDelta() const { return m_SizeDelta; }
    glm::vec2 anchoredPosition() const;
    glm::vec2 offsetMin() const { return anchoredPosition() - m_SizeDelta * m_Pivot; }
    glm::vec2 offsetMax() const { return anchoredPosition() + m_SizeDelta * (glm::vec2(1.0f) - m_Pivot); }

    void SetAnchorMin(const glm::vec2& anchor);
    void SetAnchorMax(const glm::vec2& anchor);
    void SetAnchors(const glm::vec2& min, const glm::vec2& max);
    void SetPivot(const glm::vec2& pivot);
    void SetSizeDelta(const glm::vec2& size);
    void SetAnchoredPosition(const glm::vec2& position);
    void SetOffsetMin(const glm::vec2& offset);
    void SetOffsetMax(const glm::vec2& offset);
    // Anchors at the parent's corners with no margins: the element covers its parent.
    void Stretch();

    // This element's rectangle in its own local units, relative to its pivot.
    UiRect rect() const;
    // The same, given the parent's rectangle.
    UiRect RectInside(const UiRect& parent) const;
    // The rectangle of the parent element (zero at the parent's origin without one).
    UiRect parentRect() const;
    // Where the pivot sits in the parent's local units, relative to the parent's pivot.
    glm::vec2 localPivotPosition() const;

    // Corners in window pixels with the origin at the bottom-left (as input reports positions):
    // bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> GetWorldCorners() const;
    // Bounds of the element in window pixels with the origin at the top-left: x, y, width, height.
    glm::vec4 screenRect() const;
    // A window point (origin bottom-left) in this element's local units.
    glm::vec2 ScreenToLocalPoint(const glm::vec2& screenPoint) const;
    bool ContainsScreenPoint(const glm::vec2& screenPoint) const;

    // UI module: writes the anchored position into the Transform against the parent's current rectangle,
    // first taking over a position someone gave the Transform directly.
    void SyncToTransform(const UiRect& parent);
    // A root canvas sizes its own rectangle.
    void SetDrivenSize(const glm::vec2* size);

private:
    // Brings the Transforms from the root down to this one up to date with the rectangles above them.
    void UpdateAncestry() const;
    glm::vec2 AnchorReference(const UiRect& parent) const;
    glm::vec2 RectSize(const UiRect& parent) const;
    void ReadBack(const UiRect& parent) const;
    void Write(const UiRect& parent) const;

    glm::vec2 m_AnchorMin{0.5f};
    glm::vec2 m_AnchorMax{0.5f};
    glm::vec2 m_Pivot{0.5f};
    glm::vec2 m_SizeDelta{100.0f};
    mutable glm::vec2 m_AnchoredPosition{0.0f};
    // The local x, y last written into the Transform; anything else there was set from outside.
    mutable glm::vec2 m_WrittenLocal{0.0f};
    mutable bool m_Written = false;
    bool m_Driven = false;
    glm::vec2 m_DrivenSize{0.0f};
};

} // namespace engine
