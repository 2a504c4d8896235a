#include "game/vehicle/CharacterInputController.h"

#include "engine/physics/CharacterController.h"
#include "game/track/SegmentController.h"

CharacterInputController::CharacterInputController() = default;

CharacterInputController::CharacterInputController(const CharacterInputController& other) = default;

float CharacterInputController::LaneX(int lane)
{
    return SegmentController::laneTileWidth * static_cast<float>(lane - SegmentController::numberOfLanes / 2);
}

void CharacterInputController::Awake() { m_Controller = GetComponent<engine::CharacterController>(); }

void CharacterInputController::Update() {}

void CharacterInputController::Init() { m_CurrentLife = maxLife; }
void CharacterInputController::ApplyVehicleStats() {}
void CharacterInputController::Begin() { m_CurrentLane = SegmentController::numberOfLanes / 2; }
void CharacterInputController::StartRunning() {}
void CharacterInputController::End() { CleanConsumable(); }
void CharacterInputController::CleanConsumable() { m_ActiveConsumables.clear(); }
void CharacterInputController::StopMoving() {}
void CharacterInputController::Jump() {}
void CharacterInputController::StopJumping() {}
void CharacterInputController::Slide() {}
void CharacterInputController::StopSliding() {}
void CharacterInputController::ChangeLane(int) {}
void CharacterInputController::ForceChangeLane(int lane)
{
    m_CurrentLane = lane;
    m_HorizontalPosition = glm::vec3(LaneX(lane), 0.0f, 0.0f);
}
bool CharacterInputController::IsValidLane(int) { return true; }
void CharacterInputController::UseCollectable(Collectable&) {}
void CharacterInputController::UseInventory() {}
bool CharacterInputController::IsGrounded() { return m_lockIsGround; }
