// The player's car of the main scene: the vehicle controller on a capsule, the hit box on a child at road
// level (the driver and its car model are built under it at run start), the magnet and multiplier zones, the
// effects, and the drop shadow.
#include "game/scenes/MainScene.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "game/track/run/MagnetSystem.h"
#include "game/track/run/MultiplierSystem.h"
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
// How one of the car's effects looks. Shown effects (the knock-out, the power-ups) run while their object is
// active; the others stay in the scene and give one burst each time they are played.
struct EffectLook
{
    glm::vec4 color{1.0f};
    float size = 0.2f;
    engine::ParticleRange speed{1.0f, 2.0f};
    engine::ParticleRange lifetime{0.5f, 0.8f};
    float rate = 0.0f; // particles per second while it runs
    int burst = 0;     // particles at the start of each cycle
    float angle = 180.0f;
    float radius = 0.0f;
    float gravity = 0.0f;
    bool shown = false; // false: a one-shot burst on Play
};

const glm::vec4 k_StarColor{1.0f, 0.92f, 0.2f, 1.0f};
// Small, quick and warm, so a bump reads as sparks against every zone's road and sky.
const EffectLook k_CollisionLook{.color = {1.0f, 0.5f, 0.1f, 1.0f},
                                 .size = 0.35f,
                                 .speed = {5.0f, 8.0f},
                                 .lifetime = {0.4f, 0.6f},
                                 .burst = 18,
                                 .radius = 0.2f,
                                 .gravity = 0.6f};
// A puff rising over the driver.
const EffectLook k_KnockOutLook{.color = {0.4f, 0.6f, 1.0f, 1.0f},
                                .size = 0.45f,
                                .speed = {1.5f, 2.5f},
                                .lifetime = {0.6f, 1.0f},
                                .rate = 14.0f,
                                .burst = 12,
                                .angle = 35.0f,
                                .radius = 0.3f,
                                .shown = true};
const EffectLook k_InvincibleLook{.color = k_StarColor,
                                  .size = 0.22f,
                                  .speed = {0.8f, 1.6f},
                                  .lifetime = {0.6f, 0.9f},
                                  .rate = 16.0f,
                                  .radius = 0.7f,
                                  .shown = true};
const EffectLook k_MagnetLook{.color = {0.9f, 0.2f, 0.25f, 1.0f},
                              .lifetime = {0.5f, 0.7f},
                              .rate = 12.0f,
                              .radius = 0.6f,
                              .shown = true};
const EffectLook k_PickUpLook{.color = k_StarColor,
                              .speed = {2.0f, 4.0f},
                              .lifetime = {0.3f, 0.5f},
                              .burst = 10,
                              .angle = 50.0f,
                              .radius = 0.1f};
// A one-shot effect's cycle: longer than its particles live, so one Play gives one burst.
constexpr float k_BurstCycle = 0.6f;

engine::GameObject* Hidden(const std::string& name, engine::Transform& parent)
{
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    object->SetActive(false);
    return object;
}

engine::ParticleSystem* Effect(const std::string& name, engine::Transform& parent, const EffectLook& look)
{
    engine::GameObject* object =
        look.shown ? Hidden(name, parent) : engine::GameObject::Create(name, &parent);
    // The hit box stands on the road; the effects come from the car's middle.
    object->transform().SetLocalPosition(
        glm::vec3(0.0f, CharacterInputController::k_StartingPosition.y, 0.0f));
    auto* effect = object->AddComponent<engine::ParticleSystem>();
    effect->main.startColor = look.color;
    effect->main.startSize = {look.size, look.size};
    effect->main.startSpeed = look.speed;
    effect->main.startLifetime = look.lifetime;
    effect->main.gravityModifier = look.gravity;
    effect->emission.rateOverTime = look.rate;
    if (look.burst > 0)
    {
        effect->emission.bursts = {engine::ParticleBurst{0.0f, look.burst}};
    }
    effect->shape.angle = look.angle;
    effect->shape.radius = look.radius;
    effect->overLifetime.sizeTo = 0.2f;
    effect->overLifetime.colorTo = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    if (!look.shown)
    {
        effect->main.loop = false;
        effect->main.duration = k_BurstCycle;
        effect->main.playOnAwake = false;
        effect->Stop(false, true);
    }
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
    hitBox->transform().SetLocalPosition(
        glm::vec3(0.0f, -CharacterInputController::k_StartingPosition.y, 0.0f));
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
    collider->koParticle = Effect("KnockOut", around, k_KnockOutLook);
    collider->collisionParticle = Effect("Collision", around, k_CollisionLook);
    collider->invicibleParticle = Effect("Invincible", around, k_InvincibleLook);
    collider->magnetParticle = Effect("MagnetEffect", around, k_MagnetLook);
    collider->collisionCollectable = Effect("PickUp", around, k_PickUpLook);

    car->blobShadow = BuildShadow();
    return car;
}
