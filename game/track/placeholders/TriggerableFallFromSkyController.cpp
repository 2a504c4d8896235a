/*
 * Awake lifts the falling part to its waiting height and hides the renderer; OnTrigger shows it
 * again and brings the part down to local height 0.
 */
#include "game/track/placeholders/TriggerableFallFromSkyController.h"

#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TransformTweens.h"
#include "game/audio/SoundManager.h"

void TriggerableFallFromSkyController::Awake()
{
    if (engine::GameObject* part = obstacle.Get())
    {
        glm::vec3 position = part->transform().localPosition();
        // Only y changes, so the part lands at the x and z it was modelled with.
        position.y = height;
        part->transform().SetLocalPosition(position);
    }
    if (engine::MeshRenderer* renderer = meshRenderer.Get())
    {
        renderer->SetEnabled(false);
    }
}

void TriggerableFallFromSkyController::OnTrigger()
{
    Triggerable::OnTrigger();
    if (engine::MeshRenderer* renderer = meshRenderer.Get())
    {
        renderer->SetEnabled(true);
    }
    if (engine::Animator* animator = animation.Get())
    {
        animator->Play(k_FallState);
        // Tied to the animator, so the sound is skipped when there is none.
        SoundManager::Instance()->PlayGameSound(k_FallSound, k_FallVolume);
    }
    if (engine::GameObject* part = obstacle.Get())
    {
        // Linear easing keeps the speed constant: 5 units in 0.2 seconds is 25 units per second.
        engine::TransformTweens::MoveLocalY(part->transform(), 0.0f, fallTime).SetEase(engine::Ease::Linear);
    }
}
