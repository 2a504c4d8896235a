/*
 * Registers the reader that the asset loader runs for a component of this name. The reader adds
 * the element to the object being built and fills its fields, which the element first uses when it
 * starts.
 */
#include "game/localization/LocalizationAssetFactories.h"

#include "engine/assets/AssetFactories.h"
#include "engine/assets/AssetReader.h"
#include "engine/core/GameObject.h"
#include "game/localization/LocalizationElementController.h"

#include <array>

namespace
{
using Format = LocalizationElementController::SUPPORTED_FORMATS;

constexpr std::array<std::pair<std::string_view, Format>, 2> k_FormatNames{{
    {"TEXT", Format::TEXT},
    {"RICHTEXT", Format::RICHTEXT},
}};

void ReadLocalizedLabel(engine::GameObject& object, engine::AssetReader& fields)
{
    auto* element = object.AddComponent<LocalizationElementController>();
    element->targetFormat = fields.Enum<Format>("targetFormat", Format::TEXT, k_FormatNames);
    // Without a key in the layout the element keeps its own default, OK. That same default is the
    // fallback handed to Enum for a key that is present.
    if (fields.Require("localizationKey"))
    {
        element->localizationKey = fields.Enum<LocalizationController::LOCALIZED_STRINGS>(
            "localizationKey", element->localizationKey, LocalizationController::KeyNames());
    }
    element->concatPlaceholder = fields.Bool("concatPlaceholder", false);
}
} // namespace

void LocalizationAssetFactories::Register()
{
    engine::AssetFactories::RegisterComponent("LocalizationElementController", ReadLocalizedLabel);
}
