/*
 * Polls touch 0 once per Update and passes its phase on to the subclass hooks.
 */
#include "game/vehicle/InputHandler.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace
{
bool OverUserInterface(const engine::Touch& touch)
{
    const engine::EventSystem* events = engine::EventSystem::current();
    return events != nullptr && events->IsPointerOverGameObject(touch.fingerId);
}
} // namespace

void InputHandler::Update()
{
    if (engine::Input::touchCount() == 0)
    {
        return;
    }
    const engine::Touch touch = engine::Input::GetTouch(0);
    switch (touch.phase)
    {
    case engine::TouchPhase::Began:
        // Only the touch-down is filtered: a finger that lands on the interface still delivers its
        // moves and its lift, so subclasses must cope with those without a beginning.
        if (!OverUserInterface(touch))
        {
            OnTouchBegan(glm::vec3(touch.position, 0.0f));
        }
        break;
    case engine::TouchPhase::Moved:
        OnTouchMoved(glm::vec3(touch.position, 0.0f));
        break;
    case engine::TouchPhase::Ended:
        OnTouchEnded(engine::Input::mousePosition());
        break;
    // A cancelled touch calls no hook.
    case engine::TouchPhase::Stationary:
    case engine::TouchPhase::Canceled:
        break;
    }
}
