// The player's car of the main scene: the vehicle controller on a capsule, the hit box on a child at road level
// (the driver and its car model are built under it at run start), the magnet and multiplier zones, the
// effects, and the drop shadow.
#include "game/scenes/MainScene.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "game/track/MagnetSystem.h"
#include "game/track/MultiplierSystem.h"
#include "game/vehicle/CharacterCollider.h"
#include "game/vehicle/CharacterInputController.h"

#include <string>

namespace
{
// The capsule's bottom touches the road while the car stands at its floor height.
constexpr float k_CapsuleHeight = 1.6f;
constexpr float k_CapsuleRadius = 0.5f;
// Short enough that its front clears a platform's face while the car is still on the ramp that leads up.
const glm::vec3 k_HitBoxSize{1.1f, 1.6f, 0.9f};
const glm::vec3 k_ShadowSize{1.3f, 0.02f, 1.7f};
const glm::vec4 k_ShadowColor{0.0f, 0.0f, 0.0f, 0.35f};
const glm::vec4 k_StarColor{1.0f, 0.92f, 0.2f, 1.0f};
const glm::vec4 k_MagnetColor{0.9f, 0.2f, 0.25f, 1.0f};
const glm::vec4 k_SparkColor{1.0f, 1.0f, 1.0f, 1.0f};

engine::GameObject* Hidden(const std::string& name, engine::Transform& parent)
{
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    object->SetActive(false);
    return object;
}

engine::ParticleSystem* Effect(const std::string& name, engine::Transform& parent, const glm::vec4& color)
{
    auto* effect = Hidden(name, parent)->AddComponent<engine::ParticleSystem>();
    effect->main.startColor = color;
    effect->ReserveParticles();
    return effect;
}

engine::GameObject* BuildShadow()
{
    engine::GameObject* shadow = engine::GameObject::Create("BlobShadow");
    shadow->transform().SetLocalScale(k_ShadowSize);
    auto* renderer = shadow->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(engine::PrimitiveMesh::Get(engine::PrimitiveType::Cylinder));
    std::shared_ptr<engine::Material> material = engine::Material::Create(k_ShadowColor, "BlobShadow");
    material->SetBlendMode(engine::BlendMode::Transparent);
    material->SetLit(false);
    renderer->SetSharedMaterial(std::move(material));
    return shadow;
}
} // namespace

CharacterInputController* MainScene::BuildCar()
{
    engine::GameObject* root = engine::GameObject::Create("Car");
    root->SetLayer(k_CarLayer);
    root->transform().SetPosition(CharacterInputController::k_StartingPosition);
    auto* capsule = root->AddComponent<engine::CharacterController>();
    capsule->SetHeight(k_CapsuleHeight);
    capsule->SetRadius(k_CapsuleRadius);
    auto* car = root->AddComponent<CharacterInputController>();
    car->minSpeed = k_CarMinSpeed;
    car->maxSpeed = k_CarMaxSpeed;
    car->accelleration = k_CarAccelleration;
    car->slideLength = k_SlideLength;
    car->jumpHeight = k_JumpHeight;
    car->jumpTime = k_JumpTime;
    car->gravity = k_Gravity;
    car->maxLife = 1;

    // At road level, so the driver and the car model built under it stand on the road.
    engine::GameObject* hitBox = engine::GameObject::Create("CharacterCollider", &root->transform());
    hitBox->transform().SetLocalPosition(glm::vec3(0.0f, -CharacterInputController::k_StartingPosition.y, 0.0f));
    auto* box = hitBox->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetCenter(glm::vec3(0.0f, CharacterInputController::k_StartingPosition.y, 0.0f));
    box->SetSize(k_HitBoxSize);
    auto* collider = hitBox->AddComponent<CharacterCollider>();
    collider->controller = car;
    car->characterCollider = collider;

    engine::Transform& around = hitBox->transform();
    collider->magnetSystem = MagnetSystem::AddTo(*Hidden("Magnet", around));
    engine::GameObject* multiplier = Hidden("Multiplier", around);
    MultiplierSystem::AddTo(*multiplier);
    collider->multiplierSystem = multiplier;
    collider->koParticle = Effect("KnockOut", around, k_SparkColor);
    collider->collisionParticle = Effect("Collision", around, k_SparkColor);
    collider->invicibleParticle = Effect("Invincible", around, k_StarColor);
    collider->magnetParticle = Effect("MagnetEffect", around, k_MagnetColor);
    collider->collisionCollectable = Effect("PickUp", around, k_StarColor);

    car->blobShadow = BuildShadow();
    return car;
}
