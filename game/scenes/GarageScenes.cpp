/*
 * Registers the garage scene with a builder that instantiates its layout and then links the
 * vehicle studio to it.
 */
#include "game/scenes/GarageScenes.h"

#include "engine/core/SceneManager.h"
#include "game/flow/Scenes.h"
#include "game/garage/Garage.h"
#include "game/garage/GarageStudio.h"
#include "game/ui/ScreenAssets.h"
#include "game/util/ExtensionMethods.h"

void GarageScenes::RegisterAll()
{
    engine::SceneManager::RegisterScene(
        ExtensionMethods::GetName(Scenes::Garage),
        [](engine::Scene&)
        {
            engine::GameObject* screen = ScreenAssets::Instantiate(ExtensionMethods::GetName(Scenes::Garage));
            Garage* garage = screen != nullptr ? screen->GetComponent<Garage>() : nullptr;
            // The studio is built only when the layout supplied a Garage to hold it, so a failed
            // layout leaves no stray studio.
            if (garage != nullptr)
            {
                garage->vehiclesContainer = &GarageStudio::Build(Garage::UILayerIndex);
            }
        });
}
