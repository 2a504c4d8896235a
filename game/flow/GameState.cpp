/*
 * Drives a run from its start to the switch to the results. Enter resets the per-visit values and
 * calls StartGame, which SecondWind calls again after a continue. Tick advances power-ups and
 * watches the lives, while FixedUpdate writes the countdown and the counters. m_Finished separates
 * the phases: it turns true at the final crash or a quit, and StartGame clears it. A crash passes
 * through OnFinalCrash, WaitForGameOver and OpenGameOverPopup, then on to SecondWind or GameOver.
 * The top entry of the back-action stack must fit the phase, so pausing, resuming, the offer and a
 * continue each replace it.
 */
#include "game/flow/GameState.h"

#include "engine/assets/AssetBundleManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenLayout.h"
#include "game/ads/AdsRewardedManager.h"
#include "game/ads/RewardedSingleAdData.h"
#include "game/audio/MusicPlayer.h"
#include "game/flow/GameManager.h"
#include "game/persistence/SaveManager.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/track/catalogue/ConsumableDatabase.h"
#include "game/track/placeholders/Collectable.h"
#include "game/track/placeholders/TutorialState.h"
#include "game/track/run/TrackManager.h"
#include "game/ui/BestScoreMessage.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/TimeBar.h"
#include "game/ui/TransitionScreen.h"
#include "game/ui/UINavigationController.h"
#include "game/vehicle/CharacterCollider.h"
#include "game/vehicle/CharacterInputController.h"
#include "game/vehicle/PowerupIcon.h"

#include <algorithm>
#include <cmath>

namespace
{
// The fade is a coroutine started on the music player, not on this state. Without a player the
// call does nothing.
void FadeMusic(float volume)
{
    if (MusicPlayer* music = MusicPlayer::instance())
    {
        music->StartCoroutine(music->StartFade(GameState::k_VolumeFade, volume));
    }
}

// The power-up templates of the theme bundle; the last theme bundle listed is the one the catalogue uses.
ConsumableDatabase* FindConsumableDatabase()
{
    const engine::AssetBundle* themes = nullptr;
    for (const std::string& bundle : engine::AssetBundleManager::GetAllAssetBundles())
    {
        // The loop does not stop at a match, so a later theme bundle replaces an earlier one.
        if (bundle.starts_with("themes/"))
        {
            themes = engine::AssetBundleManager::GetLoadedAssetBundle(bundle);
        }
    }
    // The cast gives null when the asset is of another type, and StartGame then leaves the track's
    // catalogue unset.
    return themes != nullptr ? dynamic_cast<ConsumableDatabase*>(themes->LoadDataAsset("ConsumableDatabase"))
                             : nullptr;
}

// Writes the text only when the value differs from the cached one. StartGame sets the caches to
// -1, so a count of 0 is written at the start of a run too.
void SetCount(const engine::Ref<engine::Text>& text, int value, int& cached)
{
    if (value != cached)
    {
        cached = value;
        ScreenWidgets::SetText(text, std::to_string(value));
    }
}
} // namespace

void GameState::Start()
{
    BindOperations();
    // Room for every power-up ending in one frame, so a run's frames allocate nothing for them.
    toRemove.reserve(k_PowerupRoom);
    toRemoveIcon.reserve(k_PowerupRoom);
    m_PowerupIcons.reserve(k_PowerupRoom);
    m_SpareIcons.reserve(k_PowerupRoom);
    // Icons made ahead and used again, so a pick-up in the run copies no object.
    for (size_t i = 0;
         i < k_IconStock && powerupIconTemplate.Get() != nullptr && powerupZone.Get() != nullptr; ++i)
    {
        m_SpareIcons.emplace_back(engine::Instantiate(*powerupIconTemplate.Get(), &powerupZone->transform()));
    }
}

