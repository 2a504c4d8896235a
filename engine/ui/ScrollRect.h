#pragma once
// A scroll view: dragging moves its content inside the viewport (its own rectangle unless set),
// horizontally, vertically or both. Released, the content glides on and slows down (inertia); at the
// ends it is held (Clamped), springs back (Elastic) or runs free (Unrestricted). Runs in real time, so
// it scrolls while the game is paused. Put a RectMask on the viewport to clip the content.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine
{

enum class MovementType
{
    Unrestricted,
    Elastic,
    Clamped,
};

class ScrollRect final : public Component, public DragHandler
{
public:
    RectTransform* content() const { return m_Content.Get(); }
    void SetContent(RectTransform* content) { m_Content = content; }
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { m_Viewport = viewport; }
    bool horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool horizontal) { m_Horizontal = horizontal; }
    bool vertical() const { return m_Vertical; }
    void SetVertical(bool vertical) { m_Vertical = vertical; }
    MovementType movementType() const { return m_MovementType; }
    void SetMovementType(MovementType type) { m_MovementType = type; }
    // Seconds an elastic overshoot takes to spring back.
    float elasticity() const { return m_Elasticity; }
    void SetElasticity(float seconds) { m_Elasticity = seconds; }
    bool inertia() const { return m_Inertia; }
    void SetInertia(bool inertia) { m_Inertia = inertia; }
    // The share of the speed left after one second of gliding.
    float decelerationRate() const { return m_DecelerationRate; }
    void SetDecelerationRate(float rate) { m_DecelerationRate = rate; }

    // Content units per second.
    const glm::vec2& velocity() const { return m_Velocity; }
    void SetVelocity(const glm::vec2& velocity) { m_Velocity = velocity; }
    void StopMovement() { m_Velocity = glm::vec2(0.0f); }
    bool isDragging() const { return m_Dragging; }

    // 0 shows the content's left (bottom) end, 1 its right (top) end; 0 along an axis the content fits.
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(const glm::vec2& position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float position) { SetNormalizedAxis(0, position); }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float position) { SetNormalizedAxis(1, position); }

    // Raised with the normalized position whenever the content moved.
    UiEvent<glm::vec2>& onValueChanged() { return m_OnValueChanged; }

    // Moves the content (enabled axes only) without any clamping.
    void SetContentAnchoredPosition(glm::vec2 position);
    // How far the content must move along each axis to be within the ends, after moving by `delta`.
    glm::vec2 CalculateOffset(const glm::vec2& delta) const;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds
    {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        glm::vec2 size() const { return max - min; }
    };

    // The content's and the viewport's rectangles in the viewport's local units; content that is
    // smaller than the viewport counts as filling it, placed by its pivot.
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    void SetNormalizedAxis(int axis, float position);
    bool LocalCursor(const PointerEventData& data, glm::vec2& local) const;

    Ref<RectTransform> m_Content;
    Ref<RectTransform> m_Viewport;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;

    glm::vec2 m_Velocity{0.0f};
    bool m_Dragging = false;
    glm::vec2 m_PointerStartCursor{0.0f};
    glm::vec2 m_ContentStartPosition{0.0f};
    glm::vec2 m_PreviousPosition{0.0f};
    UiEvent<glm::vec2> m_OnValueChanged;
};

} // namespace engine
