// The hub's scenery of the main scene: a small grass stage below the world with its own camera, the stands
// of the driver in use (in its car) and of the second driver, the tap and hold targets of the hidden skin
// rewards, the two swipe-code rewards and the swipe detector whose code opens the hidden test room.
#include "game/scenes/MainScene.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Texture.h"
#include "game/dressing/CompositionController.h"
#include "game/vehicle/FerroKonami.h"

#include <string>

namespace
{
using FerroSDK::Swipe;

// Far below the road, so neither the run's camera nor its physics ever meet it.
const glm::vec3 k_StagePosition{0.0f, -500.0f, 0.0f};
// The camera frames both drivers in the band between the hub's title and its controls.
const glm::vec3 k_CameraOffset{0.0f, 3.1f, -10.5f};
// From 3.1 up and 10.5 in front, a downward tilt of 12 degrees lowers the view's centre line by
// about 2.2 over that distance. It passes the stage's middle at a height of about 0.9, which is
// body height for the drivers. Change the offset and the tilt together.
const glm::vec3 k_CameraAngles{12.0f, 0.0f, 0.0f};
constexpr float k_CameraFieldOfView = 45.0f;
// The stands are positions on the stage. A yaw of 180 would face straight back towards the camera,
// so 155 and 200 turn the two drivers 25 and 20 degrees off it, to opposite sides.
const glm::vec3 k_KartStand{-0.45f, 0.0f, 0.2f};
const glm::vec3 k_KartAngles{0.0f, 155.0f, 0.0f};
const glm::vec3 k_CompanionStand{1.25f, 0.0f, -0.4f};
const glm::vec3 k_CompanionAngles{0.0f, 200.0f, 0.0f};
const glm::vec3 k_GiftStand{-2.1f, 0.0f, 0.8f};
const glm::vec4 k_FogColor{0.78f, 0.9f, 1.0f, 1.0f};

// Left, Right, Left, Right both opens this code and ends the test room's code, so compare all
// three lists before changing one.
const std::vector<Swipe> k_IceCode{Swipe::Left, Swipe::Right, Swipe::Left, Swipe::Right, Swipe::Up};
const std::vector<Swipe> k_RedCode{Swipe::Down, Swipe::Down, Swipe::Up, Swipe::Up, Swipe::Right};
const std::vector<Swipe> k_TestRoomCode{Swipe::Up,   Swipe::Up,    Swipe::Down, Swipe::Down,
                                        Swipe::Left, Swipe::Right, Swipe::Left, Swipe::Right};

// Adds a mesh and a material but no collider, so scenery made here cannot be hit by a gesture.
// What should react to touch needs a Target as well.
engine::GameObject* Part(const std::string& name, engine::Transform& parent, engine::PrimitiveType shape,
                         const glm::vec3& position, const glm::vec3& scale, const glm::vec4& color)
{
    engine::GameObject* part = engine::GameObject::Create(name, &parent);
    part->transform().SetLocalPosition(position);
    part->transform().SetLocalScale(scale);
    auto* renderer = part->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(engine::PrimitiveMesh::Get(shape));
    renderer->SetSharedMaterial(engine::Material::Create(color, name));
    return part;
}

// A box the hidden gestures are tested against, named after what it covers.
engine::GameObject* Target(const std::string& name, engine::Transform& parent, const glm::vec3& center,
                           const glm::vec3& size)
{
    // The object stays at its parent's origin and only the box is shifted by its centre. The
    // caller can therefore still move the object, as the gift does, and the box keeps its height
    // above the new spot.
    engine::GameObject* target = engine::GameObject::Create(name, &parent);
    auto* box = target->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetCenter(center);
    box->SetSize(size);
    return target;
}

void BuildStage(engine::Transform& stage)
{
    using engine::PrimitiveType;
    Part("Grass", stage, PrimitiveType::Cylinder, {0.0f, -0.1f, 10.0f}, {60.0f, 0.2f, 60.0f},
         {0.55f, 0.85f, 0.4f, 1.0f});
    Part("Road", stage, PrimitiveType::Box, {0.0f, 0.0f, 10.0f}, {3.6f, 0.04f, 26.0f},
         {0.45f, 0.47f, 0.55f, 1.0f});
    for (const float side : {-1.0f, 1.0f})
    {
        Part("Stripe", stage, PrimitiveType::Box, {side * 1.9f, 0.01f, 10.0f}, {0.2f, 0.05f, 26.0f},
             {1.0f, 1.0f, 1.0f, 1.0f});
    }
    // Each entry is the tree's foot; trunk and leaves share it and differ in height only. All four
    // stand outside the road's edge and well behind the drivers, whose stands are near z 0.
    for (const glm::vec3& at : {glm::vec3(-2.9f, 0.0f, 7.0f), glm::vec3(3.0f, 0.0f, 9.0f),
                                glm::vec3(-4.8f, 0.0f, 15.0f), glm::vec3(5.2f, 0.0f, 17.0f)})
    {
        Part("Trunk", stage, PrimitiveType::Cylinder, at + glm::vec3(0.0f, 0.5f, 0.0f), {0.35f, 0.5f, 0.35f},
             {0.55f, 0.35f, 0.2f, 1.0f});
        Part("Leaves", stage, PrimitiveType::Cone, at + glm::vec3(0.0f, 1.7f, 0.0f), {1.6f, 1.8f, 1.6f},
             {0.2f, 0.65f, 0.35f, 1.0f});
    }
}

engine::Sprite UnlockPicture()
{
    engine::Sprite picture;
    picture.texture = engine::Texture::LoadPng(engine::Application::streamingAssetsPath() + "/ui/star.png");
    return picture;
}

// Works for a reward type that has these three fields. The reward goes on the object that carries
// the box, so the target must come from Target. It gets the hub's camera because its box lies on
// the stage, out of the run camera's view.
template <class Reward>
Reward* TouchReward(engine::GameObject& target, const char* skin, engine::Camera& camera)
{
    auto* reward = target.AddComponent<Reward>();
    reward->skinName = skin;
    reward->popupUnlockSprite = UnlockPicture();
    reward->mainCamera = &camera;
    return reward;
}

SwipeSequenceReward* SwipeReward(engine::GameObject& scenery, const char* skin,
                                 const std::vector<Swipe>& code)
{
    engine::GameObject* holder =
        engine::GameObject::Create(std::string(skin) + "SwipeReward", &scenery.transform());
    // The holder is off while the reward is added and filled, and goes on only when code, skin and
    // picture are set, so nothing that runs on activation finds an empty code.
    holder->SetActive(false);
    auto* reward = holder->AddComponent<SwipeSequenceReward>();
    reward->sequence.secretCode = code;
    reward->skinName = skin;
    reward->popupUnlockSprite = UnlockPicture();
    holder->SetActive(true);
    return reward;
}
} // namespace

