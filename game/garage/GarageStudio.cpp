/*
 * Builds a small object tree, a root with a container and a camera beneath it, and hands back only
 * the container. Cars must be put on the layer passed to Build, or the camera leaves them out.
 */
#include "game/garage/GarageStudio.h"

#include "engine/render/Camera.h"

engine::GameObject& GarageStudio::Build(int layer)
{
    engine::GameObject* studio = engine::GameObject::Create("GarageStudio");
    studio->transform().SetPosition(k_Position);
    engine::GameObject* container = engine::GameObject::Create("Vehicles", &studio->transform());
    engine::GameObject* view = engine::GameObject::Create("Camera", &studio->transform());
    view->transform().SetLocalPosition(k_CameraOffset);
    view->transform().SetLocalEulerAngles(k_CameraAngles);
    auto* camera = view->AddComponent<engine::Camera>();
    // The mask has one bit per layer, so layer 3 gives 8.
    camera->SetCullingMask(1u << layer);
    camera->SetDepth(k_CameraDepth);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(k_Background);
    // The container's origin is about 4.9 units from the camera, well within this depth range.
    camera->SetNearClipPlane(0.1f);
    camera->SetFarClipPlane(20.0f);
    return *container;
}
