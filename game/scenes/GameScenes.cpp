#include "game/scenes/GameScenes.h"

#include "game/flow/Scenes.h"
#include "game/scenes/MainScene.h"
#include "game/util/ExtensionMethods.h"

#include "engine/core/SceneManager.h"

void GameScenes::RegisterAll()
{
    engine::SceneManager::RegisterScene(ExtensionMethods::GetName(Scenes::Main), &MainScene::Build);
}
