/*
 * Registers a function that builds an UpdatePrompt from layout fields: it adds the component to
 * the given object, then fills in its body widget and its two texts.
 */
#include "game/services/ServiceAssetFactories.h"

#include "engine/assets/AssetFactories.h"
#include "game/services/update/UpdatePrompt.h"
#include "game/ui/ScreenFields.h"

void ServiceAssetFactories::Register()
{
    engine::AssetFactories::RegisterComponent(
        "UpdatePrompt",
        [](engine::GameObject& object, engine::AssetReader& fields)
        {
            auto* prompt = object.AddComponent<UpdatePrompt>();
            prompt->body = ScreenFields::Widget<engine::Text>(fields, "body", "Text");
            // Pairs each layout key with the address of the member it fills, so both texts follow
            // one rule: a key that Require rejects leaves an empty string.
            for (auto [key, text] : {std::pair{"flexibleBodyText", &prompt->flexibleBodyText},
                                     std::pair{"immediateBodyText", &prompt->immediateBodyText}})
            {
                *text = fields.Require(key) ? fields.String(key, "") : "";
            }
        });
}
