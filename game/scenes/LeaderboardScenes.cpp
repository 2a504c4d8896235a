/*
 * Registers the leaderboard under the controller's scene name; the builder keeps its own copy,
 * since the local string is gone by then.
 */
#include "game/scenes/LeaderboardScenes.h"

#include "engine/core/SceneManager.h"
#include "game/leaderboard/LeaderboardController.h"
#include "game/ui/ScreenAssets.h"

#include <string>

void LeaderboardScenes::RegisterAll()
{
    const std::string name(LeaderboardController::leaderboardScene);
    engine::SceneManager::RegisterScene(name, [name](engine::Scene&) { ScreenAssets::Instantiate(name); });
}
