/*
 * Plays the game round after round by watching which state is on top of the game manager's stack
 * and handing the frame to the handler for the hub, the run or the results. Update does the work
 * of entering a state once, when the top state's name changes, and there a finished run is
 * recorded before anything on the results screen is tapped. The handlers share m_NextTapAt, which
 * holds them back until a screen has had time to answer, and act on the screens through Tap. The
 * list of results is also the run counter: its size numbers the runs, picks the track seed and
 * decides when the session is done.
 */
#include "game/autoplay/AutoplaySession.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenLayout.h"
#include "game/autoplay/AutoplayDriver.h"
#include "game/autoplay/AutoplayMenuVisits.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameOverState.h"
#include "game/flow/GameState.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/LoadoutState.h"
#include "game/flow/Scenes.h"
#include "game/persistence/SaveManager.h"
#include "game/track/catalogue/ThemeDatabase.h"
#include "game/track/placeholders/ObstacleController.h"
#include "game/track/run/SegmentController.h"
#include "game/track/run/TrackManager.h"
#include "game/ui/MissionUI.h"
#include "game/ui/TransitionScreen.h"
#include "game/util/ExtensionMethods.h"
#include "game/vehicle/CharacterInputController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <ostream>

namespace
{
// The menu's choices draw from a generator of their own, so that they leave the run-again choices as they
// were.
constexpr uint32_t k_MenuSeedMix = 0x9E3779B9u;

// The live or passed segment the car stands in.
const SegmentController* SegmentAt(const TrackManager& track, float z)
{
    // The live segments are searched before the passed ones. A segment owns its start but not its
    // end, so with one from 0 to 10 and the next from 10 to 20, z = 10 belongs to the second.
    for (const auto* list : {&track.segments(), &track.pastSegments()})
    {
        for (const engine::Ref<SegmentController>& ref : *list)
        {
            const SegmentController* segment = ref.Get();
            // A reference may have gone empty; the 0 only fills in for it, and the null test below
            // comes before the length is asked.
            const float start = segment != nullptr ? segment->transform().position().z : 0.0f;
            if (segment != nullptr && z >= start && z < start + segment->worldLength())
            {
                return segment;
            }
        }
    }
    return nullptr;
}

// A crash switches the obstacle's collider off: the nearest such collider is what was hit.
std::string HitObstacle(const SegmentController& segment, const glm::vec3& at)
{
    // Stays "nothing" when no obstacle collider of the segment is switched off.
    std::string hit = "nothing";
    float nearest = std::numeric_limits<float>::max();
    for (const engine::Collider* collider :
         segment.gameObject().GetComponentsInChildren<engine::Collider>(true))
    {
        const float gap = glm::length(collider->bounds().center - at);
        if (!collider->enabled() && collider->gameObject().layer() == ObstacleController::obstacleLayer &&
            gap < nearest)
        {
            nearest = gap;
            // The parent's name goes in front, since the collider's own name may only tell a part
            // of the obstacle, as in "Obstacle/Full".
            const engine::Transform* model = collider->transform().parent();
            hit = model != nullptr ? model->gameObject().name() + "/" + collider->gameObject().name()
                                   : collider->gameObject().name();
        }
    }
    return hit;
}
} // namespace

