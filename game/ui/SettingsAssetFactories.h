#pragma once
// The readers of the settings screen's components in the screen layouts: "SwitchButton", "SettingPopup",
// and of the test room's: "InputField" and "KonamiRoomController".
class SettingsAssetFactories
{
public:
    static void Register();
};
