/*
 * Each frame the current event system takes the touches, or the mouse when there are none, and
 * runs every pointer through Press, Move and Release. m_Pointers holds a pointer from the end of
 * its press to the start of its release. Receivers are found by walking up from the graphic that
 * was hit and are called through Execute. Since a handler may disable the system or change objects
 * midway, pointer data is passed to handlers as a local copy.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <set>
#include <vector>

namespace engine
{
namespace
{
std::vector<Ref<EventSystem>>& Systems()
{
    // Never destroyed: event systems torn down while the program exits still unregister here.
    static auto* systems = new std::vector<Ref<EventSystem>>();
    return *systems;
}

template <class Handler> bool HasHandler(const GameObject& object)
{
    for (const auto& component : object.components())
    {
        // A disabled handler does not count, so the search goes on to the parent object.
        if (dynamic_cast<Handler*>(component.get()) != nullptr && component->isActiveAndEnabled())
        {
            return true;
        }
    }
    return false;
}

template <class Handler> GameObject* FindHandlerObject(GameObject* start)
{
    for (GameObject* object = start; object != nullptr; object = object->parentObject())
    {
        if (HasHandler<Handler>(*object))
        {
            return object;
        }
    }
    return nullptr;
}

// Calls every enabled handler of the object; handlers may change the object while this runs.
template <class Handler, class Call> void Execute(GameObject* object, Call call)
{
    if (object == nullptr)
    {
        return;
    }
    // Ids are collected before the first call because a handler may add or remove components,
    // which would break a loop over the live list. Each id is resolved again just before its call,
    // so a component destroyed or disabled by an earlier handler is skipped.
    std::vector<ObjectId> targets;
    for (const auto& component : object->components())
    {
        if (dynamic_cast<Handler*>(component.get()) != nullptr)
        {
            targets.push_back(component->Id());
        }
    }
    for (const ObjectId& id : targets)
    {
        auto* component = static_cast<Component*>(Object::Resolve(id));
        if (component != nullptr && component->isActiveAndEnabled())
        {
            call(*dynamic_cast<Handler*>(component));
        }
    }
}
} // namespace

EventSystem* EventSystem::current()
{
    auto& systems = Systems();
    // Dropping dead references first lets the loop below use each entry without a null check. It
    // runs from the back because OnEnable appends: when the newest system is disabled, the one
    // enabled before it takes over.
    std::erase_if(systems, [](const Ref<EventSystem>& system) { return !system; });
    for (auto it = systems.rbegin(); it != systems.rend(); ++it)
    {
        if ((*it)->isActiveAndEnabled())
        {
            return it->Get();
        }
    }
    return nullptr;
}

GameObject* EventSystem::ObjectUnderPoint(const glm::vec2& screenPoint)
{
    Graphic* hit = UiSystem::Get().Raycast(screenPoint);
    return hit != nullptr ? &hit->gameObject() : nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const
{
    for (const Touch& touch : Input::touches())
    {
        // Without a mouse, a negative id takes the first touch in the list; with one, it falls
        // through to the mouse position below.
        if (touch.fingerId == pointerId || (pointerId < 0 && !Input::mousePresent()))
        {
            return ObjectUnderPoint(touch.position) != nullptr;
        }
    }
    if (pointerId < 0 && Input::mousePresent())
    {
        return ObjectUnderPoint(glm::vec2(Input::mousePosition())) != nullptr;
    }
    return false;
}

void EventSystem::SetSelectedGameObject(GameObject* object)
{
    GameObject* previous = m_Selected.Get();
    if (previous == object)
    {
        return;
    }
    // Stored before the callbacks, so a handler that reads the selection sees the new object, and
    // one that selects that object again returns at once instead of recursing.
    m_Selected = object;
    Execute<SelectHandler>(previous, [](SelectHandler& handler) { handler.OnDeselect(); });
    Execute<SelectHandler>(object, [](SelectHandler& handler) { handler.OnSelect(); });
}

void EventSystem::OnEnable()
{
    auto& systems = Systems();
    // Removing an older entry keeps the system in the list once and moves it to the end, where
    // current looks first.
    std::erase_if(systems,
                  [this](const Ref<EventSystem>& system) { return !system || system.Get() == this; });
    systems.emplace_back(this);
}

void EventSystem::OnDisable()
{
    // Release erases from m_Pointers, so the ids are copied out before the first one is released.
    std::vector<int> pressed;
    for (const auto& [id, data] : m_Pointers)
    {
        pressed.push_back(id);
    }
    for (int id : pressed)
    {
        // A cancelled release still sends pointer up and ends a running drag, but no click
        // follows.
        Release(id, m_Pointers[id].position, true);
    }
    SetSelectedGameObject(nullptr);
}

void EventSystem::Update()
{
    if (current() != this)
    {
        return;
    }
    ProcessTouches();
    // While touches are reported, a held mouse press stays in m_Pointers untouched and is picked
    // up again afterwards.
    if (Input::touchCount() == 0)
    {
        ProcessMouse();
    }
}

void EventSystem::ProcessTouches()
{
    std::set<int> present;
    for (const Touch& touch : Input::touches())
    {
        present.insert(touch.fingerId);
        const bool tracked = m_Pointers.contains(touch.fingerId);
        switch (touch.phase)
        {
        case TouchPhase::Began:
            // When a finger id begins again while its old press is tracked, that press is
            // cancelled first, so its control gets pointer up before the new pointer down.
            if (tracked)
            {
                Release(touch.fingerId, touch.position, true);
            }
            Press(touch.fingerId, touch.position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // A finger that was already down when this system was enabled has no entry and is
            // ignored until it begins again.
            if (tracked)
            {
                Move(touch.fingerId, touch.position);
            }
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (tracked)
            {
                Release(touch.fingerId, touch.position, touch.phase == TouchPhase::Canceled);
            }
            break;
        }
    }
    // A finger that vanished without ending is cancelled.
    std::vector<int> lost;
    for (const auto& [id, data] : m_Pointers)
    {
        // The mouse's -1 is not a finger id, so without the sign check any touch would cancel a
        // held mouse press.
        if (id >= 0 && !present.contains(id))
        {
            lost.push_back(id);
        }
    }
    for (int id : lost)
    {
        Release(id, m_Pointers[id].position, true);
    }
}

void EventSystem::ProcessMouse()
{
    const glm::vec2 position(Input::mousePosition());
    const bool tracked = m_Pointers.contains(-1);
    if (Input::GetMouseButtonDown(0) && !tracked)
    {
        Press(-1, position);
    }
    else if (tracked && Input::GetMouseButtonUp(0))
    {
        Release(-1, position, false);
    }
    else if (tracked && Input::GetMouseButton(0))
    {
        Move(-1, position);
    }
    else if (tracked)
    {
        // The button is neither held nor just released, so its release went by unseen, for example
        // in a frame with touches. The press ends without a click.
        Release(-1, position, true);
    }
}

void EventSystem::Press(int pointerId, glm::vec2 position)
{
    PointerEventData data;
    data.pointerId = pointerId;
    data.position = position;
    data.pressPosition = position;
    GameObject* over = ObjectUnderPoint(position);
    data.hovered = over;

    // Pressing where no select handler is found clears the selection.
    SetSelectedGameObject(FindHandlerObject<SelectHandler>(over));
    GameObject* pressed = FindHandlerObject<PointerDownHandler>(over);
    Execute<PointerDownHandler>(pressed,
                                [&data](PointerDownHandler& handler) { handler.OnPointerDown(data); });
    // The object that took pointer down is also the one a click must match; only when there is
    // none does the nearest click handler stand in.
    if (pressed == nullptr)
    {
        pressed = FindHandlerObject<PointerClickHandler>(over);
    }
    data.pointerPress = pressed;
    data.eligibleForClick = pressed != nullptr;
    // Searched from the hit object on its own, so a button can hold the press while a scroll view
    // above it holds the drag.
    data.pointerDrag = FindHandlerObject<DragHandler>(over);
    Execute<DragHandler>(data.pointerDrag.Get(),
                         [&data](DragHandler& handler) { handler.OnInitializePotentialDrag(data); });
    // A handler may have disabled the event system, which ends every pointer.
    if (isActiveAndEnabled())
    {
        m_Pointers[pointerId] = data;
    }
}

void EventSystem::Move(int pointerId, glm::vec2 position)
{
    auto found = m_Pointers.find(pointerId);
    if (found == m_Pointers.end())
    {
        return;
    }
    // OnDisable may empty m_Pointers while handlers run, so they get a copy, which is written back
    // only if the pointer is still tracked.
    PointerEventData data = found->second;
    Follow(data, position);
    if (auto still = m_Pointers.find(pointerId); still != m_Pointers.end())
    {
        still->second = data;
    }
}

void EventSystem::Follow(PointerEventData& data, const glm::vec2& position)
{
    // The delta needs the previous position, so it is taken before that is overwritten.
    data.delta = position - data.position;
    data.position = position;
    GameObject* drag = data.pointerDrag.Get();
    // Measured from the press point, not from the last frame: at the default threshold of 10, a
    // total move of (6, 8) has length 10 and begins the drag.
    if (drag != nullptr && !data.dragging && glm::length(position - data.pressPosition) >= m_DragThreshold)
    {
        data.dragging = true;
        Execute<DragHandler>(drag, [&data](DragHandler& handler) { handler.OnBeginDrag(data); });
        GameObject* pressed = data.pointerPress.Get();
        if (pressed != nullptr && pressed != drag)
        {
            // The drag takes the press over: the pressed control lets go and won't be clicked.
            Execute<PointerUpHandler>(pressed,
                                      [&data](PointerUpHandler& handler) { handler.OnPointerUp(data); });
            data.pointerPress = nullptr;
            data.eligibleForClick = false;
        }
    }
    // The step that begins a drag gets here too, so its own movement is also sent.
    if (data.dragging && data.delta != glm::vec2(0.0f))
    {
        Execute<DragHandler>(data.pointerDrag.Get(), [&data](DragHandler& handler) { handler.OnDrag(data); });
    }
}

void EventSystem::Release(int pointerId, glm::vec2 position, bool canceled)
{
    auto found = m_Pointers.find(pointerId);
    if (found == m_Pointers.end())
    {
        return;
    }
    PointerEventData data = found->second;
    // Erased before any handler runs, so a handler that disables the system does not release this
    // pointer a second time.
    m_Pointers.erase(found);
    // The last movement still counts: it can begin a drag, and take the press from a button, in
    // the very call that lifts the pointer.
    Follow(data, position);
    GameObject* over = canceled ? nullptr : ObjectUnderPoint(position);
    data.hovered = over;

    GameObject* pressed = data.pointerPress.Get();
    Execute<PointerUpHandler>(pressed, [&data](PointerUpHandler& handler) { handler.OnPointerUp(data); });
    // The click needs the pointer to be lifted over the pressed object or a child whose nearest
    // click handler is that object. An object that handles pointer down but not clicks never
    // matches.
    if (!canceled && pressed != nullptr && data.eligibleForClick &&
        FindHandlerObject<PointerClickHandler>(over) == pressed)
    {
        Execute<PointerClickHandler>(pressed,
                                     [&data](PointerClickHandler& handler) { handler.OnPointerClick(data); });
    }
    // The dragging flag stays set through pointer up and click, so those handlers can tell a drag
    // from a tap.
    if (data.dragging)
    {
        Execute<DragHandler>(data.pointerDrag.Get(),
                             [&data](DragHandler& handler) { handler.OnEndDrag(data); });
    }
}

} // namespace engine
