/*
 * Presents the outcome of a run, offers to double its coins for an ad, and leads on to the hub or
 * another run. Enter resets the visit's flags, copies the death data and starts the count-ups, and
 * Tick keeps the marker and the ad section current. The exits all go through Leave, which asks the
 * GameManager for the next state from the transition's callback. This state inserts the score into
 * the save record only in Exit, so its comparisons with the highest score come before that
 * insertion.
 */
#include "game/flow/GameOverState.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenLayout.h"
#include "game/ads/AdsRewardedManager.h"
#include "game/ads/RewardedSingleAdData.h"
#include "game/audio/MusicPlayer.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadoutState.h"
#include "game/persistence/SaveManager.h"
#include "game/platform/LocalCloudAnalyticsService.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/services/analytics/CloudAnalyticsManager.h"
#include "game/services/update/RateMeController.h"
#include "game/track/run/TrackManager.h"
#include "game/ui/MissionUI.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/TransitionScreen.h"
#include "game/ui/UINavigationController.h"
#include "game/vehicle/CharacterInputController.h"

#include <cmath>

void GameOverState::Start()
{
    BindOperations();
}

// The names are the operations the layout's controls call, so they must match the layout's
// spelling. An object without a ScreenLayout gets no bindings.
void GameOverState::BindOperations()
{
    engine::ScreenLayout* layout = GetComponent<engine::ScreenLayout>();
    if (layout == nullptr)
    {
        return;
    }
    layout->Bind("GoToLoadout", [this] { GoToLoadout(); });
    layout->Bind("RunAgain", [this] { RunAgain(); });
    layout->Bind("OpenGarage", [this] { OpenGarage(); });
    layout->Bind("OpenDressingRoom", [this] { OpenDressingRoom(); });
    layout->Bind("OpenMultiplierAd", [this] { OpenMultiplierAd(); });
}

void GameOverState::Enter(AState*)
{
    // The same state object serves every visit, so both flags must be reset or an earlier visit
    // would block the doubling and the exits.
    didMultiplyCoins = false;
    m_Leaving = false;
    ScreenWidgets::Show(canvas, true);
    ScreenWidgets::Show(canvasGameOver, true);
    PlayerData& record = SaveManager::instance()->playerData;
    const bool onboarding = record.ftueLevel == FTUE_LEVEL::ONBOARDING;
    PlaceGarageButton(onboarding);
    if (onboarding)
    {
        CloudAnalyticsManager::Instance()->LogEventWhenReady(
            LocalCloudAnalyticsService::EventTutorialComplete);
    }
    // Swaps the last navigation action for this screen's own way back to the hub; Leave removes it
    // again.
    UINavigationController::actionStack.RemoveLastAction();
    UINavigationController::actionStack.AddAction([this] { GoToLoadout(); });
    const TrackManager* track = trackManager.Get();
    const CharacterInputController* car = track != nullptr ? track->characterController.Get() : nullptr;
    CharacterCollider* collider = car != nullptr ? car->characterCollider.Get() : nullptr;
    if (collider != nullptr)
    {
        // The death data is copied, so the screen goes on showing these numbers whatever happens
        // to the collider later. If a link between track and collider is missing, deathEvent stays
        // as it was.
        collider->DisableInvincibility();
        deathEvent = collider->deathData();
    }
    AnalyticsController::SendCustomEvent(
        ANALYTICS_EVENT::ZUM_RUN_END,
        {{AnalyticsController::GetReadableEventName(ANALYTICS_PROPERTY::ZUM_COIN), deathEvent.coins},
         {AnalyticsController::GetReadableEventName(ANALYTICS_PROPERTY::ZUM_GEM), deathEvent.premium},
         {AnalyticsController::GetReadableEventName(ANALYTICS_PROPERTY::ZUM_SCORE),
          static_cast<int>(std::floor(deathEvent.worldDistance))}});
    m_Celebration.Show();
    MissionUI* missions = missionPopup.Get();
    if (missions != nullptr && SaveManager::instance()->AnyMissionComplete() && !onboarding)
    {
        missions->Open();
    }
    else if (missions != nullptr)
    {
        // Hidden explicitly, so a popup left active earlier does not appear when no mission is
        // complete or during onboarding.
        missions->gameObject().SetActive(false);
    }
    GameOverAnimations();
    SaveManager::instance()->Save();
    RecordHighscoreEvent();
}

