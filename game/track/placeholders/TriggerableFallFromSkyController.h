#pragma once
// An object that waits, hidden, high above its lane and drops onto the road in front of the car when the car
// reaches its trigger. The animation and the renderer may be absent; without an animation it falls silently.
#include "engine/core/GameObject.h"
#include "game/track/placeholders/Triggerable.h"

namespace engine
{
class Animator;
class MeshRenderer;
} // namespace engine

class TriggerableFallFromSkyController : public Triggerable
{
public:
    static constexpr const char* k_FallSound = "Fall";
    static constexpr float k_FallVolume = 1.0f;
    // The animation's state played during the fall.
    static constexpr const char* k_FallState = "Fall";

    engine::Ref<engine::Animator> animation;
    engine::Ref<engine::GameObject> obstacle; // the falling part
    engine::Ref<engine::MeshRenderer> meshRenderer;
    float height = 5.0f;
    float fallTime = 0.2f;

    void OnTrigger() override;

protected:
    void Awake() override;
};
