/*
 * Decides, frame by frame, whether a bot's run has reached the chosen moment. Watch routes the
 * kind to one of four checks: the bend is read straight from the curver, while the car, hint and
 * screen checks carry timers or a last height between calls, so Watch has to run once per frame. A
 * timer drops back to zero when its condition breaks, so the condition must hold without a gap.
 * The hint and screen checks also act on the session, clearing the bot's queued input or pressing
 * Escape.
 */
#include "app/ScreenshotMoment.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameOverState.h"
#include "game/flow/GameState.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/LoadoutState.h"
#include "game/flow/Scenes.h"
#include "game/track/placeholders/TriggerableTutorialController.h"
#include "game/track/placeholders/TutorialState.h"
#include "game/track/run/TrackManager.h"
#include "game/track/run/WorldCurver.h"
#include "game/ui/MissionUI.h"
#include "game/ui/TransitionScreen.h"
#include "game/ui/TutorialUI.h"
#include "game/util/ExtensionMethods.h"
#include "game/vehicle/CharacterInputController.h"

#include <array>
#include <cmath>
#include <utility>

namespace
{
using Kind = ScreenshotMoment::Kind;

// Parse, NameOf and Names all read this table. A new kind needs an entry here, a larger array size
// and a case in Watch; raising the size alone leaves a default pair whose empty text would match
// an empty name.
constexpr std::array<std::pair<Kind, std::string_view>, 12> k_Names = {{
    {Kind::SidewaysBend, "sideways-bend"},
    {Kind::UpwardBend, "upward-bend"},
    {Kind::DownwardBend, "downward-bend"},
    {Kind::TutorialHint, "tutorial-hint"},
    {Kind::Jump, "jump"},
    {Kind::Slide, "slide"},
    {Kind::Hub, "hub"},
    {Kind::Pause, "pause"},
    {Kind::ContinueOffer, "continue-offer"},
    {Kind::Results, "results"},
    {Kind::Missions, "missions"},
    {Kind::PowerupIcons, "powerup-icons"},
}};

bool IsHintOnScreen(const TriggerableTutorialController& marker)
{
    const TutorialUI* hint = marker.tutorialUI.Get();
    const engine::Transform* container = hint != nullptr ? hint->transform().parent() : nullptr;
    return container != nullptr && container->gameObject().activeInHierarchy();
}
// Null when there is no GameManager or another state is on top, so callers read null as "not in
// this state".
template <class State> State* TopState()
{
    const GameManager* machine = GameManager::instance();
    return machine != nullptr ? dynamic_cast<State*>(machine->topState()) : nullptr;
}

// A screen of its own scene (the daily reward, the shop, a popup) is open over the main scene.
bool IsSceneOverMain()
{
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
    {
        const engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
        if (scene != nullptr && scene->name() != ExtensionMethods::GetName(Scenes::Main))
        {
            return true;
        }
    }
    return false;
}

// A hub without a loading cover counts as uncovered.
bool IsHubReady(const LoadoutState& hub)
{
    const LoadingScreen* cover = hub.loadingScreen.Get();
    return hub.isRunButtonPressable() && (cover == nullptr || !cover->gameObject().activeInHierarchy()) &&
           !IsSceneOverMain();
}

// Compares the displayed numbers with the final ones in the death event, so both must have
// arrived, not just one.
bool AreCountUpsDone(const GameOverState& results)
{
    return results.shownScore() == results.deathEvent.score &&
           results.shownCoins() == results.deathEvent.coins;
}

bool IsMissionPanelOpen()
{
    for (const MissionUI* panel : engine::SceneManager::FindObjectsOfType<MissionUI>())
    {
        if (panel->isOpen())
        {
            return true;
        }
    }
    return false;
}
} // namespace

std::optional<ScreenshotMoment::Kind> ScreenshotMoment::Parse(std::string_view name)
{
    for (const auto& [kind, text] : k_Names)
    {
        if (text == name)
        {
            return kind;
        }
    }
    return std::nullopt;
}

std::string_view ScreenshotMoment::NameOf(Kind kind)
{
    for (const auto& [candidate, text] : k_Names)
    {
        if (candidate == kind)
        {
            return text;
        }
    }
    return "?";
}

std::string ScreenshotMoment::Names()
{
    std::string names;
    for (const auto& entry : k_Names)
    {
        names += (names.empty() ? "" : ", ") + std::string(entry.second);
    }
    return names;
}

bool ScreenshotMoment::Watch()
{
    switch (m_Kind)
    {
    case Kind::SidewaysBend:
    case Kind::UpwardBend:
    case Kind::DownwardBend:
        return BendReached();
    case Kind::TutorialHint:
        return HintShown();
    case Kind::Jump:
    case Kind::Slide:
        return CarMoveShown();
    case Kind::Hub:
    case Kind::Pause:
    case Kind::ContinueOffer:
    case Kind::Results:
    case Kind::Missions:
    case Kind::PowerupIcons:
        return ScreenShown();
    }
    return false;
}

bool ScreenshotMoment::ScreenShown()
{
    if (m_Kind == Kind::Pause)
    {
        AskForPause();
    }
    // A screen that closes early loses its accumulated time and starts again from zero when it
    // returns.
    if (!IsScreenUp())
    {
        m_ScreenShownFor = 0.0f;
        return false;
    }
    // The power-up display belongs to a run in progress, so the bot must keep its input there; the
    // other screens would be left if its presses got through.
    if (m_Kind != Kind::PowerupIcons)
    {
        HoldBotBack();
    }
    // The seconds count once the fade has gone (and the results have counted up).
    const GameOverState* results = TopState<GameOverState>();
    // With the results state on top, the count-ups are awaited for the missions panel too; other
    // states skip that test.
    const bool settled = !TransitionScreen::Instance()->isTransitionScreenActive &&
                         (results == nullptr || AreCountUpsDone(*results));
    // Unscaled time counts real seconds whatever the game's time scale: at 60 frames a second,
    // 0.75 s takes about 45 settled frames.
    m_ScreenShownFor = settled ? m_ScreenShownFor + engine::Time::unscaledDeltaTime() : 0.0f;
    return m_ScreenShownFor >= k_ScreenSeconds;
}

