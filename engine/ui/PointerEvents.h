#pragma once
// What the event system tells UI components about a pointer (a finger, or the mouse as pointer -1),
// and the handler interfaces a component implements to hear it. An event goes to the nearest object,
// from the one under the pointer up through its parents, that has an enabled handler of that kind.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine
{

struct PointerEventData
{
    int pointerId = -1;
    glm::vec2 position{0.0f};      // window pixels, origin bottom-left, as input reports them
    glm::vec2 delta{0.0f};         // since the previous frame
    glm::vec2 pressPosition{0.0f}; // where the press began
    bool dragging = false;
    bool eligibleForClick = false;
    Ref<GameObject> pointerPress; // the object that took the press
    Ref<GameObject> pointerDrag;  // the object that takes (or would take) a drag
    Ref<GameObject> hovered;      // the raycast target under the pointer
};

class PointerDownHandler
{
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class PointerUpHandler
{
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

// A press and release on the same object that did not turn into someone else's drag.
class PointerClickHandler
{
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

class DragHandler
{
public:
    virtual ~DragHandler() = default;
    // A press landed where this handler would take a drag (a gliding list stops under the finger).
    virtual void OnInitializePotentialDrag(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData& data) = 0;
    virtual void OnDrag(PointerEventData& data) = 0;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

// The event system's selection: a press selects the nearest selectable under it (or nothing).
class SelectHandler
{
public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

} // namespace engine
