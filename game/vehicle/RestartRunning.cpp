/*
 * Resumes the track as the hit state ends, then grants the collider its recovery time.
 */
#include "game/vehicle/RestartRunning.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/track/run/TrackManager.h"
#include "game/vehicle/CharacterCollider.h"

void RestartRunning::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&)
{
    static const int deadHash = engine::Animator::StringToHash("Dead");
    // The final crash sets "Dead", and leaving the state must not set a lost run moving again.
    if (animator.GetBool(deadHash))
    {
        return;
    }
    TrackManager* track = TrackManager::instance();
    if (track == nullptr)
    {
        engine::Log::Error("RestartRunning: no track manager to restart");
        return;
    }
    track->StartMove();
    // Without a collider above the animator the track still restarts, just with no invincibility.
    if (auto* collider = animator.GetComponentInParent<CharacterCollider>())
    {
        collider->SetInvincible(k_RecoveryInvincibility);
    }
}
