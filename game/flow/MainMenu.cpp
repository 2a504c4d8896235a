/*
 * Passes the scene name on unchanged to LevelLoader, which does the loading.
 */
#include "game/flow/MainMenu.h"

#include "game/flow/LevelLoader.h"

void MainMenu::LoadScene(const std::string& name)
{
    LevelLoader::LoadLevel(name);
}
