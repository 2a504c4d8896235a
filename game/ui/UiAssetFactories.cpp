/*
 * Gathers the registration of the interface's layout readers in one call: Register runs the
 * registration of six other groups, then adds the readers for the popup, the input blocker, the
 * parental gate and the screen container. A reader puts its component on the given object and
 * wires it to the widgets the entry names. The gate's reader goes further and builds a table of
 * texts by language, reporting what does not fit through the reader, against the field concerned.
 */
#include "game/ui/UiAssetFactories.h"

#include "engine/assets/AssetFactories.h"
#include "game/flow/FlowAssetFactories.h"
#include "game/localization/LocalizationAssetFactories.h"
#include "game/platform/HouseAdAssetFactories.h"
#include "game/services/ServiceAssetFactories.h"
#include "game/ui/CustomizablePopup.h"
#include "game/ui/InputBlocker.h"
#include "game/ui/ParentalGate.h"
#include "game/ui/ScreenContainer.h"
#include "game/ui/ScreenFields.h"
#include "game/ui/SettingsAssetFactories.h"
#include "game/ui/WidgetAssetFactories.h"

using engine::AssetReader;
using engine::GameObject;

namespace
{
void ReadPopup(GameObject& object, AssetReader& fields)
{
    // One component carries the parts of both the notice, in its one-button and two-button forms,
    // and the unlock popup, so a single entry names the widgets of both.
    auto* popup = object.AddComponent<CustomizablePopup>();
    popup->backgroundImage = ScreenFields::ImageAt(fields, "backgroundImage");
    popup->noticePopup = ScreenFields::Object(fields, "noticePopup");
    popup->title = ScreenFields::TextAt(fields, "title");
    popup->body = ScreenFields::TextAt(fields, "body");
    popup->singleButtonConfiguration = ScreenFields::Object(fields, "singleButtonConfiguration");
    popup->doubleButtonConfiguration = ScreenFields::Object(fields, "doubleButtonConfiguration");
    popup->singleButton1 = ScreenFields::ButtonAt(fields, "singleButton1");
    popup->singleButton1Text = ScreenFields::TextAt(fields, "singleButton1Text");
    popup->doubleButton1 = ScreenFields::ButtonAt(fields, "doubleButton1");
    popup->doubleButton2 = ScreenFields::ButtonAt(fields, "doubleButton2");
    popup->doubleButton1Text = ScreenFields::TextAt(fields, "doubleButton1Text");
    popup->doubleButton2Text = ScreenFields::TextAt(fields, "doubleButton2Text");
    popup->unlockPopup = ScreenFields::Object(fields, "unlockPopup");
    popup->unlockTitle = ScreenFields::TextAt(fields, "unlockTitle");
    popup->unlockImage = ScreenFields::ImageAt(fields, "unlockImage");
    popup->unlockButton = ScreenFields::ButtonAt(fields, "unlockButton");
    popup->unlockButtonText = ScreenFields::TextAt(fields, "unlockButtonText");
}
// A key that Require turns down gives empty text, so the caller's fields always hold a string.
std::string RequiredText(const AssetReader& fields, std::string_view key)
{
    return fields.Require(key) ? fields.String(key, "") : "";
}

// Reads one language's block. ReadGate calls it once for each key under "texts", with a reader for
// that block alone.
ParentalGate::Texts ReadGateTexts(const AssetReader& fields)
{
    ParentalGate::Texts texts;
    texts.title = RequiredText(fields, "title");
    texts.subtitle = RequiredText(fields, "subtitle");
    texts.holdLabel = RequiredText(fields, "holdLabel");
    texts.holdText = RequiredText(fields, "holdText");
    texts.keepHoldingText = RequiredText(fields, "keepHoldingText");
    texts.wrongAnswerText = RequiredText(fields, "wrongAnswerText");
    texts.plusWord = RequiredText(fields, "plusWord");
    texts.numberWords = fields.Strings("numberWords");
    // The count has to be exact: nine or eleven words are reported just as an empty list is.
    if (texts.numberWords.size() != 10)
    {
        fields.Error("numberWords", "expected the ten words for zero to nine");
    }
    // Comes after the eight reads above, so that the fields they ask for are not taken for unknown
    // ones. A new text has to be read before this call.
    fields.ReportUnknownFields();
    return texts;
}

void ReadGate(GameObject& object, AssetReader& fields)
{
    auto* gate = object.AddComponent<ParentalGate>();
    gate->holdStep = ScreenFields::Object(fields, "holdStep");
    gate->holdButton = ScreenFields::ButtonAt(fields, "holdButton");
    gate->holdFill = ScreenFields::ImageAt(fields, "holdFill");
    gate->holdHint = ScreenFields::TextAt(fields, "holdHint");
    gate->sumStep = ScreenFields::Object(fields, "sumStep");
    gate->question = ScreenFields::TextAt(fields, "question");
    gate->answer = ScreenFields::TextAt(fields, "answer");
    // These three names occur twice in an entry: here they point to the widgets, while inside each
    // language's block they hold the wording.
    gate->title = ScreenFields::TextAt(fields, "title");
    gate->subtitle = ScreenFields::TextAt(fields, "subtitle");
    gate->holdLabel = ScreenFields::TextAt(fields, "holdLabel");
    if (fields.Require("texts"))
    {
        const AssetReader languages = fields.Child("texts");
        // The languages are whatever keys the layout holds, so adding one needs no change here.
        // Only the key is used; the block is reached again through Child, which gives it a reader
        // of its own.
        for (const auto& [language, unused] : languages.node().items())
        {
            gate->texts[language] = ReadGateTexts(languages.Child(language));
        }
        // Checked after the loop, once the languages are in. English is the one language a layout
        // must have; the others are optional.
        if (!gate->texts.contains("en"))
        {
            fields.Error("texts", "expected the English texts under \"en\"");
        }
    }
}
} // namespace

void UiAssetFactories::Register()
{
    using engine::AssetFactories;
    LocalizationAssetFactories::Register();
    HouseAdAssetFactories::Register();
    ServiceAssetFactories::Register();
    SettingsAssetFactories::Register();
    FlowAssetFactories::Register();
    WidgetAssetFactories::Register();
    AssetFactories::RegisterComponent("CustomizablePopup", ReadPopup);
    // The component has one field to read, so it is added and wired in a single expression.
    AssetFactories::RegisterComponent(
        "InputBlocker", [](GameObject& object, AssetReader& fields)
        { object.AddComponent<InputBlocker>()->blackPanel = ScreenFields::ImageAt(fields, "blackPanel"); });
    AssetFactories::RegisterComponent("ParentalGate", ReadGate);
    // There is nothing to read for this component: the reader parameter stays unnamed and the
    // component keeps its own defaults.
    AssetFactories::RegisterComponent("ScreenContainer", [](GameObject& object, AssetReader&)
                                      { object.AddComponent<ScreenContainer>(); });
}
