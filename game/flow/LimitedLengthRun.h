#pragma once
// A run of a given length: in the first frame in which the run's distance has reached it, the lives drop to
// zero; the run state takes that as the final crash, and the run goes to the results with no continue offer.
#include "game/flow/Modifier.h"

class LimitedLengthRun : public Modifier
{
public:
    explicit LimitedLengthRun(float distance) : m_Distance(distance) {}

    float distance() const { return m_Distance; }

    void OnRunTick(GameState& state) override;
    bool OnRunEnd(GameState& state) override;

private:
    float m_Distance;
};
