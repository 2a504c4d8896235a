/*
 * Registers two scenes by name, each with a builder that instantiates the layout of the same name.
 * The names come from the screens' own classes, so registration and layout cannot drift apart.
 * RegisterAll has to run before either scene is loaded.
 */
#include "game/scenes/MenuScreenScenes.h"

#include "engine/core/SceneManager.h"
#include "game/ui/KonamiRoomController.h"
#include "game/ui/ScreenAssets.h"
#include "game/ui/SettingPopup.h"

void MenuScreenScenes::RegisterAll()
{
    engine::SceneManager::RegisterScene(std::string(SettingPopup::settingsScene),
                                        &MenuScreenScenes::BuildSettings);
    engine::SceneManager::RegisterScene(std::string(KonamiRoomController::sceneName),
                                        &MenuScreenScenes::BuildTestRoom);
}

void MenuScreenScenes::BuildSettings(engine::Scene&)
{
    ScreenAssets::Instantiate(std::string(SettingPopup::settingsScene));
}

void MenuScreenScenes::BuildTestRoom(engine::Scene&)
{
    ScreenAssets::Instantiate(std::string(KonamiRoomController::sceneName));
}
