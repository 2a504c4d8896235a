#pragma once
// The state "GameOver": the results screen after a run. It copies the run's numbers from the crash record,
// reports the run, shows the two drivers cheering, counts coins, gems and score up over a second, shows the
// new-best badge as the count passes the best, offers to double the coins for a rewarded ad, opens the
// missions panel when a mission is complete, and saves the record. Leaving enters the score in the high-score
// table, saves again and tears the run down. Its layout is the screen "Results"; its buttons carry
// GoToLoadout, RunAgain, OpenGarage, OpenDressingRoom and OpenMultiplierAd.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/dressing/CelebratingDrivers.h"
#include "game/flow/AState.h"
#include "game/vehicle/CharacterCollider.h"

#include <memory>

class MissionUI;
class TrackManager;
struct RewardedSingleAdData;

class GameOverState : public AState
{
public:
    static constexpr const char* k_Name = "GameOver";
    static constexpr float k_CountUpTime = 1.0f;
    static constexpr int k_RatePromptCount = 4;

    // Scene values.
    engine::Ref<TrackManager> trackManager;
    engine::Ref<engine::GameObject> canvas, canvasGameOver;
    engine::Ref<MissionUI> missionPopup;
    engine::Ref<engine::Text> premiumText, coinsText, distanceText;
    engine::Ref<engine::GameObject> bestScoreMarker, bottomButtonsContainer, garageButton, tutorialLayer;
    engine::Ref<engine::GameObject> adsRewardedSection;

    DeathEvent deathEvent;
    bool didMultiplyCoins = false;

    void Enter(AState* from) override;
    void Exit(AState* to) override;
    void Tick() override;
    std::string GetName() override { return k_Name; }

    void GoToLoadout();
    void RunAgain();
    void OpenGarage();
    void OpenDressingRoom();
    void OpenMultiplierAd();
    void MultiplyCoinsBy(float multiplier);
    void GameOverAnimations();

    // The numbers the count-ups show now.
    int shownCoins() const { return static_cast<int>(m_ShownCoins); }
    int shownScore() const { return static_cast<int>(m_ShownScore); }
    bool isLeaving() const { return m_Leaving; }
    const CelebratingDrivers& celebration() const { return m_Celebration; }

protected:
    void Start() override;

private:
    void BindOperations();
    void PlaceGarageButton(bool onboarding) const;
    // Counts the text up from 0 in whole numbers; the badge follows the score's count (ShowBestScoreMarker).
    engine::Tween CountUp(float& shown, int end, const engine::Ref<engine::Text>& text);
    void ShowBestScoreMarker() const;
    void RecordHighscoreEvent() const;
    void Leave(std::string nextState, bool* bypassFlag);
    engine::Routine WaitForDoublingAd(std::shared_ptr<RewardedSingleAdData> ad);

    float m_ShownCoins = 0.0f, m_ShownPremium = 0.0f, m_ShownScore = 0.0f;
    bool m_Leaving = false;
    CelebratingDrivers m_Celebration;
};