// Connects the layout's operation names to methods. The names must match those the buttons carry.
// Without a layout it returns early, and the time bar's end is not connected either.
void GameState::BindOperations()
{
    engine::ScreenLayout* layout = GetComponent<engine::ScreenLayout>();
    if (layout == nullptr)
    {
        return;
    }
    layout->Bind("Pause", [this] { Pause(); });
    layout->Bind("Resume", [this] { Resume(); });
    layout->Bind("QuitToLoadout", [this] { QuitToLoadout(); });
    layout->Bind("PremiumForLife", [this] { PremiumForLife(); });
    layout->Bind("OpenContinueAd", [this] { OpenContinueAd(); });
    layout->Bind("GiveUp", [this] { GameOver(); });
    if (TimeBar* bar = timeBar.Get())
    {
        // Running out of time has the same result as pressing GiveUp.
        bar->onTimerEnd = [this] { GameOver(); };
    }
}

// Null when there is no track or the track has no controller, so callers check the result before
// use.
CharacterInputController* GameState::car() const
{
    const TrackManager* track = trackManager.Get();
    return track != nullptr ? track->characterController.Get() : nullptr;
}

bool GameState::isRunning() const
{
    const GameManager* machine = manager.Get();
    return !m_Finished && machine != nullptr && machine->topState() == this;
}

bool GameState::isOfferShown() const
{
    const engine::GameObject* offer = gameOverPopup.Get();
    return offer != nullptr && offer->activeSelf();
}

void GameState::Enter(AState*)
{
    currentNumberOfConsecutiveAdsToRespawn = 0;
    MusicPlayer* music = MusicPlayer::instance();
    // A stem that already has the theme's name is left alone, so the same music is not set again.
    if (music != nullptr && (music->GetStem() == nullptr || music->GetStem()->name() != gameTheme))
    {
        music->SetStem(engine::AudioClip::Load(gameTheme));
    }
    m_GameoverSelectionDone = false;
    didStartTransition = false;
    ShowRunControls(false);
    // This adds an entry where later phases swap one, so SwapBackAction has an entry of this state
    // to replace.
    UINavigationController::actionStack.AddAction([this] { Pause(); });
    // The price goes back to 2 on each entry. PremiumForLife raises it to 5 for the rest of the
    // visit.
    premiumCostForRerun = k_FirstContinuePrice;
    StartGame();
}

// Used both for a fresh run and for a continue; the track's rerun flag tells them apart. Without a
// track or vehicle it only sets the panels and returns.
void GameState::StartGame()
{
    ScreenWidgets::Show(canvas, true);
    ScreenWidgets::Show(wholeUI, true);
    ScreenWidgets::Show(pauseMenu, false);
    ScreenWidgets::Show(gameOverPopup, false);
    TrackManager* track = trackManager.Get();
    CharacterInputController* vehicle = car();
    if (track == nullptr || vehicle == nullptr)
    {
        return;
    }
    // The catalogue is looked up once per track and kept there. Its power-ups' icons are preloaded
    // here so that this work falls before the run begins.
    if (track->consumableDatabase == nullptr)
    {
        if (ConsumableDatabase* database = FindConsumableDatabase())
        {
            track->consumableDatabase = database;
            database->Load();
            for (const engine::Ref<Collectable>& powerUp : database->consumbales)
            {
                if (const Collectable* shape = powerUp.Get())
                {
                    PowerupIcon::Preload(*shape);
                }
            }
        }
    }
    // A continue keeps the single life SecondWind gave. Refilling to maxLife here would overwrite
    // it.
    if (!track->isRerun())
    {
        vehicle->SetCurrentLife(vehicle->maxLife);
        if (BestScoreMessage* banner = bestScoreMessage.Get())
        {
            banner->Init();
        }
    }
    // StopPickups turned the collider off at the last crash, so a continue has to turn it on
    // again.
    if (CharacterCollider* collider = vehicle->characterCollider.Get())
    {
        collider->SetEnabled(true);
    }
    // The modifier comes after the lives are set and before the track begins, so a change it makes
    // to the lives is not overwritten by the refill above.
    currentModifier->OnRunStart(*this);
    track->Begin();
    m_Finished = false;
    m_Paused = false;
    m_PowerupIcons.clear();
    // No real count is expected to be -1, so the next FixedUpdate rewrites the counters even if
    // the numbers have not changed.
    cachedCoins = cachedPremiumCoins = cachedMultiplier = cachedScore = -1;
}

