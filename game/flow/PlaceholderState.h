#pragma once
// A named state that counts its calls and does nothing else, for driving the state machine without a
// state's behaviour (its tests do).
#include "game/flow/AState.h"

#include <string>

class PlaceholderState : public AState
{
public:
    explicit PlaceholderState(std::string stateName) : m_StateName(std::move(stateName)) {}

    void Enter(AState* from) override;
    void Exit(AState* to) override;
    void Tick() override;
    std::string GetName() override { return m_StateName; }

    int enterCount() const { return m_EnterCount; }
    int tickCount() const { return m_TickCount; }

private:
    std::string m_StateName;
    int m_EnterCount = 0;
    int m_TickCount = 0;
};
