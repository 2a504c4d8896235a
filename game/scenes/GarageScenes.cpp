#include "game/scenes/GarageScenes.h"

#include "engine/core/SceneManager.h"
#include "game/flow/Scenes.h"
#include "game/ui/ScreenAssets.h"
#include "game/util/ExtensionMethods.h"

void GarageScenes::RegisterAll()
{
    engine::SceneManager::RegisterScene(
        ExtensionMethods::GetName(Scenes::Garage),
        [](engine::Scene&) { ScreenAssets::Instantiate(ExtensionMethods::GetName(Scenes::Garage)); });
}