// Has to run before the scene Main loads, and once only: another call would add a second listener
// and so a second bot. The listener keeps its own copy of the settings and a share in the keys, so
// both outlive this call.
void AutoplaySession::Install(Settings settings)
{
    std::shared_ptr<AutoplayInputBackend::Keys> keys = AutoplayInputBackend::Install();
    engine::SceneManager::AddSceneLoadedListener(
        [settings, keys](engine::Scene& scene, engine::LoadSceneMode)
        {
            if (scene.name() != ExtensionMethods::GetName(Scenes::Main))
            {
                return;
            }
            GameState* state = scene.FindObjectOfType<GameState>(true);
            TrackManager* track = state != nullptr ? state->trackManager.Get() : nullptr;
            if (track == nullptr)
            {
                engine::Log::Error("Autoplay: the scene Main has no run state with a track manager to play");
                return;
            }
            engine::GameObject* object = engine::GameObject::Create("Autoplay");
            auto* driver = object->AddComponent<AutoplayDriver>();
            driver->track = track;
            driver->keys = keys;
            // A new load of Main gets a new session, with no results, an unopened ledger and its
            // run numbers starting at 1.
            auto* session = object->AddComponent<AutoplaySession>();
            session->settings = settings;
            session->game = scene.FindObjectOfType<GameManager>(true);
            session->hub = scene.FindObjectOfType<LoadoutState>(true);
            session->run = state;
            session->results = scene.FindObjectOfType<GameOverState>(true);
            session->track = track;
            session->driver = driver;
            session->keys = keys;
            // Without a given seed only the bot's choices are seeded, at random; SeedRun then
            // leaves the track's seed alone.
            const uint32_t seed = settings.seed.value_or(std::random_device{}());
            session->m_Choices.seed(seed);
            session->m_Planner.Seed(seed ^ k_MenuSeedMix);
            AutoplayMenuVisits::AddAll(session->m_Planner);
        });
}

std::string AutoplaySession::Describe(const RunResult& result)
{
    const std::string paid =
        result.gemsPaid > 0 ? " paid " + std::to_string(result.gemsPaid) + " gems to continue" : "";
    char line[200];
    // A line that would not fit is cut to 199 characters rather than written past the buffer.
    std::snprintf(line, sizeof line, "run %d: distance %.1f score %d coins %d gems %d%s%s", result.number,
                  static_cast<double>(result.worldDistance), result.score, result.coins, result.premium,
                  paid.c_str(), result.timedOut ? " (time limit)" : "");
    return line;
}

std::string AutoplaySession::DescribeEnd(const TrackManager& track, int zonesPassed, bool crashed)
{
    const CharacterInputController* car = track.characterController.Get();
    if (car == nullptr)
    {
        return "no car";
    }
    const glm::vec3 at = car->transform().position();
    const SegmentController* segment = SegmentAt(track, at.z);
    // Off every known segment the zone is -1 and the names are written as "?", so the line still
    // comes out.
    const int zone = segment != nullptr ? segment->assignedZoneIndex : -1;
    const std::string zoneName = ThemeDatabase::HasZone(zone) ? ThemeDatabase::GetZone(zone).name : "?";
    const float intoSegment = segment != nullptr ? at.z - segment->transform().position().z : 0.0f;
    // Looks a tenth of a unit before the segment's start: for one that starts at 60, the segment
    // holding 59.9. It may already have been passed, which is why SegmentAt searches both lists.
    const SegmentController* before =
        segment != nullptr ? SegmentAt(track, segment->transform().position().z - 0.1f) : nullptr;
    const std::string ordinal = zonesPassed >= 0 ? ", the run's zone " + std::to_string(zonesPassed) : "";
    const std::string hit = !crashed ? "" : ", hit " + (segment != nullptr ? HitObstacle(*segment, at) : "?");
    char line[360];
    // The row counts whole tiles from the segment's start, beginning at 0: with tiles 4 deep, 9.5
    // into the segment is 2.375 tiles, so row 2.
    std::snprintf(
        line, sizeof line, "zone %s (%d%s), segment %s (after %s) row %d, lane %d, height %.2f, speed %.1f%s",
        zoneName.c_str(), zone, ordinal.c_str(),
        segment != nullptr ? segment->gameObject().name().c_str() : "?",
        before != nullptr ? before->gameObject().name().c_str() : "?",
        static_cast<int>(std::floor(intoSegment / SegmentController::laneTileDepth)), car->GetCurrentLane(),
        static_cast<double>(at.y), static_cast<double>(track.speed() + car->speedBoost), hit.c_str());
    return line;
}

