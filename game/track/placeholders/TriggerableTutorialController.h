#pragma once
// The markers of the in-run tutorial. Start blocks the player's own steering, End gives it back, and an
// Action marker freezes the world, shows the swipe hint and waits for exactly the move it asks for (the swipe
// or its arrow key), performs it and lets the world go on the next frame. TutorialState keeps where the
// tutorial stands.
#include "engine/core/Routine.h"
#include "game/track/catalogue/Direction.h"
#include "game/track/placeholders/Triggerable.h"

#include <cstdint>

class TutorialUI;

class TriggerableTutorialController : public Triggerable
{
public:
    enum class TutorialTriggerType : int32_t
    {
        Start = 0,
        Action = 1,
        End = 2,
    };

    engine::Ref<TutorialUI> tutorialUI;
    Direction direction = Direction::None;
    TutorialTriggerType tutorialTriggerType = TutorialTriggerType::Start;

    // Called by the placeholder right after making the marker: turns the hint to the move and hides it.
    void Init(TutorialTriggerType type, Direction move);
    void OnTrigger() override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    engine::Routine ActionCheck();
    bool AskedMoveThisFrame() const;
    void PerformMove(CharacterInputController& car) const;
    void ShowHint(bool show) const;

    bool m_Waiting = false;
};
