/*
 * Shows the stored settings on a set of switches and writes changes back as the switches finish
 * moving. Start fills in the state, binds the layout's operations and pushes a back action;
 * afterwards a tap travels from the layout to the switch, whose event runs the handler. Music and
 * sound go to the player record in SaveManager, while the privacy and assist switches go through
 * their own classes. Close saves the record and unloads the scene.
 */
#include "game/ui/SettingPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/ui/ScreenLayout.h"
#include "game/audio/MusicPlayer.h"
#include "game/flow/LoadoutState.h"
#include "game/persistence/PlayAssists.h"
#include "game/persistence/PlayerPrivacySettings.h"
#include "game/persistence/SaveManager.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/ui/ParentalGate.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UINavigationController.h"

namespace
{
constexpr const char* k_WebsiteSetting = "websiteUrl";

void SaveRecord()
{
    if (SaveManager* save = SaveManager::instance())
    {
        save->Save();
    }
}

// Points into the save manager and is null without one, so callers fetch it afresh and check it
// each time.
PlayerData* Record()
{
    SaveManager* save = SaveManager::instance();
    return save != nullptr ? &save->playerData : nullptr;
}

void SetSwitch(const engine::Ref<SwitchButton>& control, bool on)
{
    if (SwitchButton* target = control.Get())
    {
        target->SetEnabled(on);
    }
}
} // namespace

// Asking again while the scene is loaded does nothing, so a second copy is not stacked on the
// first.
void SettingPopup::Open()
{
    if (!engine::SceneManager::IsSceneLoaded(settingsScene))
    {
        engine::SceneManager::LoadSceneAsync(settingsScene, engine::LoadSceneMode::Additive);
    }
}

void SettingPopup::Close()
{
    // Saves first, so the record is stored before the screen goes away.
    SaveRecord();
    engine::SceneManager::UnloadSceneAsync(settingsScene);
    // The hub shows the assists chosen here.
    LoadoutState::RefreshIfOnTop();
}

void SettingPopup::Start()
{
    // The switches take their stored positions before any handler is bound, so filling them in
    // cannot run this screen's own handlers.
    ShowState();
    BindOperations();
    UINavigationController::actionStack.AddAction(&SettingPopup::Close);
    m_PushedBackAction = true;
}

void SettingPopup::ShowState()
{
    const PlayerData* record = Record();
    // Without a record, music and sound are shown as off.
    SetSwitch(musicSwitch, record != nullptr && record->isMusicOn);
    SetSwitch(soundSwitch, record != nullptr && record->isSoundOn);
    SetSwitch(privacySwitch, PlayerPrivacySettings::TermsAccepted());
    SetSwitch(calmRoadSwitch, PlayAssists::CalmRoad());
    SetSwitch(learnerSpeedSwitch, PlayAssists::LearnerSpeed());
    // The limit is inclusive: at 16 the section shows, at 15 it is hidden. The privacy switch
    // inside is set either way.
    const bool tracked = PlayerPrivacySettings::Age() >= k_YoungestWithDataTracking;
    ScreenWidgets::Show(dataTrackingSection, tracked);
    ScreenWidgets::Show(dataTrackingSeparator, tracked);
    ScreenWidgets::SetText(version, copyrightLine + "\n v." + engine::Application::version());
}

void SettingPopup::BindOperations()
{
    engine::ScreenLayout* layout = GetComponent<engine::ScreenLayout>();
    if (layout == nullptr)
    {
        return;
    }
    layout->Bind("Close", &SettingPopup::Close);
    layout->Bind("OpenPrivacyPolicy", &SettingPopup::OpenPrivacyPolicy);
    layout->Bind("OpenTermsOfService", &SettingPopup::OpenTermsOfService);
    layout->Bind("OpenCopyright", &SettingPopup::OpenCopyright);
    // The operation names, such as "MusicSwitch", must match those used in the layout, or a tap
    // reaches no switch.
    BindSwitch(
        musicSwitch, "MusicSwitch", [this] { OnMusicSwitchEnabled(); }, [this] { OnMusicSwitchDisabled(); });
    BindSwitch(
        soundSwitch, "SoundSwitch", [this] { OnSoundSwitchEnabled(); }, [this] { OnSoundSwitchDisabled(); });
    BindSwitch(
        privacySwitch, "PrivacySwitch", [this] { OnPrivacySwitchEnabled(); },
        [this] { OnPrivacySwitchDisabled(); });
    // The assists need no member handler: their lambdas pass the new value straight to
    // PlayAssists.
    BindSwitch(
        calmRoadSwitch, "CalmRoadSwitch", [] { PlayAssists::SetCalmRoad(true); },
        [] { PlayAssists::SetCalmRoad(false); });
    BindSwitch(
        learnerSpeedSwitch, "LearnerSpeedSwitch", [] { PlayAssists::SetLearnerSpeed(true); },
        [] { PlayAssists::SetLearnerSpeed(false); });
}