void AutoplaySession::Update()
{
    GameManager* machine = game.Get();
    AState* top = machine != nullptr ? machine->topState() : nullptr;
    if (top == nullptr || !keys)
    {
        return;
    }
    // Asked every frame because the save may not be there yet at first; once the ledger is started
    // the call does nothing.
    OpenLedger();
    // The last results screen enters its score in the table as it is left: the session ends after that.
    if (isDone() && top != results.Get())
    {
        engine::Engine::RequestQuit();
        return;
    }
    if (top->GetName() != m_SeenState)
    {
        m_SeenState = top->GetName();
        m_StateSince = engine::Time::time();
        // Drops whatever wait the last state had left, so the new one may be acted on at once
        // unless its entry sets a wait of its own.
        m_NextTapAt = m_StateSince;
        // Visits belong to one stay on the hub; what is left of them must not carry over into
        // another state.
        m_Planner.Clear();
        if (top == hub.Get())
        {
            m_Planner.PlanStay(SaveManager::instance()->playerData.ftueLevel == FTUE_LEVEL::ONBOARDING);
        }
        else if (top == run.Get())
        {
            // These describe one run and must be cleared before its first offer. The zone counters
            // are not among them: OnRunEnded resets those after it has logged them.
            m_TimedOut = false;
            m_OfferTaken = false;
            m_GemsPaid = 0;
            m_GemsTakenFromRun = 0;
        }
        else if (top == results.Get())
        {
            // Runs once per results screen, while the car still holds the run's counts, and leaves
            // the first tap to a later frame.
            RecordRun();
            return;
        }
    }
    if (top == hub.Get())
    {
        OnHub();
    }
    else if (top == run.Get())
    {
        OnRun();
    }
    else if (top == results.Get())
    {
        OnResults();
    }
}

// Callers rely on the answer: they set the long wait for a reply only after a tap that was really
// given, and may pass null for a button they did not find.
bool AutoplaySession::Tap(const engine::Button* button) const
{
    if (button == nullptr || !button->interactable() || !button->gameObject().activeInHierarchy())
    {
        return false;
    }
    // The layout has to be up to date first, or the corners could be those of an earlier frame.
    engine::Canvas::ForceUpdateCanvases();
    const auto corners = button->GetComponent<engine::RectTransform>()->GetWorldCorners();
    // Corners 0 and 2 lie opposite each other, so half their sum is the middle: (100, 40) and
    // (300, 100) give (200, 70).
    keys->Tap((corners[0] + corners[2]) * 0.5f);
    return true;
}

void AutoplaySession::PressBack() const
{
    keys->Press(engine::KeyCode::Escape);
}

void AutoplaySession::OpenLedger()
{
    const SaveManager* save = SaveManager::instance();
    if (!m_Ledger.isStarted() && save != nullptr)
    {
        m_Ledger.Start(save->playerData.coins, save->playerData.premium, "the record's purse");
    }
}

namespace
{
const engine::Button* ButtonOf(const engine::GameObject* object)
{
    return object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
}

// Null for a missing screen, layout or path, which Tap turns down, so callers can pass the result
// straight on.
const engine::Button* ButtonAt(const engine::Component* screen, const char* path)
{
    const engine::ScreenLayout* layout =
        screen != nullptr ? screen->GetComponent<engine::ScreenLayout>() : nullptr;
    return layout != nullptr ? layout->Find<engine::Button>(path) : nullptr;
}
} // namespace

void AutoplaySession::OnHub()
{
    LoadoutState* menu = hub.Get();
    // Set on every hub frame, ahead of the waits below, so the seed is in place before play can be
    // tapped. With two runs recorded and seed 100, the coming run gets 102.
    SeedRun(static_cast<int>(m_Results.size()));
    const LoadingScreen* cover = menu != nullptr ? menu->loadingScreen.Get() : nullptr;
    if (menu == nullptr || engine::Time::time() < m_NextTapAt ||
        TransitionScreen::Instance()->isTransitionScreenActive ||
        (cover != nullptr && cover->gameObject().activeInHierarchy()))
    {
        return;
    }
    // Play is pressed only when the planner has nothing more to do; until then its steps set the
    // pace.
    if (m_Planner.Step(*this))
    {
        m_NextTapAt = engine::Time::time() + AutoplayMenuPlanner::k_StepSeconds;
    }
    else if (Tap(menu->runButton.Get()))
    {
        m_NextTapAt = engine::Time::time() + k_RetapSeconds;
    }
}

