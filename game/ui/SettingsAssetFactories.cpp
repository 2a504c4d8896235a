/*
 * Turns entries of a screen layout into live components: a reader adds one component to the object
 * it is given, then fills that component's references and values from the entry's fields. Register
 * ties the readers to the type names used in layouts, so it has to run before a layout naming one
 * of them is read. The readers keep no state and return nothing; their result is the component
 * left on the object.
 */
#include "game/ui/SettingsAssetFactories.h"

#include "engine/assets/AssetFactories.h"
#include "engine/ui/InputField.h"
#include "game/ui/KonamiRoomController.h"
#include "game/ui/ScreenFields.h"
#include "game/ui/SettingPopup.h"
#include "game/ui/SwitchButton.h"

using engine::AssetReader;
using engine::GameObject;

namespace
{
SwitchButton* SwitchAt(const AssetReader& fields, std::string_view key)
{
    // The type is given twice, as the template argument and as a name, and the two have to stay in
    // step.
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
    // Require is asked first, and String only when it says yes; otherwise the line becomes empty
    // text.
    settings->copyrightLine = fields.Require("copyrightLine") ? fields.String("copyrightLine", "") : "";
}
engine::Button* ButtonAt(const AssetReader& fields, std::string_view key)
{
    return ScreenFields::Widget<engine::Button>(fields, key, "Button");
}

// A one-line text entry; "password": true shows stars for what is typed.
void ReadInputField(GameObject& object, AssetReader& fields)
{
    auto* field = object.AddComponent<engine::InputField>();
    field->SetTextComponent(ScreenFields::Widget<engine::Text>(fields, "textComponent", "Text"));
    // The placeholder is optional. Without this test an entry that has none would still ask Widget
    // for the field.
    if (fields.Has("placeholder"))
    {
        field->SetPlaceholder(ScreenFields::Widget<engine::Text>(fields, "placeholder", "Text"));
    }
    field->SetCharacterLimit(fields.Int("characterLimit", 0));
    // Only a true value touches the content type, so an entry with false or no "password" keeps
    // the type the component starts with.
    if (fields.Bool("password", false))
    {
        field->SetContentType(engine::InputContentType::Password);
    }
}

void ReadTestRoom(GameObject& object, AssetReader& fields)
{
    auto* room = object.AddComponent<KonamiRoomController>();
    room->inputPassword = ScreenFields::Widget<engine::InputField>(fields, "inputPassword", "InputField");
    room->protectedMenu = ScreenFields::Object(fields, "protectedMenu");
    room->toggleInvincibility = ButtonAt(fields, "toggleInvincibility");
    room->toggleMagnet = ButtonAt(fields, "toggleMagnet");
    room->toggleInvisibility = ButtonAt(fields, "toggleInvisibility");
    room->toggleHiddenUI = ButtonAt(fields, "toggleHiddenUI");
    room->toggleHiddenCharacters = ButtonAt(fields, "toggleHiddenCharacters");
}
} // namespace

void SettingsAssetFactories::Register()
{
    // "SwitchButton" and "InputField" are also the names passed to Widget in SwitchAt and
    // ReadTestRoom, so a rename here has to be carried over there and into the layouts.
    engine::AssetFactories::RegisterComponent("SwitchButton", ReadSwitch);
    engine::AssetFactories::RegisterComponent("SettingPopup", ReadSettings);
    engine::AssetFactories::RegisterComponent("InputField", ReadInputField);
    engine::AssetFactories::RegisterComponent("KonamiRoomController", ReadTestRoom);
}
