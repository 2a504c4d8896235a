#include "game/scenes/MainScene.h"
#include "game/session/SessionSettings.h"

#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/EventSystem.h"
#include "game/ads/AdsGeneralManager.h"
#include "game/flow/GameManager.h"
#include "game/services/OnlineServices.h"
#include "game/track/placeholders/TutorialState.h"
#include "game/track/run/SkyManager.h"
#include "game/track/run/TrackManager.h"
#include "game/track/run/WorldCurver.h"
#include "game/ui/AndroidNavigation.h"
#include "game/ui/UINavigationController.h"
#include "game/vehicle/CameraFollow.h"
#include "game/vehicle/CharacterInputController.h"

namespace
{
const glm::vec3 k_CameraOffset{0.0f, 3.4f, -6.5f};
const glm::vec3 k_CameraAngles{16.0f, 0.0f, 0.0f};
const glm::vec3 k_SunAngles{50.0f, -30.0f, 0.0f};
constexpr float k_CameraFarPlane = 300.0f;
} // namespace

void MainScene::Build(engine::Scene&)
{
    // Obstacles are solid for everything else, but the car's capsule passes them: only its hit box meets
    // them, so a slide under a bar or a jump over a hurdle is decided by the box alone.
    engine::Physics::IgnoreLayerCollision(k_CarLayer, engine::LayerMask::k_Obstacle);
    OnlineServices::Start();
    // Started by the splash; a main scene loaded on its own starts it here (once per process).
    AdsGeneralManager::Instance()->Initialize();

    // The manager comes before the car in the hierarchy: it measures the car, then the car moves.
    TrackManager* track = BuildTrack();
    CharacterInputController* car = BuildCar();
    track->characterController = car;
    if (const std::optional<int> seed = SessionSettings::Instance()->trackSeed)
    {
        track->SetTrackSeed(*seed);
    }
    engine::GameObject* gameCamera = BuildCamera(*car);
    BuildStates(*track, BuildComposition(), *gameCamera);
    // The back key: with nothing else open, the quit prompt.
    engine::GameObject* navigation = engine::GameObject::Create("Navigation");
    navigation->AddComponent<UINavigationController>();
    navigation->AddComponent<AndroidNavigation>();
    // Presses reach the buttons of this scene and of the screens loaded over it.
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    SkyManager::Instance()->SetSkyByZoneType("tutorial");
    // Made with the scene, so no frame of a run pays for making it.
    TutorialState::Instance();
}

TrackManager* MainScene::BuildTrack()
{
    engine::GameObject* sun = engine::GameObject::Create("Directional Light");
    sun->transform().SetEulerAngles(k_SunAngles);
    auto* light = sun->AddComponent<engine::Light>();

    auto* curver = engine::GameObject::Create("WorldCurver")->AddComponent<WorldCurver>();

    auto* track = engine::GameObject::Create("TrackManager")->AddComponent<TrackManager>();
    track->worldCurver = curver;
    track->gameLight = light;
    track->startingTimeOffset = k_StartingTimeOffset;
    return track;
}

engine::GameObject* MainScene::BuildCamera(CharacterInputController& car)
{
    engine::GameObject* object = engine::GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->transform().SetPosition(car.transform().position() + k_CameraOffset);
    object->transform().SetEulerAngles(k_CameraAngles);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetFarClipPlane(k_CameraFarPlane);
    auto* follow = object->AddComponent<CameraFollow>();
    follow->target = &car.transform();
    follow->offset = k_CameraOffset;
    return object;
}