void AutoplaySession::OnRun()
{
    GameState* state = run.Get();
    TrackManager* manager = track.Get();
    // Unscaled time is used for the taps here because it runs on even when game time is stopped,
    // where a wait in game time would never end.
    if (state == nullptr || manager == nullptr || engine::Time::unscaledTime() < m_NextTapAt)
    {
        return;
    }
    // The offer and the pause are dealt with first and end the frame, so neither zones nor the
    // time limit are looked at behind them.
    if (state->isOfferShown())
    {
        OnOffer(*state);
        return;
    }
    // A paused run is not resumed but left by the panel's Quit button.
    if (state->isPaused())
    {
        if (Tap(ButtonAt(state, "Display/Pause/Safe/Panel/Quit")))
        {
            m_NextTapAt = engine::Time::unscaledTime() + k_RetapSeconds;
        }
        return;
    }
    if (manager->isMoving())
    {
        CountZones();
    }
    // The limit ends the run as a final crash does (the lesson of the first run cannot be paused): the
    // continue offer comes up, and the bot gives it up.
    CharacterInputController* car = state->car();
    // Measured in game time from when the run came on top: with the default 120 seconds, a run
    // entered at 35 is stopped at 155. m_TimedOut is set along with the life, since OnOffer would
    // otherwise buy the run a continue.
    if (!state->isFinished() && car != nullptr && engine::Time::time() - m_StateSince >= settings.runSeconds)
    {
        m_TimedOut = true;
        car->SetCurrentLife(0);
    }
}

void AutoplaySession::OnOffer(GameState& state)
{
    const engine::Button* gems = state.premiumForLifeButton.Get();
    const bool pay = !m_OfferTaken && !m_TimedOut && gems != nullptr && gems->interactable();
    const CharacterInputController* car = state.car();
    if (pay && car != nullptr && Tap(gems))
    {
        m_OfferTaken = true;
        m_GemsPaid = state.premiumCostForRerun;
        // The run's own count drops by the price too, but not below zero. At a price of 3, a car
        // holding 5 loses 3 and a car holding 1 loses 1; RecordRun adds this back to get all that
        // was picked up.
        m_GemsTakenFromRun = std::min(car->premium(), state.premiumCostForRerun);
    }
    else if (!pay)
    {
        // Reached only when the bot does not want to pay. If it does but the tap could not be
        // given, the offer is left standing and tried again after the wait.
        Tap(ButtonAt(&state, "Display/Offer/Panel/GiveUp"));
    }
    m_NextTapAt = engine::Time::unscaledTime() + 0.5;
}

void AutoplaySession::RecordRun()
{
    const TrackManager* manager = track.Get();
    const CharacterInputController* car = manager != nullptr ? manager->characterController.Get() : nullptr;
    if (car != nullptr)
    {
        // Booked as the full pickup, with the continue as a spending of its own: 5 gems found and
        // 3 paid are entered as 5 earned and 3 spent, not as 2 earned.
        m_Ledger.Earn(car->coins(), car->premium() + m_GemsTakenFromRun,
                      "run " + std::to_string(m_Results.size() + 1));
        if (m_GemsPaid > 0)
        {
            m_Ledger.Spend(0, m_GemsPaid, "a continue");
        }
        OnRunEnded(RunResult{static_cast<int>(m_Results.size()) + 1, manager->worldDistance(),
                             manager->score(), car->coins(), car->premium() + m_GemsTakenFromRun, m_TimedOut,
                             m_GemsPaid});
    }
    m_NextTapAt = m_StateSince + k_ResultsSeconds;
    // Drawn on every results screen, even where onboarding or the last run leaves it unused, so
    // the seeded sequence moves on by one per screen.
    m_RunAgain = std::uniform_int_distribution<int>(0, 1)(m_Choices) == 1;
}

