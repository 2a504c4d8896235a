/*
 * Turns leaderboard content into objects: the rivals' table becomes a LeaderboardDatabase, and the
 * row and screen readers add their components and fill in the references. The controller's reader
 * fetches the table through Database, which checks its type. Content mistakes found here are
 * reported on the field concerned and reading carries on, so one load can show several of them.
 * Register must run before content using these three type names is loaded.
 */
#include "game/leaderboard/LeaderboardAssetFactories.h"

#include "engine/assets/AssetFactories.h"
#include "engine/assets/AssetReader.h"
#include "engine/platform/Application.h"
#include "engine/ui/ScrollRect.h"
#include "game/leaderboard/LeaderboardController.h"
#include "game/leaderboard/LeaderboardDatabase.h"
#include "game/ui/ScreenFields.h"

#include <memory>

using engine::AssetReader;
using engine::GameObject;

namespace
{
// Without a file path the sprite comes back with no texture. A path whose picture fails to load
// gives the same result, plus an error naming that path.
engine::Sprite ReadSprite(const AssetReader& fields, std::string_view key)
{
    engine::Sprite sprite;
    const std::string picture = fields.Require(key) ? fields.FilePath(key) : "";
    if (picture.empty())
    {
        return sprite;
    }
    sprite.texture = engine::Texture::LoadPng(engine::Application::streamingAssetsPath() + "/" + picture);
    if (!sprite.texture)
    {
        fields.Error(key, "no picture at '" + picture + "' in the content folder");
    }
    return sprite;
}

std::unique_ptr<engine::DataAsset> ReadDatabase(AssetReader& fields)
{
    auto database = std::make_unique<LeaderboardDatabase>();
    for (const AssetReader& item : fields.Children("leaderboardEntries"))
    {
        LeaderboardEntry entry;
        entry.record = item.Require("record") ? item.Int("record", 0) : 0;
        entry.playerName = item.Require("playerName") ? item.String("playerName", "") : "";
        entry.sprite = ReadSprite(item, "sprite");
        item.ReportUnknownFields();
        // Runs before the entry is added, so back() is still the previous rival. Records 200, 500,
        // 300 report the third; equal records pass. The order matters because
        // LeaderboardController walks the table backwards to get the best rival first, without
        // sorting. A misplaced entry is reported but still added.
        if (!database->leaderboardEntries.empty() &&
            entry.record < database->leaderboardEntries.back().record)
        {
            item.Error("record", "the rivals must come in ascending order of record, the weakest first");
        }
        database->leaderboardEntries.push_back(std::move(entry));
    }
    return database;
}

void ReadEntryPanel(GameObject& object, AssetReader& fields)
{
    auto* panel = object.AddComponent<LeaderboardEntryPanel>();
    panel->position = ScreenFields::TextAt(fields, "position");
    panel->icon = ScreenFields::ImageAt(fields, "icon");
    panel->medal = ScreenFields::ImageAt(fields, "medal");
    panel->name = ScreenFields::TextAt(fields, "name");
    panel->score = ScreenFields::TextAt(fields, "score");
}

void ReadController(GameObject& object, AssetReader& fields)
{
    auto* board = object.AddComponent<LeaderboardController>();
    // May be null, in which case the board shows the best score and builds no rows.
    board->leaderboardDatabase = LeaderboardAssetFactories::Database(fields, "leaderboardDatabase");
    board->entryTemplate =
        ScreenFields::Widget<LeaderboardEntryPanel>(fields, "entryTemplate", "LeaderboardEntryPanel");
    board->playerEntryTemplate =
        ScreenFields::Widget<LeaderboardEntryPanel>(fields, "playerEntryTemplate", "LeaderboardEntryPanel");
    board->container = ScreenFields::Widget<engine::RectTransform>(fields, "container", "RectTransform");
    board->bestScore = ScreenFields::TextAt(fields, "bestScore");
    board->scrollRect = ScreenFields::Widget<engine::ScrollRect>(fields, "scrollRect", "ScrollRect");
    // The component's own value serves as the default when the layout gives no spacing.
    board->rowSpacing = fields.Float("rowSpacing", board->rowSpacing);
    // Medals are given as layout objects, and only the pictures of their Images are kept. Their
    // order counts: the first kept picture goes to the top row.
    for (GameObject* medal : fields.ObjectsAt("medals"))
    {
        const engine::Image* image = medal->GetComponent<engine::Image>();
        if (image == nullptr || !image->sprite())
        {
            fields.Error("medals", "the object '" + medal->name() + "' has no Image with a picture");
            continue;
        }
        board->medals.push_back(image->sprite());
    }
}
} // namespace

const LeaderboardDatabase* LeaderboardAssetFactories::Database(const AssetReader& fields,
                                                               std::string_view key)
{
    if (!fields.Require(key))
    {
        return nullptr;
    }
    // The cast gives null for a data asset of another type as well as for none, and either is
    // reported.
    const auto* database = dynamic_cast<const LeaderboardDatabase*>(fields.Data(key));
    if (database == nullptr)
    {
        fields.Error(key, "expected a data asset of type LeaderboardDatabase");
    }
    return database;
}

void LeaderboardAssetFactories::Register()
{
    using engine::AssetFactories;
    AssetFactories::RegisterDataAsset("LeaderboardDatabase", ReadDatabase);
    AssetFactories::RegisterComponent("LeaderboardEntryPanel", ReadEntryPanel);
    AssetFactories::RegisterComponent("LeaderboardController", ReadController);
}