void GameState::Exit(AState*)
{
    currentModifier->OnRunLeave(*this);
    ScreenWidgets::Show(canvas, false);
    ClearPowerups();
}

// Once the run is finished, only the ad button is kept up to date. Otherwise the lives are checked
// before the power-ups, so a frame that finds no lives left ticks neither power-ups nor the
// modifier.
void GameState::Tick()
{
    if (m_Finished)
    {
        AdsRewardedManager* ads = AdsRewardedManager::Instance();
        // Checked each frame because an ad may finish loading while the offer is open. With a
        // maximum of 5, a count of 4 still shows the button and a count of 5 hides it.
        ScreenWidgets::Show(adButton,
                            currentNumberOfConsecutiveAdsToRespawn < maxNumberOfConsecutiveAdsToRespawn &&
                                ads->isAdLoaded(RewardedType::Type1));
        return;
    }
    CharacterInputController* vehicle = car();
    if (vehicle == nullptr)
    {
        return;
    }
    ShowPauseControl();
    if (vehicle->currentLife() <= 0)
    {
        OnFinalCrash(*vehicle);
        return;
    }
    // This must follow ShowPauseControl, which may just have shown the controls. During the
    // tutorial they are hidden again in the same frame.
    if (!TutorialState::Instance()->isTutorialEnd)
    {
        ShowRunControls(false);
    }
    TickPowerups(*vehicle);
    currentModifier->OnRunTick(*this);
}

// Only ever shows the controls. Hiding them is left to the pause, crash and tutorial paths. The
// time scale test keeps them hidden while Pause holds it at 0.
void GameState::ShowPauseControl() const
{
    const TrackManager* track = trackManager.Get();
    if (track != nullptr && track->isMoving() && engine::Time::timeScale() == 1.0f)
    {
        ShowRunControls(true);
    }
}

void GameState::ShowRunControls(bool shown) const
{
    ScreenWidgets::Show(pauseButton, shown);
    ScreenWidgets::Show(boosterButton, shown);
}

// Stops what belongs to the live run, then hands over to WaitForGameOver. The consumables are
// cleaned before their icons are put away, and pickups are stopped so none is collected during the
// wait.
void GameState::OnFinalCrash(CharacterInputController& vehicle)
{
    ShowRunControls(false);
    vehicle.CleanConsumable();
    vehicle.ShowFinalCrash();
    ClearPowerups();
    StopPickups();
    if (CharacterCollider* collider = vehicle.characterCollider.Get())
    {
        // A run can end without a hit (a modifier takes the lives): the results read these numbers.
        collider->PopulateStopData();
        if (engine::ParticleSystem* knockOut = collider->koParticle.Get())
        {
            knockOut->gameObject().SetActive(true);
        }
    }
    StartCoroutine(WaitForGameOver());
}

engine::Routine GameState::WaitForGameOver()
{
    AnalyticsController::SendCustomEvent(ANALYTICS_EVENT::ZUM_REVIVE_POPUP_SEEN);
    // Set ahead of the wait, so that Tick does not see the empty lives again and start a second
    // crash sequence.
    m_Finished = true;
    if (TrackManager* track = trackManager.Get())
    {
        track->StopMove();
    }
    ShowRunControls(false);
    engine::Shader::SetGlobalFloat("_BlinkingValue", 0.0f);
    co_await engine::WaitForSeconds(k_GameOverWait);
    // The modifier decides whether a continue is offered: the popup opens only when OnRunEnd
    // returns true.
    if (currentModifier->OnRunEnd(*this))
    {
        FadeMusic(k_QuietVolume);
        OpenGameOverPopup();
    }
}

