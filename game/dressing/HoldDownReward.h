#pragma once
// A finger held on one object of the hub's scenery for HOLD_DOWN_TIME seconds. Lifting the finger, or sliding
// it off onto the empty background, cancels the hold; sliding onto another object keeps it.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/dressing/IReward.h"
#include "game/vehicle/InputHandler.h"

class HoldDownReward : public InputHandler, public IReward
{
public:
    static constexpr float HOLD_DOWN_TIME = 3.0f;

    engine::Ref<engine::Collider> collider; // the hit volume on this object, found when it is created
    engine::Ref<engine::Camera> mainCamera;

    bool isTouched() const { return m_IsTouched; }
    void RedeemReward() override {}

protected:
    void Awake() override;
    void OnTouchBegan(const glm::vec3& position) override;
    void OnTouchMoved(const glm::vec3& position) override;
    void OnTouchEnded(const glm::vec3& position) override;

private:
    engine::Routine Hold();
    void Cancel();

    bool m_IsTouched = false;
    engine::RoutineHandle m_Countdown;
};
