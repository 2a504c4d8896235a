#pragma once
// Five quick taps on one object of the hub's scenery: each tap must come within MAX_TIME_BETWEEN_TAPS of
// the previous one, or the count starts over. Moves and lifts are ignored.
#include "engine/core/Routine.h"
#include "game/dressing/SceneryTouchReward.h"

class ConsecutiveTapsReward : public SceneryTouchReward
{
public:
    static constexpr int TOTAL_TAP_COUNT = 5;
    static constexpr float MAX_TIME_BETWEEN_TAPS = 0.4f;

    int tapCount() const { return m_TapCount; }

protected:
    void OnTouchBegan(const glm::vec3& position) override;
    void OnTouchMoved(const glm::vec3&) override {}
    void OnTouchEnded(const glm::vec3&) override {}

private:
    engine::Routine ResetCount();

    int m_TapCount = 0;
    engine::RoutineHandle m_Countdown;
};
