#include "game/ui/UiAssetFactories.h"

#include "engine/assets/AssetFactories.h"
#include "game/localization/LocalizationAssetFactories.h"
#include "game/services/ServiceAssetFactories.h"
#include "game/platform/HouseAdAssetFactories.h"
#include "game/ui/CustomizablePopup.h"
#include "game/ui/InputBlocker.h"
#include "game/ui/ParentalGate.h"
#include "game/ui/ScreenContainer.h"
#include "game/ui/ScreenFields.h"

using engine::AssetReader;
using engine::GameObject;

namespace
{
engine::Text* TextAt(const AssetReader& fields, std::string_view key)
{
    return ScreenFields::Widget<engine::Text>(fields, key, "Text");
}

engine::Image* ImageAt(const AssetReader& fields, std::string_view key)
{
    return ScreenFields::Widget<engine::Image>(fields, key, "Image");
}

engine::Button* ButtonAt(const AssetReader& fields, std::string_view key)
{
    return ScreenFields::Widget<engine::Button>(fields, key, "Button");
}

void ReadPopup(GameObject& object, AssetReader& fields)
{
    auto* popup = object.AddComponent<CustomizablePopup>();
    popup->backgroundImage = ImageAt(fields, "backgroundImage");
    popup->noticePopup = ScreenFields::Object(fields, "noticePopup");
    popup->title = TextAt(fields, "title");
    popup->body = TextAt(fields, "body");
    popup->singleButtonConfiguration = ScreenFields::Object(fields, "singleButtonConfiguration");
    popup->doubleButtonConfiguration = ScreenFields::Object(fields, "doubleButtonConfiguration");
    popup->singleButton1 = ButtonAt(fields, "singleButton1");
    popup->singleButton1Text = TextAt(fields, "singleButton1Text");
    popup->doubleButton1 = ButtonAt(fields, "doubleButton1");
    popup->doubleButton2 = ButtonAt(fields, "doubleButton2");
    popup->doubleButton1Text = TextAt(fields, "doubleButton1Text");
    popup->doubleButton2Text = TextAt(fields, "doubleButton2Text");
    popup->unlockPopup = ScreenFields::Object(fields, "unlockPopup");
    popup->unlockTitle = TextAt(fields, "unlockTitle");
    popup->unlockImage = ImageAt(fields, "unlockImage");
    popup->unlockButton = ButtonAt(fields, "unlockButton");
    popup->unlockButtonText = TextAt(fields, "unlockButtonText");
}
std::string RequiredText(const AssetReader& fields, std::string_view key)
{
    return fields.Require(key) ? fields.String(key, "") : "";
}

void ReadGate(GameObject& object, AssetReader& fields)
{
    auto* gate = object.AddComponent<ParentalGate>();
    gate->holdStep = ScreenFields::Object(fields, "holdStep");
    gate->holdButton = ButtonAt(fields, "holdButton");
    gate->holdFill = ImageAt(fields, "holdFill");
    gate->holdHint = TextAt(fields, "holdHint");
    gate->sumStep = ScreenFields::Object(fields, "sumStep");
    gate->question = TextAt(fields, "question");
    gate->answer = TextAt(fields, "answer");
    gate->numberWords = fields.Strings("numberWords");
    if (gate->numberWords.size() != 10)
    {
        fields.Error("numberWords", "expected the ten words for zero to nine");
    }
    gate->plusWord = RequiredText(fields, "plusWord");
    gate->holdText = RequiredText(fields, "holdText");
    gate->keepHoldingText = RequiredText(fields, "keepHoldingText");
    gate->wrongAnswerText = RequiredText(fields, "wrongAnswerText");
}
} // namespace

void UiAssetFactories::Register()
{
    using engine::AssetFactories;
    LocalizationAssetFactories::Register();
    ServiceAssetFactories::Register();
    HouseAdAssetFactories::Register();
    AssetFactories::RegisterComponent("CustomizablePopup", ReadPopup);
    AssetFactories::RegisterComponent(
        "InputBlocker", [](GameObject& object, AssetReader& fields)
        { object.AddComponent<InputBlocker>()->blackPanel = ImageAt(fields, "blackPanel"); });
    AssetFactories::RegisterComponent("ParentalGate", ReadGate);
    AssetFactories::RegisterComponent("ScreenContainer", [](GameObject& object, AssetReader&)
                                      { object.AddComponent<ScreenContainer>(); });
}
