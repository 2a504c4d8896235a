/*
 * Gives the engine a name and a builder for the game's scenes in one call. Four scenes are
 * registered here directly, while the other groups register their own through their RegisterAll
 * methods. Nothing is built at this point; a new group needs its call added to this list.
 */
#include "game/scenes/GameScenes.h"

#include "game/flow/Scenes.h"
#include "game/gallery/GalleryScene.h"
#include "game/scenes/DressingRoomScenes.h"
#include "game/scenes/GarageScenes.h"
#include "game/scenes/LeaderboardScenes.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/MenuScreenScenes.h"
#include "game/scenes/PopupScenes.h"
#include "game/scenes/ServiceScenes.h"
#include "game/scenes/ShopScenes.h"
#include "game/scenes/ShowcaseScene.h"
#include "game/scenes/SplashScene.h"
#include "game/util/ExtensionMethods.h"

#include "engine/core/SceneManager.h"

void GameScenes::RegisterAll()
{
    engine::SceneManager::RegisterScene(ExtensionMethods::GetName(Scenes::SplashScreen), &SplashScene::Build);
    engine::SceneManager::RegisterScene(ExtensionMethods::GetName(Scenes::Main), &MainScene::Build);
    // The showcase and the gallery carry their names as their own constants, not as entries of
    // Scenes.
    engine::SceneManager::RegisterScene(ShowcaseScene::k_Name, &ShowcaseScene::Build);
    engine::SceneManager::RegisterScene(GalleryScene::k_Name, &GalleryScene::Build);
    PopupScenes::RegisterAll();
    ServiceScenes::RegisterAll();
    MenuScreenScenes::RegisterAll();
    GarageScenes::RegisterAll();
    ShopScenes::RegisterAll();
    LeaderboardScenes::RegisterAll();
    DressingRoomScenes::RegisterAll();
}
