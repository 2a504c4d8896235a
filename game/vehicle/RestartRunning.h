#pragma once
// On the hit animation state: when the state is left and the run is not lost, the track starts again and the
// car is invincible for a moment.
#include "engine/anim/StateMachineBehaviour.h"

class RestartRunning : public engine::StateMachineBehaviour
{
public:
    static constexpr float k_RecoveryInvincibility = 2.0f;

    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info) override;
};