// Works in both directions: a button moved to the tutorial layer while onboarding returns to the
// bottom container on a later visit.
void GameOverState::PlaceGarageButton(bool onboarding) const
{
    engine::GameObject* button = garageButton.Get();
    engine::GameObject* parent = onboarding ? tutorialLayer.Get() : bottomButtonsContainer.Get();
    if (button != nullptr && parent != nullptr)
    {
        // The screen was just shown: its layout is brought up to date first, so the button keeps its place.
        engine::Canvas::ForceUpdateCanvases();
        button->transform().SetParent(&parent->transform(), true);
    }
    ScreenWidgets::Show(tutorialLayer, onboarding);
}

void GameOverState::RecordHighscoreEvent() const
{
    // A tie is not a new record: a distance of 1200.8 counts as 1200 and does not beat a best of
    // 1200.
    if (static_cast<int>(std::floor(deathEvent.worldDistance)) <= SaveManager::instance()->GetHighestScore())
    {
        return;
    }
    RateMeController* rating = RateMeController::Instance();
    rating->RecordEvent(MEANINGFUL_RATE_EVENT::HIGHSCORE_ACHIEVED);
    // Tests for equality, so the popup comes with exactly the k_RatePromptCount-th record and not
    // with later ones.
    if (rating->GetEventOccurences(MEANINGFUL_RATE_EVENT::HIGHSCORE_ACHIEVED) == k_RatePromptCount)
    {
        rating->ShowRatePopup();
    }
}

void GameOverState::GameOverAnimations()
{
    CountUp(m_ShownCoins, deathEvent.coins, coinsText);
    CountUp(m_ShownPremium, deathEvent.premium, premiumText);
    // This update also tests the marker, so it appears while the number climbs: with a best of 500
    // and a score of 800 it shows once the count reaches 501.
    CountUp(m_ShownScore, deathEvent.score, distanceText)
        .OnUpdate(
            [this]
            {
                ScreenWidgets::SetText(distanceText, std::to_string(shownScore()));
                ShowBestScoreMarker();
            });
}

// The tween writes to shown through a reference long after this call returns, so callers must pass
// a member and never a local. The text shows the value without its fraction, 37.9 as 37.
engine::Tween GameOverState::CountUp(float& shown, int end, const engine::Ref<engine::Text>& text)
{
    shown = 0.0f;
    ScreenWidgets::SetText(text, "0");
    return engine::Tweens::To(*this, shown, static_cast<float>(end), k_CountUpTime)
        .SetEase(engine::Ease::Linear)
        .OnUpdate([&shown, text] { ScreenWidgets::SetText(text, std::to_string(static_cast<int>(shown))); });
}

void GameOverState::ShowBestScoreMarker() const
{
    ScreenWidgets::Show(bestScoreMarker, shownScore() > SaveManager::instance()->GetHighestScore());
}

void GameOverState::Tick()
{
    ShowBestScoreMarker();
    // Tested every frame because an ad can finish loading while the screen is already open.
    ScreenWidgets::Show(adsRewardedSection,
                        !didMultiplyCoins && AdsRewardedManager::Instance()->isAdLoaded(RewardedType::Type1));
}

void GameOverState::OpenMultiplierAd()
{
    std::shared_ptr<RewardedSingleAdData> ad = AdsRewardedManager::Instance()->ShowAd(RewardedType::Type1);
    if (ad != nullptr)
    {
        StartCoroutine(WaitForDoublingAd(std::move(ad)));
    }
}

