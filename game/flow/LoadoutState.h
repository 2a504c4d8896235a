#pragma once
// The state "Loadout": the menu hub between runs. It plays the menu music, enables the run button once the
// track and driver catalogues are loaded (fading the loading cover out), hides the onboarding elements
// until the first garage visit is over, and opens everything else. Three static flags let another screen
// send the player straight on into a run, the garage or the dressing room when the hub is entered. Its
// layout is the screen "Hub"; one button per operation: OpenGame, OpenGarage, OpenDressingRoom, OpenStore,
// OpenLeaderboard, OpenMission, OpenSettings, OpenKonamiCode, OpenDailyRewardAd (the timed reward's ad), and
// OpenWeeklyRoad (a run on the week's road, its best shown beside it). Entering it without a bypass offers
// the daily reward.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/AState.h"

#include <memory>

#include <string>
#include <vector>

class CompositionController;
class LoadingScreen;
class MissionUI;
struct RewardedSingleAdData;
class TimedRewardedAdController;
class MultiplierPanel;
class Modifier;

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
    engine::Ref<engine::Text> weeklyBestText;
    engine::Ref<LoadingScreen> loadingScreen;
    engine::Ref<MissionUI> missionPopup;
    engine::Ref<TimedRewardedAdController> dailyRewardController;
    // The record's score multiplier and best score, refreshed with the hub.
    engine::Ref<MultiplierPanel> multiplierPanel;
    std::vector<engine::Ref<engine::GameObject>> ftueElements;
    // The small badge that shows which assists for young players are on; hidden while none is.
    engine::Ref<engine::GameObject> assistBadge, calmRoadBadge, learnerSpeedBadge;
    engine::Ref<CompositionController> composition; // the menu's car, driver and accessory
    engine::Ref<engine::GameObject> compositionCamera;
    engine::Ref<engine::GameObject> gameCamera;
    std::string menuTheme = "MenuTheme";

    void Enter(AState* from) override;
    void Exit(AState* to) override;
    void Tick() override;
    std::string GetName() override { return k_Name; }

    void Refresh();
    // Refreshes the hub when it is the state on top: what the screens that close over it call.
    static void RefreshIfOnTop();
    // A normal run: a plain modifier, the track laid out from the clock.
    void OpenGame();
    // A run on the week's road (`SeededRun`).
    void OpenWeeklyRoad();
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
    void StartRun(std::shared_ptr<Modifier> modifier);
    void ShowWeeklyBest() const;
    bool ActOnBypassFlags();
    void HideHub() const;
    void RefreshAssistBadge() const;
    // The menu composition under its camera, or the run's camera.
    void ShowComposition(bool shown) const;
    void LoadBehindTransition(std::string scene, bool hideHub);
    engine::Routine PayTimedRewardWhenEarned(std::shared_ptr<RewardedSingleAdData> ad);

    std::shared_ptr<RewardedSingleAdData> m_TimedAd;
};
