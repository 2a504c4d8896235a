#pragma once
// On the slide animation state: while it plays, a new slide keeps the variant of the one before.
#include "engine/anim/StateMachineBehaviour.h"

class SlideBehaviour : public engine::StateMachineBehaviour
{
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info) override;

private:
    static void SetLock(engine::Animator& animator, bool locked);
};
