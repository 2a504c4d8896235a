#include "game/autoplay/AutoplaySession.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "game/autoplay/AutoplayDriver.h"
#include "game/flow/Scenes.h"
#include "game/track/catalogue/ThemeDatabase.h"
#include "game/track/placeholders/ObstacleController.h"
#include "game/track/run/SegmentController.h"
#include "game/track/run/TrackManager.h"
#include "game/util/ExtensionMethods.h"
#include "game/vehicle/CharacterInputController.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>

namespace
{
// The live or passed segment the car stands in.
const SegmentController* SegmentAt(const TrackManager& track, float z)
{
    for (const auto* list : {&track.segments(), &track.pastSegments()})
    {
        for (const engine::Ref<SegmentController>& ref : *list)
        {
            const SegmentController* segment = ref.Get();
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
            const engine::Transform* model = collider->transform().parent();
            hit = model != nullptr ? model->gameObject().name() + "/" + collider->gameObject().name()
                                   : collider->gameObject().name();
        }
    }
    return hit;
}
} // namespace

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
            PlayLoopState* state = scene.FindObjectOfType<PlayLoopState>(true);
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
            auto* session = object->AddComponent<AutoplaySession>();
            session->settings = settings;
            session->state = state;
            session->track = track;
            session->driver = driver;
            session->keys = keys;
        });
}

std::string AutoplaySession::Describe(const PlayLoopState::RunResult& result)
{
    char line[160];
    std::snprintf(line, sizeof line, "run %d: distance %.1f score %d coins %d gems %d%s", result.number,
                  static_cast<double>(result.worldDistance), result.score, result.coins, result.premium,
                  result.timedOut ? " (time limit)" : "");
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
    const int zone = segment != nullptr ? segment->assignedZoneIndex : -1;
    const std::string zoneName = ThemeDatabase::HasZone(zone) ? ThemeDatabase::GetZone(zone).name : "?";
    const float intoSegment = segment != nullptr ? at.z - segment->transform().position().z : 0.0f;
    const SegmentController* before =
        segment != nullptr ? SegmentAt(track, segment->transform().position().z - 0.1f) : nullptr;
    const std::string ordinal = zonesPassed >= 0 ? ", the run's zone " + std::to_string(zonesPassed) : "";
    const std::string hit = !crashed ? "" : ", hit " + (segment != nullptr ? HitObstacle(*segment, at) : "?");
    char line[360];
    std::snprintf(
        line, sizeof line, "zone %s (%d%s), segment %s (after %s) row %d, lane %d, height %.2f, speed %.1f%s",
        zoneName.c_str(), zone, ordinal.c_str(),
        segment != nullptr ? segment->gameObject().name().c_str() : "?",
        before != nullptr ? before->gameObject().name().c_str() : "?",
        static_cast<int>(std::floor(intoSegment / SegmentController::laneTileDepth)), car->GetCurrentLane(),
        static_cast<double>(at.y), static_cast<double>(track.speed() + car->speedBoost), hit.c_str());
    return line;
}

void AutoplaySession::Start()
{
    PlayLoopState* run = state.Get();
    if (run == nullptr)
    {
        return;
    }
    run->onRunEnded = [self = engine::Ref<AutoplaySession>(this)](const PlayLoopState::RunResult& result)
    {
        if (AutoplaySession* session = self.Get())
        {
            session->OnRunEnded(result);
        }
    };
    SeedRun(run->runCount());
}

void AutoplaySession::Update()
{
    PlayLoopState* run = state.Get();
    if (run == nullptr || isDone())
    {
        return;
    }
    if (run->isRunning())
    {
        CountZones();
    }
    if (run->isRunning() && run->runTime() >= settings.runSeconds)
    {
        run->StopRun();
    }
    else if (run->canRestart() && keys)
    {
        keys->Press(engine::KeyCode::Space);
    }
}

void AutoplaySession::CountZones()
{
    const TrackManager* manager = track.Get();
    const SegmentController* segment = manager != nullptr ? manager->currentSegment() : nullptr;
    if (segment == nullptr || segment->assignedZoneIndex == m_LastZone)
    {
        return;
    }
    m_ZonesPassed += m_LastZone >= 0 ? 1 : 0;
    m_LastZone = segment->assignedZoneIndex;
}

void AutoplaySession::OnRunEnded(const PlayLoopState::RunResult& result)
{
    m_Results.push_back(result);
    AutoplayDriver* bot = driver.Get();
    const int lessonActions = bot != nullptr ? bot->TakeLessonActions() : 0;
    if (const TrackManager* manager = track.Get())
    {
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
    if (isDone())
    {
        engine::Engine::RequestQuit();
        return;
    }
    SeedRun(result.number);
}

void AutoplaySession::SeedRun(int runIndex) const
{
    TrackManager* manager = track.Get();
    if (manager != nullptr && settings.seed)
    {
        // -1 would mean the clock; the seeds stay below it.
        manager->SetTrackSeed(
            static_cast<int>((*settings.seed + static_cast<uint32_t>(runIndex)) & 0x7FFFFFFFu));
    }
}