// Builds the camera as an object of its own, not as a child of the scenery, so that either can be
// switched without the other. The rest hangs under the scenery and moves with it.
MainScene::HubScenery MainScene::BuildComposition()
{
    engine::GameObject* cameraObject = engine::GameObject::Create("CompositionCamera");
    cameraObject->transform().SetPosition(k_StagePosition + k_CameraOffset);
    cameraObject->transform().SetEulerAngles(k_CameraAngles);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetFieldOfView(k_CameraFieldOfView);

    engine::GameObject* scenery = engine::GameObject::Create("Composition");
    scenery->transform().SetPosition(k_StagePosition);
    BuildStage(scenery->transform());
    auto* composition = scenery->AddComponent<CompositionController>();
    composition->compositionCamera = camera;
    composition->fogColor = k_FogColor;
    // The stands and the gift lie less than 12 from the camera, so they stay in front of the fog's
    // start, while the nearest tree, over 17 away, is already inside it.
    composition->fogStart = 12.0f;
    composition->fogEnd = 60.0f;

    engine::GameObject* kart = engine::GameObject::Create("KartPosition", &scenery->transform());
    kart->transform().SetLocalPosition(k_KartStand);
    kart->transform().SetEulerAngles(k_KartAngles);
    composition->kartPosition = kart;
    engine::GameObject* companion = engine::GameObject::Create("TikoPosition", &scenery->transform());
    companion->transform().SetLocalPosition(k_CompanionStand);
    companion->transform().SetEulerAngles(k_CompanionAngles);
    composition->tikoPosition = companion;

    // The boxes hang under the stands and turn with them, so the kart's long side of 2.4 follows
    // its yaw of 155 degrees.
    composition->goldSkinReward = TouchReward<GoldSkinReward>(
        *Target("KartTapTarget", kart->transform(), {0.0f, 0.7f, 0.0f}, {1.8f, 1.6f, 2.4f}), "Gold", *camera);
    composition->hologramSkinReward = TouchReward<HologramSkinReward>(
        *Target("TikoHoldTarget", companion->transform(), {0.0f, 0.8f, 0.0f}, {1.0f, 1.8f, 1.0f}), "Hologram",
        *camera);
    engine::GameObject* gift =
        Target("GiftHoldTarget", scenery->transform(), {0.0f, 0.3f, 0.0f}, {0.7f, 0.7f, 0.7f});
    // Moves the target itself, so its box, the visible gift and the reward added below all move
    // together.
    gift->transform().SetLocalPosition(k_GiftStand);
    Part("Gift", gift->transform(), engine::PrimitiveType::Box, {0.0f, 0.3f, 0.0f}, {0.6f, 0.6f, 0.6f},
         {0.93f, 0.25f, 0.35f, 1.0f});
    // Slightly larger than the gift, 0.62 against 0.6, and raised by 0.01, so its sides and top
    // stand out by 0.01 or more instead of sharing a plane with the gift's faces.
    Part("Ribbon", gift->transform(), engine::PrimitiveType::Box, {0.0f, 0.31f, 0.0f}, {0.62f, 0.62f, 0.14f},
         {1.0f, 0.85f, 0.25f, 1.0f});
    composition->santaHatReward = TouchReward<SantaHatReward>(*gift, "SantaHat", *camera);
    composition->iceSkinReward = SwipeReward(*scenery, "Ice", k_IceCode);
    composition->redSkinReward = SwipeReward(*scenery, "Red", k_RedCode);

    engine::GameObject* detector = engine::GameObject::Create("SwipeDetector", &scenery->transform());
    // Off until its code is set, as with the swipe rewards. What happens on a match is attached
    // later, in BuildStates.
    detector->SetActive(false);
    auto* konami = detector->AddComponent<FerroSDK::FerroKonami>();
    konami->sequence.secretCode = k_TestRoomCode;
    detector->SetActive(true);
    return HubScenery{composition, cameraObject, konami};
}
