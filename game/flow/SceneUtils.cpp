/*
 * Tests the scene count first, so the name is looked up only when exactly one scene is loaded.
 */
#include "game/flow/SceneUtils.h"

#include "engine/core/SceneManager.h"

bool SceneUtils::IsSceneLoadedAlone(std::string_view sceneName)
{
    return engine::SceneManager::sceneCount() == 1 && engine::SceneManager::IsSceneLoaded(sceneName);
}