void GameState::StopPickups() const
{
    CharacterInputController* vehicle = car();
    if (CharacterCollider* collider = vehicle != nullptr ? vehicle->characterCollider.Get() : nullptr)
    {
        collider->SetEnabled(false);
    }
}

// Works in two passes: the first ticks the power-ups and notes the ended ones, the second removes
// them. Erasing during the first pass would invalidate the loop over the vehicle's list.
void GameState::TickPowerups(CharacterInputController& vehicle)
{
    for (const engine::Ref<Collectable>& entry : vehicle.consumables())
    {
        Collectable* powerUp = entry.Get();
        if (powerUp == nullptr)
        {
            continue;
        }
        // Finds the icon already linked to this power-up. None is found for one that has just
        // started, which is how ShowIconFor comes to be called.
        auto linked =
            std::find_if(m_PowerupIcons.begin(), m_PowerupIcons.end(),
                         [powerUp](const engine::Ref<PowerupIcon>& icon)
                         { return icon.Get() != nullptr && icon->linkedConsumable.Get() == powerUp; });
        PowerupIcon* icon = linked != m_PowerupIcons.end() ? linked->Get() : nullptr;
        powerUp->Tick(vehicle);
        if (!powerUp->active())
        {
            toRemove.push_back(powerUp);
            // Pushed even when null, so both lists keep the same indexes. If the first and third
            // power-ups end together, entries 0 and 1 of each list belong to them in that order.
            toRemoveIcon.push_back(icon);
        }
        else if (icon == nullptr)
        {
            ShowIconFor(*powerUp);
        }
    }
    // Every power-up whose time ran out in this frame ends in this frame.
    auto& running = vehicle.consumables();
    for (size_t i = 0; i < toRemove.size(); ++i)
    {
        // Ended needs the live object, so it runs before Destroy.
        toRemove[i]->Ended(vehicle);
        engine::Destroy(&toRemove[i]->gameObject());
        if (PowerupIcon* icon = toRemoveIcon[i])
        {
            PutIconAway(*icon);
            std::erase_if(m_PowerupIcons,
                          [icon](const engine::Ref<PowerupIcon>& entry) { return entry.Get() == icon; });
        }
        std::erase_if(running, [gone = toRemove[i]](const engine::Ref<Collectable>& entry)
                      { return entry.Get() == gone; });
    }
    if (!toRemove.empty())
    {
        // Closes the gaps once, after all removals of this frame.
        ArrangePowerupIcons();
    }
    // Clearing keeps the reserved capacity, so the lists can be filled again without allocating.
    toRemove.clear();
    toRemoveIcon.clear();
}

void GameState::ArrangePowerupIcons() const
{
    const PowerupIcon* shape = powerupIconTemplate.Get();
    const auto* cell = shape != nullptr ? shape->GetComponent<engine::RectTransform>() : nullptr;
    if (cell == nullptr)
    {
        return;
    }
    for (size_t i = 0; i < m_PowerupIcons.size(); ++i)
    {
        PowerupIcon* icon = m_PowerupIcons[i].Get();
        if (auto* place = icon != nullptr ? icon->GetComponent<engine::RectTransform>() : nullptr)
        {
            // Each place is one template height below the one before. With a height of 100, icons
            // 0, 1 and 2 sit 0, 100 and 200 below the template.
            place->SetAnchoredPosition(cell->anchoredPosition() -
                                       glm::vec2(0.0f, cell->sizeDelta().y * static_cast<float>(i)));
        }
    }
}

// Takes a spare icon first and makes a new one only when the stock is empty. Icons made this way
// join the spares later through PutIconAway.
void GameState::ShowIconFor(Collectable& powerUp)
{
    PowerupIcon* icon = nullptr;
    if (!m_SpareIcons.empty())
    {
        icon = m_SpareIcons.back().Get();
        m_SpareIcons.pop_back();
    }
    else if (powerupIconTemplate.Get() != nullptr && powerupZone.Get() != nullptr)
    {
        icon = engine::Instantiate(*powerupIconTemplate.Get(), &powerupZone->transform());
    }
    if (icon == nullptr)
    {
        return;
    }
    // Linked before it is made active, so it never appears without its power-up.
    icon->Link(powerUp);
    icon->gameObject().SetActive(true);
    m_PowerupIcons.emplace_back(icon);
    ArrangePowerupIcons();
}

