/*
 * Holds the controller's lockRandomSlide true from entering the state until leaving it.
 */
#include "game/vehicle/SlideBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/vehicle/CharacterInputController.h"

void SlideBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&)
{
    SetLock(animator, true);
}

void SlideBehaviour::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&)
{
    SetLock(animator, false);
}

void SlideBehaviour::SetLock(engine::Animator& animator, bool locked)
{
    // The controller is looked up from the animator through its parents; if there is none, nothing
    // is locked.
    if (auto* controller = animator.GetComponentInParent<CharacterInputController>())
    {
        controller->lockRandomSlide = locked;
    }
}
