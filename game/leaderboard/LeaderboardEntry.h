#pragma once
// One rival of the leaderboard: a name, an icon and a score (a distance, like the player's best score).
#include "engine/ui/Sprite.h"

#include <string>

struct LeaderboardEntry
{
    int record = 0;
    engine::Sprite sprite;
    std::string playerName;
};