void GameState::PutIconAway(PowerupIcon& icon)
{
    icon.gameObject().SetActive(false);
    // Drops the link, so a spare icon is not tied to a power-up that has ended.
    icon.linkedConsumable = nullptr;
    m_SpareIcons.emplace_back(&icon);
}

// Puts the icons and the sound away but leaves the vehicle's consumables alone. It can be called
// repeatedly: with no icons shown, the loop has nothing to do.
void GameState::ClearPowerups()
{
    for (const engine::Ref<PowerupIcon>& icon : m_PowerupIcons)
    {
        if (PowerupIcon* shown = icon.Get())
        {
            PutIconAway(*shown);
        }
    }
    m_PowerupIcons.clear();
    CharacterInputController* vehicle = car();
    if (engine::AudioSource* sound = vehicle != nullptr ? vehicle->powerupSource.Get() : nullptr)
    {
        sound->Stop();
    }
}

// Refreshes the display only while this state is on top and the run is not finished, so the
// counters stand still behind the offer.
void GameState::FixedUpdate()
{
    const TrackManager* track = trackManager.Get();
    const CharacterInputController* vehicle = car();
    if (m_Finished || track == nullptr || vehicle == nullptr || manager.Get() == nullptr ||
        manager->topState() != this)
    {
        return;
    }
    RefreshCountdown(*track);
    // Uncovers the screen once the track's segments are loaded and its start time has come near
    // enough. The flag is reset only in Enter, so a continue does not start the transition again.
    if (track->isAllSegmentsLoaded() && track->timeToStart() >= -track->startingTimeOffset &&
        !didStartTransition)
    {
        didStartTransition = true;
        TransitionScreen::Instance()->TurnOff(TransitionScreen::TRANSITION_TIME, 0.0f);
    }
    RefreshCounters(*track, *vehicle);
}

void GameState::RefreshCountdown(const TrackManager& track) const
{
    engine::Text* text = countdownText.Get();
    if (text == nullptr)
    {
        return;
    }
    const float t = track.timeToStart();
    const bool shown = t >= 0.0f && t < TrackManager::k_CountdownToStartLength;
    // The text is hidden by scaling it to 0, not by deactivating its object.
    text->transform().SetLocalScale(glm::vec3(shown ? 1.0f : 0.0f));
    if (shown && t > track.startingTimeOffset)
    {
        // Rounded up, so 2.3 seconds left reads 3. The comparison below skips the write while the
        // number stays the same.
        const std::string number = std::to_string(static_cast<int>(std::ceil(t)));
        if (text->text() != number)
        {
            text->SetText(number);
        }
    }
}

void GameState::RefreshCounters(const TrackManager& track, const CharacterInputController& vehicle)
{
    SetCount(coinText, vehicle.coins(), cachedCoins);
    SetCount(premiumText, vehicle.premium(), cachedPremiumCoins);
    SetCount(scoreText, track.score(), cachedScore);
    if (track.multiplier() != cachedMultiplier)
    {
        cachedMultiplier = track.multiplier();
        // A multiplier of 3 becomes X3.
        multiplierStringBuilder = multiplierOperator + std::to_string(cachedMultiplier);
        ScreenWidgets::SetText(multiplierText, multiplierStringBuilder);
    }
}

