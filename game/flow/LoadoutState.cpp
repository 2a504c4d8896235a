/*
 * Runs the menu hub as one state of the game's state machine. Start disables the run button and
 * raises the cover; Tick waits until the theme and character catalogues are loaded, then redraws
 * the hub, enables the button and fades the cover. Enter redraws the hub too, then either follows
 * one bypass flag or lifts the transition and offers the daily reward. Runs and the larger scenes
 * open through a callback given to the transition screen, which looks the hub up again before
 * touching it, while the settings and konami scenes load directly.
 */
#include "game/flow/LoadoutState.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Shader.h"
#include "engine/ui/ScreenLayout.h"
#include "game/ads/AdsRewardedManager.h"
#include "game/audio/MusicPlayer.h"
#include "game/dressing/CompositionController.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameState.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/Scenes.h"
#include "game/flow/SeededRun.h"
#include "game/garage/CharacterDatabase.h"
#include "game/localization/LocalizationController.h"
#include "game/persistence/PlayAssists.h"
#include "game/persistence/SaveManager.h"
#include "game/platform/LocalCloudAnalyticsService.h"
#include "game/services/analytics/CloudAnalyticsManager.h"
#include "game/services/update/AndroidUpdateManager.h"
#include "game/shop/DailyRewardController.h"
#include "game/shop/Shop.h"
#include "game/shop/TimedRewardedAdController.h"
#include "game/track/catalogue/ThemeDatabase.h"
#include "game/ui/MissionUI.h"
#include "game/ui/MultiplierPanel.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/TransitionScreen.h"

void LoadoutState::Start()
{
    BindOperations();
    if (engine::Button* button = runButton.Get())
    {
        // Tick takes a disabled button as the sign that loading is still to be finished. Left
        // enabled, it would make Tick return early and the cover would never fade.
        button->SetInteractable(false);
    }
    if (LoadingScreen* cover = loadingScreen.Get())
    {
        cover->gameObject().SetActive(true);
    }
}

// Ties each operation name of the layout to its method. The strings must match the names the
// layout's buttons use, so rename both together. Without a layout on this object nothing is bound.
void LoadoutState::BindOperations()
{
    engine::ScreenLayout* layout = GetComponent<engine::ScreenLayout>();
    if (layout == nullptr)
    {
        return;
    }
    layout->Bind("OpenGame", [this] { OpenGame(); });
    layout->Bind("OpenGarage", [this] { OpenGarage(); });
    layout->Bind("OpenDressingRoom", [this] { OpenDressingRoom(); });
    layout->Bind("OpenStore", [this] { OpenStore(); });
    layout->Bind("OpenLeaderboard", [this] { OpenLeaderboard(); });
    layout->Bind("OpenMission", [this] { OpenMission(); });
    layout->Bind("OpenSettings", [this] { OpenSettings(); });
    layout->Bind("OpenKonamiCode", [this] { OpenKonamiCode(); });
    layout->Bind("OpenDailyRewardAd", [this] { OpenDailyRewardAd(); });
    layout->Bind("OpenWeeklyRoad", [this] { OpenWeeklyRoad(); });
}

bool LoadoutState::isRunButtonPressable() const
{
    const engine::Button* button = runButton.Get();
    return button != nullptr && button->interactable();
}

// Brings the hub back in a fixed order: elements and scenery first, then listeners, music and the
// refresh, and last the bypass flags, since these may send the player away again.
void LoadoutState::Enter(AState*)
{
    const bool onboarded = SaveManager::instance()->playerData.ftueLevel != FTUE_LEVEL::ONBOARDING;
    for (const engine::Ref<engine::GameObject>& element : ftueElements)
    {
        ScreenWidgets::Show(element, onboarded);
    }
    ShowComposition(true);
    for (const std::function<void()>& listener : menuWillRegainFocus)
    {
        listener();
    }
    ScreenWidgets::Show(inventoryCanvas, true);
    if (MissionUI* missions = missionPopup.Get())
    {
        missions->gameObject().SetActive(false);
    }
    engine::Shader::SetGlobalFloat("_BlinkingValue", 0.0f);
    MusicPlayer* music = MusicPlayer::instance();
    // The theme is restarted only when another stem, or none, is set. Coming back to the hub with
    // the menu theme already set lets it play on.
    if (music != nullptr && (music->GetStem() == nullptr || music->GetStem()->name() != menuTheme))
    {
        music->SetStem(engine::AudioClip::Load(menuTheme));
        music->SetCurrentVolume(k_MenuVolume);
        music->StartCoroutine(music->RestartStem());
    }
    Refresh();
    // A bypass skips the lifting of the transition, the daily reward and the update check, because
    // the player is not staying in the hub.
    if (!ActOnBypassFlags())
    {
        TransitionScreen::Instance()->TurnOff(TransitionScreen::TRANSITION_TIME, 0.0f);
        if (!DailyRewardController::OpenDailyReward())
        {
            engine::Log::Error("Called Update");
            if (AndroidUpdateManager* update = AndroidUpdateManager::Instance())
            {
                update->TriggerUpdate();
            }
        }
    }
    // Refresh has switched this canvas on, so the hidden-UI cheat has to be applied after it.
    ScreenWidgets::Show(inventoryCanvas, !SaveManager::instance()->playerCheats.hiddenUI);
}

