/*
 * Replaces the text of the first label found on the object or below it, when the object starts.
 */
#include "game/localization/LocalizationElementController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

void LocalizationElementController::Start()
{
    switch (targetFormat)
    {
    case SUPPORTED_FORMATS::TEXT:
    case SUPPORTED_FORMATS::RICHTEXT:
        Localize();
        return;
    }
    engine::Log::Error("LocalizationElementController switch defaulted");
}

void LocalizationElementController::Localize()
{
    engine::Text* label = GetComponentInChildren<engine::Text>();
    // An object without a label is left alone, with no error logged.
    if (label == nullptr)
    {
        return;
    }
    const LocalizationController& localization = *LocalizationController::Instance();
    if (concatPlaceholder)
    {
        // The label's authored text is the value, so it must be read before SetText overwrites it.
        label->SetText(localization.GetLocalizedStringByKey(localizationKey, label->text()));
    }
    else
    {
        label->SetText(localization.GetLocalizedStringByKey(localizationKey));
    }
}
