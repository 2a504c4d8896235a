#pragma once
// The settings screen, scene "Settings", over whatever opened it: switches for the music, the sound effects
// and the privacy consent (the last shown only to players over 15), the two assists for young players, the
// three links to the product website (each behind the parental gate) and the version line. A switch's
// setting is stored when its move has finished. The close button and the back key save the record and
// unload the scene.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/SwitchButton.h"

#include <functional>
#include <string>
#include <string_view>

class SettingPopup : public engine::Component
{
public:
    static constexpr std::string_view settingsScene = "Settings";
    static constexpr int k_YoungestWithDataTracking = 16;

    engine::Ref<engine::GameObject> dataTrackingSection;
    engine::Ref<engine::GameObject> dataTrackingSeparator;
    engine::Ref<engine::Text> version;
    engine::Ref<SwitchButton> musicSwitch;
    engine::Ref<SwitchButton> soundSwitch;
    engine::Ref<SwitchButton> privacySwitch;
    engine::Ref<SwitchButton> calmRoadSwitch;
    engine::Ref<SwitchButton> learnerSpeedSwitch;
    // The first line of the version text.
    std::string copyrightLine;

    static void Open();
    static void Close();

    void OnMusicSwitchEnabled();
    void OnMusicSwitchDisabled();
    void OnSoundSwitchEnabled();
    void OnSoundSwitchDisabled();
    void OnPrivacySwitchEnabled();
    void OnPrivacySwitchDisabled();
    static void OpenPrivacyPolicy();
    static void OpenTermsOfService();
    static void OpenCopyright();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowState();
    void BindOperations();
    void BindSwitch(const engine::Ref<SwitchButton>& control, const std::string& operation,
                    std::function<void()> on, std::function<void()> off);

    bool m_PushedBackAction = false;
};