// Follows at most one flag per entry, in the order game, garage, dressing room, and tells Enter
// whether it did. With both the game and garage flags set, this entry starts the run and the
// garage flag stays raised for a later one.
bool LoadoutState::ActOnBypassFlags()
{
    for (auto [flag, open] : {std::pair{&byPassToGame, &LoadoutState::OpenGame},
                              std::pair{&byPassToGarage, &LoadoutState::OpenGarage},
                              std::pair{&byPassToDressingRoom, &LoadoutState::OpenDressingRoom}})
    {
        if (*flag)
        {
            // The transition is switched off and the flag cleared before the opening, which turns
            // the transition on anew. A flag left raised would send the player away on every
            // entry.
            TransitionScreen::Instance()->SetActive(false);
            *flag = false;
            (this->*open)();
            return true;
        }
    }
    return false;
}

void LoadoutState::RefreshIfOnTop()
{
    GameManager* manager = GameManager::instance();
    // With no manager, or with another state on top, the cast gives null and nothing is redrawn. A
    // screen can therefore call this without knowing what lies under it.
    if (auto* hub = manager != nullptr ? dynamic_cast<LoadoutState*>(manager->topState()) : nullptr)
    {
        hub->Refresh();
    }
}

// Switches the scenery and the two cameras together, so that the menu camera and the run camera
// are never both left on by this call.
void LoadoutState::ShowComposition(bool shown) const
{
    if (CompositionController* scenery = composition.Get())
    {
        scenery->gameObject().SetActive(shown);
    }
    ScreenWidgets::Show(compositionCamera, shown);
    ScreenWidgets::Show(gameCamera, !shown);
}

// Redraws what the save record can change: the composition, multiplier, weekly best and assist
// badges. It also switches the hub canvas and the menu camera on, so a caller that wants either
// hidden must hide it afterwards.
void LoadoutState::Refresh()
{
    ShowComposition(true);
    if (CompositionController* scenery = composition.Get())
    {
        scenery->UpdateComposition();
    }
    if (engine::GameObject* display = inventoryCanvas.Get())
    {
        display->SetActive(true);
    }
    if (MultiplierPanel* panel = multiplierPanel.Get())
    {
        panel->ChangeMultiplierText(SaveManager::instance()->playerData.multiplier, MultiplierPanel::yellow,
                                    false);
    }
    ShowWeeklyBest();
    RefreshAssistBadge();
}

void LoadoutState::ShowWeeklyBest() const
{
    // The week changes while the game is open too: the best read now is this week's.
    ScreenWidgets::SetText(weeklyBestText, LocalizationController::Instance()->GetLocalizedStringByKey(
                                               LocalizationController::LOCALIZED_STRINGS::WEEKLY_BEST,
                                               " " + std::to_string(SeededRun().bestScore())));
}

void LoadoutState::RefreshAssistBadge() const
{
    const bool calm = PlayAssists::CalmRoad();
    const bool learner = PlayAssists::LearnerSpeed();
    // The outer badge shows when at least one assist is on; the inner two each follow their own
    // assist. With only the calm road on, the outer and calm road badges show.
    ScreenWidgets::Show(assistBadge, calm || learner);
    ScreenWidgets::Show(calmRoadBadge, calm);
    ScreenWidgets::Show(learnerSpeedBadge, learner);
}

// Finishes loading once. Both catalogues must be in; enabling the button then makes every later
// frame return at the first test, for as long as the button stays enabled.
void LoadoutState::Tick()
{
    engine::Button* button = runButton.Get();
    if (button == nullptr || button->interactable() || !ThemeDatabase::Instance()->isLoaded ||
        !CharacterDatabase::loaded())
    {
        return;
    }
    // The refresh on entry may have run before the catalogues were in, so the hub is drawn again
    // before the cover begins to fade.
    Refresh();
    button->SetInteractable(true);
    if (LoadingScreen* cover = loadingScreen.Get())
    {
        cover->Fade(0.0f, 0.5f, true);
    }
}

void LoadoutState::OpenGame()
{
    StartRun(std::make_shared<Modifier>());
}

void LoadoutState::OpenWeeklyRoad()
{
    StartRun(std::make_shared<SeededRun>());
}

