#pragma once
// A hidden reward earned by touching one object of the hub's scenery: the touch counts when the ray from the
// camera through it meets this object's own hit volume first.
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/dressing/IReward.h"
#include "game/vehicle/InputHandler.h"

class SceneryTouchReward : public InputHandler, public IReward
{
public:
    engine::Ref<engine::Collider> collider; // the hit volume on this object, found when it is created
    engine::Ref<engine::Camera> mainCamera;

    void RedeemReward() override {}

protected:
    void Awake() override;
    bool Hits(const glm::vec3& position) const;
    // Whether the ray through the position meets anything at all.
    bool HitsAnything(const glm::vec3& position) const;
};
