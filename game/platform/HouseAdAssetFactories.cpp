/*
 * Teaches the asset loader to build a HouseAdCard from layout data: Register ties the component
 * name to ReadCard, which adds the component and fills its widget references and texts from the
 * fields. Register has to run before a layout naming the component is loaded.
 */
#include "game/platform/HouseAdAssetFactories.h"

#include "engine/assets/AssetFactories.h"
#include "game/platform/HouseAdCard.h"
#include "game/ui/ScreenFields.h"

#include <type_traits>
#include <utility>

using engine::AssetReader;

namespace
{
template <class T> T* WidgetAt(const AssetReader& fields, std::string_view key)
{
    // The type chooses the kind name handed to the lookup: Text for a text, Image for anything
    // else.
    return ScreenFields::Widget<T>(fields, key, std::is_same_v<T, engine::Text> ? "Text" : "Image");
}

void ReadCard(engine::GameObject& object, AssetReader& fields)
{
    auto* card = object.AddComponent<HouseAdCard>();
    card->picture = WidgetAt<engine::Image>(fields, "picture");
    card->carBody = WidgetAt<engine::Image>(fields, "carBody");
    card->carDetails = WidgetAt<engine::Image>(fields, "carDetails");
    card->title = WidgetAt<engine::Text>(fields, "title");
    card->countdownFill = WidgetAt<engine::Image>(fields, "countdownFill");
    card->countdownNumber = WidgetAt<engine::Text>(fields, "countdownNumber");
    card->reward = WidgetAt<engine::Text>(fields, "reward");
    // Each key is paired with a pointer to the card's own string, so the loop writes straight into
    // the card. A text whose key Require turns down becomes empty.
    for (auto [key, text] :
         {std::pair{"carTitle", &card->carTitle}, std::pair{"zoneTitle", &card->zoneTitle},
          std::pair{"waitingText", &card->waitingText}, std::pair{"rewardText", &card->rewardText},
          std::pair{"rewardMark", &card->rewardMark}})
    {
        *text = fields.Require(key) ? fields.String(key, "") : "";
    }
}
} // namespace

void HouseAdAssetFactories::Register()
{
    engine::AssetFactories::RegisterComponent("HouseAdCard", ReadCard);
}