bool ScreenshotMoment::IsScreenUp() const
{
    const GameState* run = TopState<GameState>();
    const GameOverState* results = TopState<GameOverState>();
    const LoadoutState* hub = TopState<LoadoutState>();
    switch (m_Kind)
    {
    case Kind::Hub:
        return hub != nullptr && IsHubReady(*hub) && !IsMissionPanelOpen();
    case Kind::Pause:
        return run != nullptr && run->isPaused();
    case Kind::ContinueOffer:
        return run != nullptr && run->isOfferShown();
    case Kind::Results:
        // An open missions panel rules out both the results and the hub, so those pictures never
        // show it on top.
        return results != nullptr && !IsMissionPanelOpen();
    case Kind::Missions:
        return IsMissionPanelOpen();
    case Kind::PowerupIcons:
        return run != nullptr && run->isRunning() && !run->powerupIcons().empty();
    default:
        return false;
    }
}

void ScreenshotMoment::AskForPause()
{
    const GameState* run = TopState<GameState>();
    const TrackManager* track = TrackManager::instance();
    const bool driving = run != nullptr && run->isRunning() && !run->isPaused() && track != nullptr &&
                         track->isMoving() && TutorialState::Instance()->isTutorialEnd;
    // Stopping, pausing or leaving the run restarts the count, so the three seconds must be driven
    // in one stretch.
    m_DrivenFor = driving ? m_DrivenFor + engine::Time::deltaTime() : 0.0f;
    if (m_DrivenFor < k_DriveBeforePause)
    {
        return;
    }
    // Starting over spaces the presses: if this one opens no menu, the next comes after another
    // three seconds of driving. HoldBotBack doesn't clear the press, as ScreenShown reaches it
    // only once the menu is up.
    m_DrivenFor = 0.0f;
    for (const AutoplaySession* session : engine::SceneManager::FindObjectsOfType<AutoplaySession>())
    {
        if (session->keys)
        {
            session->keys->Press(engine::KeyCode::Escape);
        }
    }
}

bool ScreenshotMoment::CarMoveShown()
{
    const TrackManager* track = TrackManager::instance();
    const CharacterInputController* car = track != nullptr ? track->characterController.Get() : nullptr;
    if (car == nullptr)
    {
        return false;
    }
    if (m_Kind == Kind::Slide)
    {
        m_SlidingFor = car->isSliding() ? m_SlidingFor + engine::Time::deltaTime() : 0.0f;
        return m_SlidingFor >= k_SlideSeconds;
    }
    // Height is measured from the car's starting position. Going from 1.4 to 1.6 passes; falling
    // from 1.6 to 1.55 doesn't, although it is still above k_JumpHeight.
    const float height = car->transform().position().y - CharacterInputController::k_StartingPosition.y;
    const bool rising = height > m_LastHeight;
    // Stored on each jump check, even below the threshold, or the next comparison would use a
    // stale height.
    m_LastHeight = height;
    return rising && height >= k_JumpHeight;
}

bool ScreenshotMoment::BendReached() const
{
    const TrackManager* track = TrackManager::instance();
    const WorldCurver* curver = track != nullptr ? track->worldCurver.Get() : nullptr;
    if (curver == nullptr)
    {
        return false;
    }
    // Sideways takes either sign, so -0.96 of the maximum passes; the vertical kinds are signed,
    // and the same share downwards passes only for DownwardBend.
    switch (m_Kind)
    {
    case Kind::SidewaysBend:
        return std::abs(curver->curveStrengthX) >= k_BendShare * WorldCurver::MAX_STRENGTH_X;
    case Kind::UpwardBend:
        return curver->curveStrengthY >= k_BendShare * WorldCurver::MAX_STRENGTH_Y;
    case Kind::DownwardBend:
        return curver->curveStrengthY <= -k_BendShare * WorldCurver::MAX_STRENGTH_Y;
    default:
        return false;
    }
}

bool ScreenshotMoment::HintShown()
{
    bool shown = false;
    // Markers are searched only while a tutorial action is active; a hint left visible otherwise
    // doesn't count.
    if (TutorialState::Instance()->isTutorialActionActive)
    {
        for (const TriggerableTutorialController* marker :
             engine::SceneManager::FindObjectsOfType<TriggerableTutorialController>())
        {
            shown = shown || IsHintOnScreen(*marker);
        }
    }
    if (!shown)
    {
        m_HintShownFor = 0.0f;
        return false;
    }
    // Held from the first frame of the hint, since a bot press could complete the action before
    // the second is up.
    HoldBotBack();
    // The hint fades in and animates in real time, which goes on while the world stands still.
    m_HintShownFor += engine::Time::unscaledDeltaTime();
    return m_HintShownFor >= k_HintSeconds;
}

// Empties both queues of each session that has keys. It must be repeated each frame, because the
// bot can queue new input on the next one.
void ScreenshotMoment::HoldBotBack()
{
    for (const AutoplaySession* session : engine::SceneManager::FindObjectsOfType<AutoplaySession>())
    {
        if (session->keys)
        {
            session->keys->pending().clear();
            session->keys->pendingTaps().clear();
        }
    }
}
