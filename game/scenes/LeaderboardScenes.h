#pragma once
// The scene "Leaderboard", built from its screen layout.
class LeaderboardScenes
{
public:
    static void RegisterAll();
};
