#pragma once
// The leaderboard's content: the rivals' table (data asset "LeaderboardDatabase"), the rows and the screen's
// controller, read from the bundle "screens".
#include <string_view>

namespace engine
{
class AssetReader;
}
class LeaderboardDatabase;

class LeaderboardAssetFactories
{
public:
    static void Register();
    // The rivals' table a component's field names (required); null, reported, when it is none.
    static const LeaderboardDatabase* Database(const engine::AssetReader& fields, std::string_view key);
};
