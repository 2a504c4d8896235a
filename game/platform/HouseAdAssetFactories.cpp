#include "game/platform/HouseAdAssetFactories.h"

#include "engine/assets/AssetFactories.h"
#include "game/platform/HouseAdCard.h"
#include "game/ui/ScreenFields.h"

using engine::AssetReader;

namespace
{
engine::Image* ImageAt(const AssetReader& fields, std::string_view key)
{
    return ScreenFields::Widget<engine::Image>(fields, key, "Image");
}

engine::Text* TextAt(const AssetReader& fields, std::string_view key)
{
    return ScreenFields::Widget<engine::Text>(fields, key, "Text");
}

std::string RequiredText(const AssetReader& fields, std::string_view key)
{
    return fields.Require(key) ? fields.String(key, "") : "";
}

void ReadCard(engine::GameObject& object, AssetReader& fields)
{
    auto* card = object.AddComponent<HouseAdCard>();
    card->picture = ImageAt(fields, "picture");
    card->carBody = ImageAt(fields, "carBody");
    card->carDetails = ImageAt(fields, "carDetails");
    card->title = TextAt(fields, "title");
    card->countdownFill = ImageAt(fields, "countdownFill");
    card->countdownNumber = TextAt(fields, "countdownNumber");
    card->reward = TextAt(fields, "reward");
    card->carTitle = RequiredText(fields, "carTitle");
    card->zoneTitle = RequiredText(fields, "zoneTitle");
    card->waitingText = RequiredText(fields, "waitingText");
    card->rewardText = RequiredText(fields, "rewardText");
    card->rewardMark = RequiredText(fields, "rewardMark");
}
} // namespace

void HouseAdAssetFactories::Register()
{
    engine::AssetFactories::RegisterComponent("HouseAdCard", ReadCard);
}
