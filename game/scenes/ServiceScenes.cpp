/*
 * Registers the update prompt's scene, whose builder instantiates the layout of the same name,
 * taken from UpdatePrompt both times.
 */
#include "game/scenes/ServiceScenes.h"

#include "engine/core/SceneManager.h"
#include "game/services/update/UpdatePrompt.h"
#include "game/ui/ScreenAssets.h"

void ServiceScenes::RegisterAll()
{
    engine::SceneManager::RegisterScene(std::string(UpdatePrompt::k_SceneName),
                                        &ServiceScenes::BuildUpdatePrompt);
}

void ServiceScenes::BuildUpdatePrompt(engine::Scene&)
{
    ScreenAssets::Instantiate(std::string(UpdatePrompt::k_SceneName));
}
