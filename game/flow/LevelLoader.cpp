/*
 * Loads a scene by name asynchronously, in place of the current one.
 */
#include "game/flow/LevelLoader.h"

#include "engine/core/SceneManager.h"

void LevelLoader::LoadLevel(const std::string& name)
{
    engine::SceneManager::LoadSceneAsync(name, engine::LoadSceneMode::Single);
}