// The common way into a run: OpenGame passes a modifier that changes nothing, OpenWeeklyRoad a
// seeded one. The switch itself happens in the transition's callback.
void LoadoutState::StartRun(std::shared_ptr<Modifier> modifier)
{
    if (SaveManager::instance()->playerData.ftueLevel == FTUE_LEVEL::ONBOARDING)
    {
        CloudAnalyticsManager::Instance()->LogEventWhenReady(LocalCloudAnalyticsService::EventTutorialBegin);
    }
    GameManager* machine = manager.Get();
    auto* run =
        machine != nullptr ? dynamic_cast<GameState*>(machine->FindState(GameState::k_Name)) : nullptr;
    if (run != nullptr)
    {
        // The modifier is stored before the transition is asked for, so it is in place when the
        // callback switches the state.
        run->currentModifier = std::move(modifier);
    }
    if (MusicPlayer* music = MusicPlayer::instance())
    {
        music->StartCoroutine(music->StartFade(0.25f, 0.0f));
    }
    TransitionScreen::Instance()->TurnOn(
        [self = engine::Ref<LoadoutState>(this)]
        {
            // The hub and its manager are looked up when the callback runs, as either may have
            // gone since the press. The menu scenery is hidden just before the switch, so the run
            // starts under its own camera.
            if (LoadoutState* hub = self.Get(); hub != nullptr && hub->manager.Get() != nullptr)
            {
                hub->ShowComposition(false);
                hub->manager->SwitchState(GameState::k_Name);
            }
        });
}

// Loads a scene on top of the loaded ones from the transition's callback. The garage and dressing
// room pass true for hideHub, which also puts away the menu canvas and scenery; the shop and
// leaderboard leave the hub standing beneath them.
void LoadoutState::LoadBehindTransition(std::string scene, bool hideHub)
{
    TransitionScreen::Instance()->TurnOn(
        [self = engine::Ref<LoadoutState>(this), scene, hideHub]
        {
            LoadoutState* hub = self.Get();
            if (hub == nullptr)
            {
                return;
            }
            if (hideHub)
            {
                hub->HideHub();
                hub->ShowComposition(false);
            }
            engine::SceneManager::LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
            TransitionScreen::Instance()->TurnOff(TransitionScreen::TRANSITION_TIME, 0.0f);
        });
}

void LoadoutState::OpenGarage()
{
    LoadBehindTransition(k_GarageSceneName, true);
}

void LoadoutState::OpenDressingRoom()
{
    LoadBehindTransition(k_DressingRoomSceneName, true);
}

void LoadoutState::OpenStore()
{
    // One shop at a time.
    if (!Shop::isActive)
    {
        LoadBehindTransition(k_ShopSceneName, false);
    }
}

void LoadoutState::OpenLeaderboard()
{
    // The load is additive, so opening a leaderboard that is already loaded would add a second
    // copy.
    if (!engine::SceneManager::IsSceneLoaded(k_LeaderboardSceneName))
    {
        LoadBehindTransition(k_LeaderboardSceneName, false);
    }
}

void LoadoutState::OpenSettings()
{
    engine::SceneManager::LoadSceneAsync(k_SettingsSceneName, engine::LoadSceneMode::Additive);
}

void LoadoutState::OpenKonamiCode()
{
    engine::SceneManager::LoadSceneAsync(k_KonamiSceneName, engine::LoadSceneMode::Additive);
}

void LoadoutState::OpenMission()
{
    if (MissionUI* missions = missionPopup.Get())
    {
        missions->Open();
    }
}

void LoadoutState::OpenDailyRewardAd()
{
    const TimedRewardedAdController* timed = dailyRewardController.Get();
    // One ad at a time: a second press while it shows would pay twice.
    if ((m_TimedAd != nullptr && !IsFinalStatus(m_TimedAd->status)) || timed == nullptr ||
        !timed->isDailyRewardAvailable)
    {
        return;
    }
    // The record is kept in the member so that the next press can read its status. Once that
    // status is final, the record no longer blocks a new ad.
    m_TimedAd = AdsRewardedManager::Instance()->ShowAd(RewardedType::Type1);
    if (m_TimedAd != nullptr)
    {
        // A null record means there is no ad to wait for, so no payment routine is started.
        StartCoroutine(PayTimedRewardWhenEarned(m_TimedAd));
    }
}

// Waits for the ad to reach a final status and pays only when the reward was earned. The routine
// holds its own share of the record, which stays alive even if the member is given another ad.
engine::Routine LoadoutState::PayTimedRewardWhenEarned(std::shared_ptr<RewardedSingleAdData> ad)
{
    // The routine's own copy is read by reference: this compiler releases a by-value capture of a co_await's
    // temporary twice, which would free the ad's record while others still hold it.
    co_await engine::WaitUntil([&ad] { return IsFinalStatus(ad->status); });
    // The controller is fetched after the wait, since it may have gone while the ad was showing.
    TimedRewardedAdController* timed = dailyRewardController.Get();
    if (ad->status == RewardedAdStatus::UserEarnedReward && timed != nullptr)
    {
        timed->OnRewardedAdDailyCompleted("Reward", 1);
    }
}

void LoadoutState::HideHub() const
{
    ScreenWidgets::Show(inventoryCanvas, false);
}

// Puts away the canvas and the mission popup but leaves the scenery and cameras alone; the
// openings that need those changed do it in their transition callbacks.
void LoadoutState::Exit(AState*)
{
    HideHub();
    if (MissionUI* missions = missionPopup.Get())
    {
        missions->gameObject().SetActive(false);
    }
}
