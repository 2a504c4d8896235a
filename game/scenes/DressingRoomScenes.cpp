/*
 * Builds the dressing room from three parts: a stand for the driver, a camera aimed at it and the
 * screen layout. The stand and camera share one base position far below the origin, so moving
 * k_StandPosition moves both together. The layout comes last because its DressingRoom component is
 * then given the finished stand as its character container.
 */
#include "game/scenes/DressingRoomScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "game/dressing/DressingRoom.h"
#include "game/flow/Scenes.h"
#include "game/ui/ScreenAssets.h"
#include "game/util/ExtensionMethods.h"

namespace
{
// Below the hub's stage, so no other camera sees the driver.
const glm::vec3 k_StandPosition{0.0f, -1000.0f, 0.0f};
// The driver stands in the upper half of the screen, above the list and its buttons.
const glm::vec3 k_CameraOffset{0.0f, -0.1f, -4.8f};
const glm::vec3 k_CameraAngles{-7.0f, 0.0f, 0.0f};
// Half a turn about the vertical axis, because the camera stands on the negative z side of the
// stand.
const glm::vec3 k_DriverAngles{0.0f, 180.0f, 0.0f};
const glm::vec4 k_Background{0.74f, 0.9f, 1.0f, 1.0f};
constexpr float k_FieldOfView = 40.0f;
// Over the run's camera, which still draws underneath.
constexpr float k_CameraDepth = 10.0f;
} // namespace

void DressingRoomScenes::RegisterAll()
{
    engine::SceneManager::RegisterScene(ExtensionMethods::GetName(Scenes::DressingRoom), &Build);
}

void DressingRoomScenes::Build(engine::Scene&)
{
    engine::GameObject* stand = engine::GameObject::Create("CharacterContainer");
    stand->transform().SetPosition(k_StandPosition);
    stand->transform().SetEulerAngles(k_DriverAngles);

    engine::GameObject* view = engine::GameObject::Create("DressingRoomCamera");
    // The sum puts the camera at (0, -1000.1, -4.8), slightly below the stand's own height.
    view->transform().SetPosition(k_StandPosition + k_CameraOffset);
    view->transform().SetEulerAngles(k_CameraAngles);
    auto* camera = view->AddComponent<engine::Camera>();
    camera->SetFieldOfView(k_FieldOfView);
    camera->SetDepth(k_CameraDepth);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(k_Background);
    // The mask has a single bit set, so this camera draws only objects on the UI layer; a driver
    // left on another layer would not appear.
    camera->SetCullingMask(1u << engine::LayerMask::k_UI);

    engine::GameObject* layout = ScreenAssets::Instantiate(ExtensionMethods::GetName(Scenes::DressingRoom));
    // A layout that is missing or has no DressingRoom is tolerated: the stand and camera remain,
    // but nothing is linked to them.
    if (auto* room = layout != nullptr ? layout->GetComponent<DressingRoom>() : nullptr)
    {
        room->characterContainer = stand;
    }
}
