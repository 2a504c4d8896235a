#pragma once
// The readers of the settings screen's components in the screen layouts: "SwitchButton" and "SettingPopup".
class SettingsAssetFactories
{
public:
    static void Register();
};
