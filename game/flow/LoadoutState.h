#pragma once
// The state "Loadout": the menu hub between runs. It plays the menu music, enables the run button once the
// track and driver catalogues are loaded (fading the loading cover out), hides the onboarding elements
// until the first garage visit is over, and opens everything else. Three static flags let another screen
// send the player straight on into a run, the garage or the dressing room when the hub is entered. Its
// layout is the screen "Hub"; one button per operation: OpenGame, OpenGarage, OpenDressingRoom, OpenStore,
// OpenLeaderboard, OpenMission, OpenSettings, OpenKonamiCode, OpenDailyRewardAd (the daily reward screen,
// which shows the timed reward's ad). Refresh shows again what a screen closing over the hub may have
// changed, the assist badge too.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/flow/AState.h"

#include <string>
#include <vector>

class LoadingScreen;
class MissionUI;

class LoadoutState : public AState
{
public:
    static constexpr const char* k_Name = "Loadout";
    static constexpr const char* k_ShopSceneName = "shop";
    static constexpr const char* k_GarageSceneName = "Garage";
    static constexpr const char* k_DressingRoomSceneName = "DressingRoom";
    static constexpr const char* k_LeaderboardSceneName = "Leaderboard";
    static constexpr const char* k_SettingsSceneName = "Settings";
    static constexpr const char* k_KonamiSceneName = "KonamiRoom";
    static constexpr float k_MenuVolume = 0.4f;

    static inline bool byPassToGame = false;
    static inline bool byPassToGarage = false;
    static inline bool byPassToDressingRoom = false;
    // Raised when the hub shows again; nothing in the game listens.
    static inline std::vector<std::function<void()>> menuWillRegainFocus;

    // Scene values.
    engine::Ref<engine::GameObject> inventoryCanvas;
    engine::Ref<engine::Button> runButton;
    engine::Ref<LoadingScreen> loadingScreen;
    engine::Ref<MissionUI> missionPopup;
    std::vector<engine::Ref<engine::GameObject>> ftueElements;
    // The small badge that shows which assists for young players are on; hidden while none is.
    engine::Ref<engine::GameObject> assistBadge, calmRoadBadge, learnerSpeedBadge;
    std::string menuTheme = "MenuTheme";

    void Enter(AState* from) override;
    void Exit(AState* to) override;
    void Tick() override;
    std::string GetName() override { return k_Name; }

    void Refresh();
    // What a screen closing over the hub calls: refreshes the hub when it is the state on top.
    static void RefreshIfOnTop();
    void OpenGame();
    void OpenGarage();
    void OpenDressingRoom();
    void OpenStore();
    void OpenLeaderboard();
    void OpenMission();
    void OpenSettings();
    void OpenKonamiCode();
    void OpenDailyRewardAd();

    bool isRunButtonPressable() const;

protected:
    void Start() override;

private:
    void BindOperations();
    bool ActOnBypassFlags();
    void HideHub() const;
    void RefreshAssistBadge() const;
    void LoadBehindTransition(std::string scene, bool hideHub);
};
