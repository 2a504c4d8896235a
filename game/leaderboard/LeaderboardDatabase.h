#pragma once
// The rivals' table, a data asset: entries in ascending order of record (the weakest rival first). The
// leaderboard screen shows it from the last entry to the first; the run's best-score messages count the
// rivals the player has passed.
#include "engine/assets/DataAsset.h"
#include "game/leaderboard/LeaderboardEntry.h"

#include <vector>

class LeaderboardDatabase : public engine::DataAsset
{
public:
    static constexpr const char* k_AssetName = "LeaderboardDatabase";

    std::vector<LeaderboardEntry> leaderboardEntries;
};
