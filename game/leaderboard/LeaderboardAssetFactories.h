#pragma once
// The leaderboard's content: the rivals' table (data asset "LeaderboardDatabase"), the rows and the screen's
// controller, read from the bundle "screens".
class LeaderboardAssetFactories
{
public:
    static void Register();
};
