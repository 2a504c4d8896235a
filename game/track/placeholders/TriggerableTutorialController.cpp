#include "game/track/placeholders/TriggerableTutorialController.h"

#include "game/track/placeholders/TutorialState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/ui/TutorialUI.h"
#include "game/vehicle/CharacterInputController.h"
#include "game/vehicle/MobileInput.h"

void TriggerableTutorialController::Awake()
{
    // A run that shows a marker has the tutorial running from the moment the marker's segment is laid out.
    TutorialState::Instance()->isTutorialEnd = false;
}

void TriggerableTutorialController::Init(TutorialTriggerType type, Direction move)
{
    tutorialTriggerType = type;
    direction = move;
    if (TutorialUI* hint = tutorialUI.Get())
    {
        hint->SetRotationByDirection(move);
    }
    ShowHint(false);
}

void TriggerableTutorialController::OnTrigger()
{
    Triggerable::OnTrigger();
    CharacterInputController* car = Car();
    switch (tutorialTriggerType)
    {
    case TutorialTriggerType::Start:
        if (car != nullptr)
        {
            car->SetBlockInput(true);
            // The lesson's rows are spaced for the track's own speed: a boost carried in from a pad before it
            // makes every answered move come too late to clear its obstacle.
            car->speedBoost = 0.0f;
        }
        return;
    case TutorialTriggerType::End:
        TutorialState::Instance()->isTutorialEnd = true;
        if (car != nullptr)
        {
            car->SetBlockInput(false);
        }
        return;
    case TutorialTriggerType::Action:
        // No move would ever answer it, and the world would stay frozen for good.
        if (direction == Direction::None)
        {
            engine::Log::Error("TriggerableTutorialController '" + name() +
                               "': an action marker asks for no move");
            return;
        }
        StartCoroutine(ActionCheck());
        return;
    }
    engine::Log::Error("TriggerableTutorialController switch defaulted");
}

engine::Routine TriggerableTutorialController::ActionCheck()
{
    TutorialState::Instance()->isTutorialActionActive = true;
    m_Waiting = true;
    engine::Time::SetTimeScale(0.0f);
    ShowHint(true);
    while (true)
    {
        // The car's controller reads this frame's swipes in its Update; routines resume after it.
        co_await engine::NextFrame();
        if (!TutorialState::Instance()->isTutorialActionActive)
        {
            m_Waiting = false;
            engine::Time::SetTimeScale(1.0f);
            ShowHint(false);
            co_return;
        }
        if (AskedMoveThisFrame())
        {
            if (CharacterInputController* car = Car())
            {
                PerformMove(*car);
            }
            TutorialState::Instance()->isTutorialActionActive = false;
        }
    }
}

bool TriggerableTutorialController::AskedMoveThisFrame() const
{
    const MobileInput& swipes = *MobileInput::Instance();
    using engine::Input;
    using engine::KeyCode;
    switch (direction)
    {
    case Direction::Left:
        return swipes.SwipeLeft() || Input::GetKeyDown(KeyCode::LeftArrow);
    case Direction::Right:
        return swipes.SwipeRight() || Input::GetKeyDown(KeyCode::RightArrow);
    case Direction::Up:
        return swipes.SwipeUp() || Input::GetKeyDown(KeyCode::UpArrow);
    case Direction::Down:
        return swipes.SwipeDown() || Input::GetKeyDown(KeyCode::DownArrow);
    case Direction::None:
        return false;
    }
    return false;
}

void TriggerableTutorialController::PerformMove(CharacterInputController& car) const
{
    switch (direction)
    {
    case Direction::Left:
        car.ChangeLane(-1);
        return;
    case Direction::Right:
        car.ChangeLane(1);
        return;
    case Direction::Up:
        car.Jump();
        return;
    case Direction::Down:
        car.Slide();
        return;
    case Direction::None:
        return;
    }
}

void TriggerableTutorialController::ShowHint(bool show) const
{
    const TutorialUI* hint = tutorialUI.Get();
    engine::Transform* container = hint != nullptr ? hint->transform().parent() : nullptr;
    if (container != nullptr)
    {
        container->gameObject().SetActive(show);
    }
}

void TriggerableTutorialController::OnDisable()
{
    // A marker removed while its action waits must not leave the world frozen.
    if (m_Waiting)
    {
        m_Waiting = false;
        if (TutorialState* state = TutorialState::Existing())
        {
            state->isTutorialActionActive = false;
        }
        engine::Time::SetTimeScale(1.0f);
    }
}