// Prepares the prices and the balance before the popup is shown, then starts the countdown. The
// gem button can be pressed only if the saved balance covers the price.
void GameState::OpenGameOverPopup()
{
    ScreenWidgets::SetText(premiumCurrencyReviveCost, std::to_string(premiumCostForRerun));
    const int balance = SaveManager::instance()->playerData.premium;
    if (engine::Button* button = premiumForLifeButton.Get())
    {
        button->SetInteractable(balance >= premiumCostForRerun);
    }
    ScreenWidgets::SetText(premiumCurrencyOwned, std::to_string(balance));
    ClearPowerups();
    ScreenWidgets::Show(gameOverPopup, true);
    if (TimeBar* bar = timeBar.Get())
    {
        bar->StartTimer();
    }
    // An empty action makes the back control do nothing while the offer is open.
    SwapBackAction([] {});
}

// Replaces the top entry, so the stack keeps its depth however often the run is paused or
// continued. It relies on the entry Enter added.
void GameState::SwapBackAction(std::function<void()> action) const
{
    UINavigationController::actionStack.RemoveLastAction();
    UINavigationController::actionStack.AddAction(std::move(action));
}

// The first choice wins: m_GameoverSelectionDone blocks a second press or an ad until SecondWind
// clears it. The bar is killed first, so its end cannot call GameOver after the gems are spent.
void GameState::PremiumForLife()
{
    if (m_GameoverSelectionDone)
    {
        return;
    }
    if (TimeBar* bar = timeBar.Get())
    {
        bar->Kill();
    }
    m_GameoverSelectionDone = true;
    SaveManager::instance()->playerData.premium -= premiumCostForRerun;
    if (CharacterInputController* vehicle = car())
    {
        // The price leaves the saved balance in full, but the run's own count stops at 0. With 1
        // gem in the run and a price of 2, it subtracts 1.
        vehicle->SetPremium(vehicle->premium() - std::min(vehicle->premium(), premiumCostForRerun));
    }
    premiumCostForRerun = k_LaterContinuePrice;
    SecondWind();
}

void GameState::OpenContinueAd()
{
    if (m_GameoverSelectionDone)
    {
        return;
    }
    m_GameoverSelectionDone = true;
    // Counted when the ad is asked for, so one closed early uses up a try as well.
    currentNumberOfConsecutiveAdsToRespawn += 1;
    if (TimeBar* bar = timeBar.Get())
    {
        // Paused, not killed, because closing the ad brings the offer back with the bar running.
        bar->Pause();
    }
    std::shared_ptr<RewardedSingleAdData> ad = AdsRewardedManager::Instance()->ShowAd(RewardedType::Type1);
    AnalyticsController::SendCustomEvent(ANALYTICS_EVENT::ZUM_REVIVE_AD_PRESSED);
    if (ad != nullptr)
    {
        StartCoroutine(WaitForContinueAd(std::move(ad)));
    }
}

engine::Routine GameState::WaitForContinueAd(std::shared_ptr<RewardedSingleAdData> ad)
{
    // The routine's own copy is read by reference: this compiler releases a by-value capture of a co_await's
    // temporary twice, which would free the ad's record while others still hold it.
    co_await engine::WaitUntil([&ad] { return IsFinalStatus(ad->status); });
    if (ad->status == RewardedAdStatus::UserEarnedReward)
    {
        OnRewardedContinueAdCompleted("Reward", 1.0);
    }
    else if (ad->status == RewardedAdStatus::Closed)
    {
        OnRewardedContinueAdClosed();
    }
}

void GameState::OnRewardedContinueAdCompleted(const std::string&, double)
{
    if (TimeBar* bar = timeBar.Get())
    {
        bar->Kill();
    }
    SecondWind();
    AnalyticsController::SendCustomEvent(ANALYTICS_EVENT::ZUM_REVIVE_AD_SEEN);
}

// Lets the player choose again and restarts the countdown, since no reward was earned.
void GameState::OnRewardedContinueAdClosed()
{
    m_GameoverSelectionDone = false;
    if (TimeBar* bar = timeBar.Get())
    {
        bar->Restart();
    }
}