void AutoplaySession::OnResults()
{
    GameOverState* screen = results.Get();
    if (screen == nullptr || engine::Time::time() < m_NextTapAt)
    {
        return;
    }
    // Paces the mission popup as well; leaving the screen replaces it below with the longer wait.
    m_NextTapAt = engine::Time::time() + 0.5;
    MissionUI* missions = screen->missionPopup.Get();
    // An open popup is emptied and closed before the buttons of the results screen are tried.
    if (missions != nullptr && missions->isOpen())
    {
        ClaimMissions(*missions);
        return;
    }
    // The lesson goes on in the garage: the results screen singles its button out.
    const bool onboarding = SaveManager::instance()->playerData.ftueLevel == FTUE_LEVEL::ONBOARDING;
    // After the last run the way is always out to the hub or garage, never into another run,
    // because Update quits only once the results are no longer on top.
    const engine::Button* next =
        onboarding ? ButtonOf(screen->garageButton.Get())
                   : ButtonAt(screen, m_RunAgain && !isDone() ? "Display/Safe/Buttons/RunAgain"
                                                              : "Display/Safe/Buttons/Hub");
    if (Tap(next))
    {
        m_NextTapAt = engine::Time::time() + k_RetapSeconds;
    }
}

void AutoplaySession::ClaimMissions(MissionUI& missions)
{
    for (const MissionUI::Row& row : missions.rows)
    {
        // One claim per call, so the popup can answer before the next. Rows whose button is
        // missing or can't be pressed are passed over, and the popup is closed once no row is left
        // to claim.
        if (Tap(ButtonOf(row.claimButton.Get())))
        {
            const engine::Text* reward = row.reward.Get();
            m_Ledger.Earn(reward != nullptr ? std::atoi(reward->text().c_str()) : 0, 0, "a mission");
            return;
        }
    }
    Tap(ButtonAt(&missions, "Safe/Panel/Close"));
}

void AutoplaySession::CountZones()
{
    const TrackManager* manager = track.Get();
    const SegmentController* segment = manager != nullptr ? manager->currentSegment() : nullptr;
    // Frames spent in the same zone change nothing, so a zone of several segments counts once.
    if (segment == nullptr || segment->assignedZoneIndex == m_LastZone)
    {
        return;
    }
    // The first zone is only remembered, as -1 means none was seen yet. Zones 0, 1, 0 thus give a
    // count of 0, 1, 2: coming back to a zone counts again.
    m_ZonesPassed += m_LastZone >= 0 ? 1 : 0;
    m_LastZone = segment->assignedZoneIndex;
}

void AutoplaySession::OnRunEnded(const RunResult& result)
{
    // Added first, so that isDone below already includes this run.
    m_Results.push_back(result);
    AutoplayDriver* bot = driver.Get();
    const int lessonActions = bot != nullptr ? bot->TakeLessonActions() : 0;
    if (const TrackManager* manager = track.Get())
    {
        // Has to be written before the zone counters are reset below.
        engine::Log::Info("Autoplay: run " + std::to_string(result.number) +
                          (result.timedOut ? " reached the time limit in " : " crashed in ") +
                          DescribeEnd(*manager, m_ZonesPassed, !result.timedOut) + "; answered " +
                          std::to_string(lessonActions) + " lesson actions");
    }
    m_ZonesPassed = 0;
    m_LastZone = -1;
    if (settings.output != nullptr)
    {
        *settings.output << Describe(result) << std::endl;
    }
    if (!isDone())
    {
        // The number starts at 1, so it is also the index of the next run. Seeding here covers a
        // run started straight from the results, without the hub.
        SeedRun(result.number);
    }
}

void AutoplaySession::SeedRun(int runIndex) const
{
    TrackManager* manager = track.Get();
    // The sum wraps at 32 bits and then loses its top bit, so it fits an int without going
    // negative: seed 0xFFFFFFFF gives 0x7FFFFFFF for run 0 and 0 for run 1.
    if (manager != nullptr && settings.seed)
    {
        // -1 would mean the clock; the seeds stay below it.
        manager->SetTrackSeed(
            static_cast<int>((*settings.seed + static_cast<uint32_t>(runIndex)) & 0x7FFFFFFFu));
    }
}
