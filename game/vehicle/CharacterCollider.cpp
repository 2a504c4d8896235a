#include "game/vehicle/CharacterCollider.h"

#include "engine/physics/BoxCollider.h"

void CharacterCollider::Start() { m_Collider = GetComponent<engine::BoxCollider>(); }
void CharacterCollider::OnDisable() {}
void CharacterCollider::Init() { m_Invincible = false; }
void CharacterCollider::Slide(bool) {}
bool CharacterCollider::IsWalkableNear(const glm::vec3&, float) { return false; }
void CharacterCollider::SetInvincible(float) {}
void CharacterCollider::DisableInvincibility() {}
void CharacterCollider::Boost(float) {}
void CharacterCollider::Boost(float, float) {}
void CharacterCollider::PopulateStopData() {}
void CharacterCollider::OnTriggerEnter(engine::Collider&) {}
