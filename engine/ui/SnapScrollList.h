#pragma once
// A row (or column) of cells that always comes to rest with one cell centred in the viewport. It sits
// next to a ScrollRect and lays the active children of the scroll view's content out as cells, left to
// right (top to bottom), with room at both ends so the first and last cells can be centred. After a
// drag, once the glide has slowed down, it eases to the nearest cell; every time it comes to rest on a
// cell, by a drag or by ScrollToCell, it raises onCellSettled once with the cell's index.
#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

#include <glm/glm.hpp>

namespace engine
{

class RectTransform;
class ScrollRect;

class SnapScrollList final : public Component
{
public:
    static constexpr float k_DefaultSnapDuration = 0.2f;

    // Horizontal unless the scroll view scrolls only vertically.
    bool isVertical() const;
    float spacing() const { return m_Spacing; }
    void SetSpacing(float spacing) { m_Spacing = spacing; }
    float snapDuration() const { return m_SnapDuration; }
    void SetSnapDuration(float seconds) { m_SnapDuration = seconds; }
    // Below this glide speed (content units per second) the list picks its cell.
    float settleSpeed() const { return m_SettleSpeed; }
    void SetSettleSpeed(float speed) { m_SettleSpeed = speed; }

    int cellCount() const;
    RectTransform* GetCell(int index) const;
    // The cell the list last came to rest on (-1 before the first time).
    int currentCell() const { return m_CurrentCell; }
    // The cell whose centre is nearest the viewport's centre now.
    int NearestCell() const;
    bool isMoving() const { return m_State != State::Resting; }

    // Animated: eases there over snapDuration; otherwise jumps there and settles at once.
    // An index out of range logs an error and changes nothing.
    void ScrollToCell(int index, bool animated);
    void ScrollToCellOver(int index, float seconds);
    // Places the cells and sizes the content now (it also happens every frame).
    void LayoutCells();

    UiEvent<int>& onCellSettled() { return m_OnCellSettled; }

protected:
    void LateUpdate() override;

private:
    enum class State
    {
        Resting,
        Dragging,
        Gliding,
        Snapping,
    };

    ScrollRect* scrollRect() const;
    // The content position that centres the cell, in the content's anchored units.
    bool TargetFor(int index, glm::vec2& target) const;
    void StartSnap(int index, float seconds);
    void Settle(int index);

    float m_Spacing = 0.0f;
    float m_SnapDuration = k_DefaultSnapDuration;
    float m_SettleSpeed = 200.0f;
    int m_CurrentCell = -1;
    UiEvent<int> m_OnCellSettled;

    State m_State = State::Resting;
    int m_TargetCell = -1;
    glm::vec2 m_SnapFrom{0.0f};
    glm::vec2 m_SnapTo{0.0f};
    float m_SnapElapsed = 0.0f;
    float m_SnapTime = 0.0f;
};

} // namespace engine
