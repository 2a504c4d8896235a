#pragma once
// Put on a label: when the label's object starts, its text becomes the localized text of the key, once. With
// concatPlaceholder the label's authored text goes where the localized text has "[#]" ("Day[#]" and " 3"
// show "Day 3"). Both formats find the engine's one text component, which draws plain and tagged text.
#include "engine/core/Component.h"
#include "game/localization/LocalizationController.h"

class LocalizationElementController : public engine::Component
{
public:
    enum class SUPPORTED_FORMATS
    {
        TEXT,
        RICHTEXT,
    };

    SUPPORTED_FORMATS targetFormat = SUPPORTED_FORMATS::TEXT;
    LocalizationController::LOCALIZED_STRINGS localizationKey = LocalizationController::LOCALIZED_STRINGS::OK;
    bool concatPlaceholder = false;

protected:
    void Start() override;

private:
    void Localize();
};
