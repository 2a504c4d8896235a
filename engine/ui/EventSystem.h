#pragma once
// Turns touches (and the mouse, as pointer -1, when no finger is down) into UI events. Every frame it
// finds the top-most raycast target under each pointer and sends pointer down, up and click to the
// nearest handler above it; a press that moves further than the drag threshold becomes a drag for the
// nearest drag handler (a scroll view), and then no click follows unless that handler took the press.
// Only the current event system (the one enabled last) processes input.
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

#include <map>

namespace engine
{

class EventSystem final : public Component
{
public:
    static constexpr float k_DefaultDragThreshold = 10.0f;

    // Null while no event system is enabled.
    static EventSystem* current();
    // The object of the top-most raycast target under a window point (origin bottom-left), or null.
    static GameObject* ObjectUnderPoint(const glm::vec2& screenPoint);

    // Whether the finger with that id (or, for -1, the mouse, else the first finger) is over a raycast
    // target.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    GameObject* currentSelectedGameObject() const { return m_Selected.Get(); }
    void SetSelectedGameObject(GameObject* object);
    float pixelDragThreshold() const { return m_DragThreshold; }
    void SetPixelDragThreshold(float pixels) { m_DragThreshold = pixels; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ProcessTouches();
    void ProcessMouse();
    void Press(int pointerId, glm::vec2 position);
    void Move(int pointerId, glm::vec2 position);
    // Moves the pointer and begins or continues its drag.
    void Follow(PointerEventData& data, const glm::vec2& position);
    void Release(int pointerId, glm::vec2 position, bool canceled);

    std::map<int, PointerEventData> m_Pointers;
    Ref<GameObject> m_Selected;
    float m_DragThreshold = k_DefaultDragThreshold;
};

} // namespace engine
