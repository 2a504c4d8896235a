// crash_probe save DATA_DIR: starts the save manager over the folder (loading, recovering or creating the
// record), then gains 10 coins three times, each save on disk before the next (as saves far apart in a game
// are), and ends as the game does.
// crash_probe read DATA_DIR: starts the manager, prints the coins it finds, and ends.
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "game/persistence/SaveManager.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "save") != 0 && std::strcmp(argv[1], "read") != 0))
    {
        std::fprintf(stderr, "usage: crash_probe save|read DATA_DIR\n");
        return 2;
    }
    engine::Application::SetPersistentDataPath(argv[2]);
    SaveManager::Create();
    PlayerData& record = SaveManager::instance()->playerData;
    if (std::strcmp(argv[1], "save") == 0)
    {
        for (int i = 0; i < 3; ++i)
        {
            record.coins += 10;
            SaveManager::instance()->Save();
            SaveManager::instance()->FlushSaves();
        }
    }
    std::printf("%d\n", record.coins);
    engine::Engine::Reset();
    return 0;
}