// The button's operation taps the switch; its finished moves run the handlers.
void SettingPopup::BindSwitch(const engine::Ref<SwitchButton>& control, const std::string& operation,
                              std::function<void()> on, std::function<void()> off)
{
    SwitchButton* target = control.Get();
    if (target == nullptr)
    {
        return;
    }
    // The layout is used without a check because BindOperations has already returned if there is
    // none; call this only from there or after the same check.
    GetComponent<engine::ScreenLayout>()->Bind(operation, [target] { target->Tap(); });
    target->switchedOnEvent.AddListener(std::move(on));
    target->switchedOffEvent.AddListener(std::move(off));
}

void SettingPopup::OnMusicSwitchEnabled()
{
    // The record and the music player are handled separately, so one is still updated when the
    // other does not exist.
    if (PlayerData* record = Record())
    {
        record->isMusicOn = true;
    }
    if (MusicPlayer* music = MusicPlayer::instance())
    {
        music->SetCurrentVolume(MusicPlayer::MAX_VOLUME);
    }
    SaveRecord();
}

void SettingPopup::OnMusicSwitchDisabled()
{
    if (MusicPlayer* music = MusicPlayer::instance())
    {
        // Turning music off sets the volume to zero and does not stop the player; switching on
        // again only raises the volume.
        music->SetCurrentVolume(0.0f);
    }
    if (PlayerData* record = Record())
    {
        record->isMusicOn = false;
    }
    SaveRecord();
}

// Unlike music, sound has no player to adjust here: only the flag in the record changes, and it is
// saved at once.
void SettingPopup::OnSoundSwitchEnabled()
{
    if (PlayerData* record = Record())
    {
        record->isSoundOn = true;
    }
    SaveRecord();
}

void SettingPopup::OnSoundSwitchDisabled()
{
    if (PlayerData* record = Record())
    {
        record->isSoundOn = false;
    }
    SaveRecord();
}

void SettingPopup::OnPrivacySwitchEnabled()
{
    PlayerPrivacySettings::SetTermsAccepted(true);
    // The ads setting is stored as text and runs opposite to the consent: "0" when the terms are
    // accepted, "1" when they are declined.
    PlayerPrivacySettings::SetNonPersonalizedAdsSetting("0");
    AnalyticsController::EnableAnalyticsWithLimitedTracking(false);
}

// Undoes all three steps of the enabling handler, so consent, ads setting and analytics change
// together; a new step there needs its counterpart here.
void SettingPopup::OnPrivacySwitchDisabled()
{
    PlayerPrivacySettings::SetTermsAccepted(false);
    PlayerPrivacySettings::SetNonPersonalizedAdsSetting("1");
    AnalyticsController::DisableAnalytics();
}

void SettingPopup::OpenPrivacyPolicy()
{
    // Only the page differs between the three links; the site comes from the shared setting, and
    // the gate decides whether the address is opened.
    ParentalGate::OpenLink(k_WebsiteSetting, "privacy/");
}

void SettingPopup::OpenTermsOfService()
{
    ParentalGate::OpenLink(k_WebsiteSetting, "terms/");
}

void SettingPopup::OpenCopyright()
{
    ParentalGate::OpenLink(k_WebsiteSetting, "licenses/");
}

void SettingPopup::OnDestroy()
{
    // Balances the action pushed in Start. RemoveLastAction names no entry, so this relies on the
    // screen's own action being the last one.
    if (m_PushedBackAction)
    {
        UINavigationController::actionStack.RemoveLastAction();
    }
}