engine::Routine GameOverState::WaitForDoublingAd(std::shared_ptr<RewardedSingleAdData> ad)
{
    // The routine's own copy is read by reference: this compiler releases a by-value capture of a co_await's
    // temporary twice, which would free the ad's record while others still hold it.
    co_await engine::WaitUntil([&ad] { return IsFinalStatus(ad->status); });
    // The flag is tested again after the wait: if two ads were pending, the first one to pay sets
    // it and the second adds nothing.
    if (ad->status != RewardedAdStatus::UserEarnedReward || didMultiplyCoins)
    {
        co_return;
    }
    ScreenWidgets::Show(adsRewardedSection, false);
    MultiplyCoinsBy(2.0f);
    AnalyticsController::SendCustomEvent(
        ANALYTICS_EVENT::ZUM_FREE_REWARD,
        {{AnalyticsController::GetReadableEventName(ANALYTICS_PROPERTY::ZUM_SOURCE), "zum_win_screen"}});
}

// Adds only the part beyond the run's own coins. With 120 coins and a multiplier of 2, the record
// gains 120 and the label shows 240.
void GameOverState::MultiplyCoinsBy(float multiplier)
{
    didMultiplyCoins = true;
    SaveManager& save = *SaveManager::instance();
    save.playerData.coins +=
        static_cast<int>(std::floor((multiplier - 1.0f) * static_cast<float>(deathEvent.coins)));
    save.Save();
    // Must come before the label is set, or a coin count-up still running would overwrite the
    // multiplied total.
    engine::Tweens::Kill(*this, true);
    ScreenWidgets::SetText(
        coinsText, std::to_string(static_cast<int>(static_cast<float>(deathEvent.coins) * multiplier)));
}

void GameOverState::GoToLoadout()
{
    Leave(LoadoutState::k_Name, nullptr);
}

void GameOverState::RunAgain()
{
    Leave("Game", nullptr);
}

void GameOverState::OpenGarage()
{
    Leave(LoadoutState::k_Name, &LoadoutState::byPassToGarage);
}

void GameOverState::OpenDressingRoom()
{
    Leave(LoadoutState::k_Name, &LoadoutState::byPassToDressingRoom);
}

// bypassFlag is written only when the transition calls back, so it must point to something that
// outlives this call, as the static flags of LoadoutState do.
void GameOverState::Leave(std::string nextState, bool* bypassFlag)
{
    // A second press during the transition would otherwise remove another navigation action and
    // request a second switch.
    if (m_Leaving)
    {
        return;
    }
    m_Leaving = true;
    if (MusicPlayer* music = MusicPlayer::instance())
    {
        music->StartCoroutine(music->StartFade(0.25f, 0.0f));
    }
    if (TrackManager* track = trackManager.Get())
    {
        track->SetIsRerun(false);
    }
    UINavigationController::actionStack.RemoveLastAction();
    // The callback runs later, so it holds a Ref it can test in case this state is gone, and its
    // own copy of the name.
    TransitionScreen::Instance()->TurnOn(
        [self = engine::Ref<GameOverState>(this), nextState, bypassFlag]
        {
            GameOverState* state = self.Get();
            if (state == nullptr || state->manager.Get() == nullptr)
            {
                return;
            }
            // Set before the switch, because SwitchState can run the hub's Enter at once.
            if (bypassFlag != nullptr)
            {
                *bypassFlag = true;
            }
            state->manager->SwitchState(nextState);
        });
}

void GameOverState::Exit(AState*)
{
    m_Celebration.Hide();
    ScreenWidgets::Show(canvas, false);
    ScreenWidgets::Show(canvasGameOver, false);
    SaveManager& save = *SaveManager::instance();
    if (TrackManager* track = trackManager.Get())
    {
        // The score is read and saved before End is called on the track. The return skips the save
        // below, which serves the case without a track.
        save.InsertScore(track->score(), save.playerData.previousName);
        save.Save();
        track->End();
        return;
    }
    save.Save();
}
