#pragma once
// The state "Game": one run from the player's side. It shows the run's display, starts the track, keeps the
// counters up to date, ticks the running power-ups and their icons, pauses and resumes, notices the final
// crash, offers a continue for gems (2, then 5 in the same run) or for a rewarded ad (at most
// maxNumberOfConsecutiveAdsToRespawn per run) under the countdown bar, and otherwise switches to "GameOver".
// Its layout is the screen "RunHud"; its buttons carry Pause, Resume, QuitToLoadout, PremiumForLife,
// OpenContinueAd and GiveUp.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/AState.h"
#include "game/flow/Modifier.h"

#include <memory>
#include <string>
#include <vector>

class BestScoreMessage;
class Collectable;
class CharacterInputController;
class PowerupIcon;
class TimeBar;
class TrackManager;
struct RewardedSingleAdData;

class GameState : public AState
{
public:
    static constexpr const char* k_Name = "Game";
    static constexpr const char* multiplierOperator = "X";
    static constexpr int k_FirstContinuePrice = 2;
    static constexpr int k_LaterContinuePrice = 5;
    static constexpr float k_GameOverWait = 1.0f;
    static constexpr float k_RunVolume = 0.4f;
    static constexpr float k_QuietVolume = 0.14f;
    static constexpr float k_VolumeFade = 0.25f;
    static constexpr size_t k_PowerupRoom = 8;
    // One icon per power-up kind, made ahead.
    static constexpr size_t k_IconStock = 3;

    // Scene values.
    engine::Ref<TrackManager> trackManager;
    std::string gameTheme = "GameTheme";
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::Text> coinText, premiumText, scoreText, multiplierText, countdownText;
    engine::Ref<engine::GameObject> powerupZone;
    engine::Ref<BestScoreMessage> bestScoreMessage;
    engine::Ref<engine::GameObject> pauseMenu, wholeUI, pauseButton, boosterButton, gameOverPopup, adButton;
    engine::Ref<engine::Button> premiumForLifeButton;
    engine::Ref<engine::Text> premiumCurrencyOwned, premiumCurrencyReviveCost;
    engine::Ref<TimeBar> timeBar;
    engine::Ref<PowerupIcon> powerupIconTemplate;
    int maxNumberOfConsecutiveAdsToRespawn = 5;

    int premiumCostForRerun = k_FirstContinuePrice;
    std::shared_ptr<Modifier> currentModifier = std::make_shared<Modifier>();
    int currentNumberOfConsecutiveAdsToRespawn = 0;

    void Enter(AState* from) override;
    void Exit(AState* to) override;
    void Tick() override;
    std::string GetName() override { return k_Name; }

    void StartGame();
    void Pause();
    void Resume();
    void QuitToLoadout();
    void OpenGameOverPopup();
    void GameOver();
    void PremiumForLife();
    void OpenContinueAd();
    void SecondWind();
    void OnRewardedContinueAdCompleted(const std::string& key, double value);
    void OnRewardedContinueAdClosed();

    bool isFinished() const { return m_Finished; }
    // On top of the state stack with the run not over.
    bool isRunning() const;
    bool isPaused() const { return m_Paused; }
    bool isOfferShown() const;
    CharacterInputController* car() const;
    const std::vector<engine::Ref<PowerupIcon>>& powerupIcons() const { return m_PowerupIcons; }

protected:
    void Start() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;

private:
    void BindOperations();
    void ShowPauseControl() const;
    void ShowRunControls(bool shown) const;
    void OnFinalCrash(CharacterInputController& vehicle);
    // The run is over: nothing more is picked up, not even what a magnet was still pulling in.
    void StopPickups() const;
    void TickPowerups(CharacterInputController& vehicle);
    // The icons one under the other from the template's place, in the order their power-ups started.
    void ArrangePowerupIcons() const;
    void ShowIconFor(Collectable& powerUp);
    // Hides the icon and keeps it for the next power-up.
    void PutIconAway(PowerupIcon& icon);
    void ClearPowerups();
    void RefreshCountdown(const TrackManager& track) const;
    void RefreshCounters(const TrackManager& track, const CharacterInputController& vehicle);
    void SwapBackAction(std::function<void()> action) const;
    engine::Routine WaitForGameOver();
    engine::Routine WaitForContinueAd(std::shared_ptr<RewardedSingleAdData> ad);

    bool m_Finished = false;
    bool m_Paused = false;
    bool m_WasMoving = false;
    bool m_GameoverSelectionDone = false;
    bool didStartTransition = false;
    std::vector<engine::Ref<PowerupIcon>> m_PowerupIcons;
    std::vector<engine::Ref<PowerupIcon>> m_SpareIcons;
    std::vector<Collectable*> toRemove;
    std::vector<PowerupIcon*> toRemoveIcon;
    // The values last written into the counters; -1 forces a rewrite. The score's text changes only when it
    // does, so a frame of the same score lays out nothing.
    int cachedCoins = -1, cachedPremiumCoins = -1, cachedMultiplier = -1, cachedScore = -1;
    std::string multiplierStringBuilder;
};
