#include "game/autoplay/AutoplaySession.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/autoplay/AutoplayDriver.h"
#include "game/flow/Scenes.h"
#include "game/track/TrackManager.h"
#include "game/util/ExtensionMethods.h"

#include <cstdio>
#include <ostream>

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
    if (run->isRunning() && run->runTime() >= settings.runSeconds)
    {
        run->StopRun();
    }
    else if (run->canRestart() && keys)
    {
        keys->Press(engine::KeyCode::Space);
    }
}

void AutoplaySession::OnRunEnded(const PlayLoopState::RunResult& result)
{
    m_Results.push_back(result);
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
        manager->SetTrackSeed(static_cast<int>((*settings.seed + static_cast<uint32_t>(runIndex)) & 0x7FFFFFFFu));
    }
}
