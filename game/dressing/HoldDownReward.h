#pragma once
// A finger held on one object of the hub's scenery for HOLD_DOWN_TIME seconds. Lifting the finger, or sliding
// it off onto the empty background, cancels the hold; sliding onto another object keeps it.
#include "engine/core/Routine.h"
#include "game/dressing/SceneryTouchReward.h"

class HoldDownReward : public SceneryTouchReward
{
public:
    static constexpr float HOLD_DOWN_TIME = 3.0f;

    bool isTouched() const { return m_IsTouched; }

protected:
    void OnTouchBegan(const glm::vec3& position) override;
    void OnTouchMoved(const glm::vec3& position) override;
    void OnTouchEnded(const glm::vec3& position) override;

private:
    engine::Routine Hold();
    void Cancel();

    bool m_IsTouched = false;
    engine::RoutineHandle m_Countdown;
};
