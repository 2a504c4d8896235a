/*
 * Instantiates the splash layout by its scene name, flags its controller to navigate on start, and
 * adds the object that handles presses.
 */
#include "game/scenes/SplashScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/Scenes.h"
#include "game/flow/SplashscreenController.h"
#include "game/ui/ScreenAssets.h"
#include "game/util/ExtensionMethods.h"

void SplashScene::Build(engine::Scene&)
{
    engine::GameObject* splash = ScreenAssets::Instantiate(ExtensionMethods::GetName(Scenes::SplashScreen));
    // A layout that failed to instantiate and one without the controller both skip the flag; the
    // event system is still created.
    if (auto* controller = splash != nullptr ? splash->GetComponent<SplashscreenController>() : nullptr)
    {
        controller->navigateOnStart = true;
    }
    // Presses reach the age gate and the terms panel.
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
}
