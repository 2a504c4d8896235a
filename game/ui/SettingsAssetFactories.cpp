#include "game/ui/SettingsAssetFactories.h"

#include "engine/assets/AssetFactories.h"
#include "game/ui/ScreenFields.h"
#include "game/ui/SettingPopup.h"
#include "game/ui/SwitchButton.h"

using engine::AssetReader;
using engine::GameObject;

namespace
{
SwitchButton* SwitchAt(const AssetReader& fields, std::string_view key)
{
    return ScreenFields::Widget<SwitchButton>(fields, key, "SwitchButton");
}

void ReadSwitch(GameObject& object, AssetReader& fields)
{
    auto* control = object.AddComponent<SwitchButton>();
    control->handle = ScreenFields::Widget<engine::Image>(fields, "handle", "Image");
    control->fill = ScreenFields::Widget<engine::Image>(fields, "fill", "Image");
}

void ReadSettings(GameObject& object, AssetReader& fields)
{
    auto* settings = object.AddComponent<SettingPopup>();
    settings->dataTrackingSection = ScreenFields::Object(fields, "dataTrackingSection");
    settings->dataTrackingSeparator = ScreenFields::Object(fields, "dataTrackingSeparator");
    settings->version = ScreenFields::Widget<engine::Text>(fields, "version", "Text");
    settings->musicSwitch = SwitchAt(fields, "musicSwitch");
    settings->soundSwitch = SwitchAt(fields, "soundSwitch");
    settings->privacySwitch = SwitchAt(fields, "privacySwitch");
    settings->calmRoadSwitch = SwitchAt(fields, "calmRoadSwitch");
    settings->learnerSpeedSwitch = SwitchAt(fields, "learnerSpeedSwitch");
    settings->copyrightLine = fields.Require("copyrightLine") ? fields.String("copyrightLine", "") : "";
}
} // namespace

void SettingsAssetFactories::Register()
{
    engine::AssetFactories::RegisterComponent("SwitchButton", ReadSwitch);
    engine::AssetFactories::RegisterComponent("SettingPopup", ReadSettings);
}