// Both kinds of continue end here. The selection flag is cleared so that the next crash can offer
// a choice again.
void GameState::SecondWind()
{
    FadeMusic(k_RunVolume);
    SwapBackAction([this] { Pause(); });
    m_GameoverSelectionDone = false;
    TrackManager* track = trackManager.Get();
    CharacterInputController* vehicle = car();
    if (track == nullptr || vehicle == nullptr)
    {
        return;
    }
    vehicle->SetCurrentLife(1);
    // Must be set before StartGame, which reads the flag to keep the life at 1 and leave the
    // best-score banner as it is.
    track->SetIsRerun(true);
    vehicle->StartRunning();
    StartGame();
}

// Reached from the button, the bar's end and QuitToLoadout. Killing the bar first keeps its timer
// from asking for the switch again.
void GameState::GameOver()
{
    if (TimeBar* bar = timeBar.Get())
    {
        bar->Kill();
    }
    if (GameManager* machine = manager.Get())
    {
        machine->SwitchState("GameOver");
    }
}

// Does nothing when the run is finished, already paused, standing still or in its tutorial, so a
// repeated press or a call from OnApplicationPause changes nothing.
void GameState::Pause()
{
    const TrackManager* track = trackManager.Get();
    if (m_Finished || m_Paused || engine::AudioListener::pause() || track == nullptr || !track->isMoving() ||
        TutorialState::Instance()->isTutorialActionActive || !TutorialState::Instance()->isTutorialEnd)
    {
        return;
    }
    ShowRunControls(false);
    CharacterInputController* vehicle = car();
    if (CharacterCollider* collider = vehicle != nullptr ? vehicle->characterCollider.Get() : nullptr)
    {
        collider->PopulateStopData();
    }
    if (MusicPlayer* music = MusicPlayer::instance())
    {
        music->SetCurrentVolume(k_QuietVolume);
    }
    engine::Time::SetTimeScale(0.0f);
    ScreenWidgets::Show(pauseMenu, true);
    ScreenWidgets::Show(wholeUI, false);
    // Read before StopMove, because Resume uses it to decide whether to set the track going again.
    m_WasMoving = track->isMoving();
    trackManager->StopMove();
    m_Paused = true;
    SwapBackAction([this] { Resume(); });
}

// Restores time before starting the track's routine, and replaces the back action so that the next
// press pauses again.
void GameState::Resume()
{
    engine::Time::SetTimeScale(1.0f);
    // Pause refuses to run while the listener is paused, so this has to be lifted here.
    engine::AudioListener::SetPause(false);
    FadeMusic(k_RunVolume);
    ScreenWidgets::Show(pauseMenu, false);
    ScreenWidgets::Show(wholeUI, true);
    m_Paused = false;
    if (TrackManager* track = trackManager.Get(); track != nullptr && m_WasMoving)
    {
        track->StartCoroutine(track->WaitToStart(true, false));
    }
    SwapBackAction([this] { Pause(); });
}

// Ends the run without a continue offer and goes to the results by way of GameOver. The time scale
// is restored first, since the pause menu leaves it at 0.
void GameState::QuitToLoadout()
{
    engine::Time::SetTimeScale(1.0f);
    // Stops Tick's run logic and the counters while the transition covers the screen.
    m_Finished = true;
    m_Paused = false;
    StopPickups();
    if (TrackManager* track = trackManager.Get())
    {
        track->StopMove();
    }
    // The switch waits for the transition's callback. The callback holds a Ref and checks it,
    // since the state may no longer exist when it runs.
    TransitionScreen::Instance()->TurnOn(
        [self = engine::Ref<GameState>(this)]
        {
            if (GameState* state = self.Get())
            {
                state->GameOver();
                TransitionScreen::Instance()->TurnOff(TransitionScreen::TRANSITION_TIME, 0.0f);
            }
        });
}

void GameState::OnApplicationPause(bool paused)
{
    // Acts only on losing focus. Coming back does not resume, so the player returns to the pause
    // menu.
    if (paused && manager.Get() != nullptr && manager->topState() == this)
    {
        Pause();
    }
}
