#pragma once
// A pointing hand that bobs down and up for ever, from its first frame. It runs in real time, like every
// hint, so it keeps moving on screens shown while the game is frozen.
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

class TutorialHandAnimation : public engine::Component
{
public:
    static constexpr float k_Distance = 20.0f;
    static constexpr float k_HalfTime = 0.2f;

protected:
    void Start() override;

private:
    engine::Sequence m_Loop;
};
