#pragma once
// The scene "Main" over the shipped content with a new player record, as vroomly starts it.
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameOverState.h"
#include "game/flow/GameState.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/LoadoutState.h"
#include "game/garage/AssetBundlesDatabaseHandler.h"
#include "game/garage/CharacterDatabase.h"
#include "game/persistence/SaveManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MainScene.h"
#include "game/track/catalogue/ThemeDatabase.h"
#include "game/track/run/RowController.h"
#include "game/track/run/SegmentController.h"
#include "game/track/run/TrackManager.h"
#include "game/vehicle/CharacterInputController.h"

#include "support/EngineTest.h"
#include "support/SourceTree.h"

#include <string>

class MainSceneFixture : public testing_support::EngineTest
{
protected:
    static constexpr float k_Frame = 1.0f / 60.0f;

    void SetUp() override
    {
        EngineTest::SetUp();
        engine::NullAudioBackend::Install();
        engine::Application::SetStreamingAssetsPath(testing_support::ShippedContentDir().string());
        AssetBundlesDatabaseHandler::Install();
        GameScenes::RegisterAll();
    }

    // Starts at the splash as vroomly does, which loads "Main", and steps until the hub is ready (the run
    // button pressable, the loading cover gone).
    LoadoutState* LoadHub()
    {
        engine::SceneManager::LoadScene("SplashScreen");
        for (int frame = 0; frame < 180; ++frame)
        {
            Step(1, k_Frame);
            LoadoutState* hub = engine::SceneManager::FindObjectOfType<LoadoutState>();
            const LoadingScreen* cover = hub != nullptr ? hub->loadingScreen.Get() : nullptr;
            if (hub != nullptr && hub->isRunButtonPressable() && GameManager::instance()->topState() == hub &&
                (cover == nullptr || !cover->gameObject().activeSelf()))
            {
                return hub;
            }
        }
        ADD_FAILURE() << "the hub never became ready";
        return nullptr;
    }

    // Loads "Main", presses the hub's run button (unless a bot does) and steps until the run state has begun
    // the first run; past the lesson, the record has left the onboarding first, so the run has no lesson. A
    // track seed other than -1 lays the run's track out from it.
    GameState* LoadMain(bool pastTheLesson = false, int trackSeed = -1)
    {
        LoadoutState* hub = LoadHub();
        if (hub == nullptr)
        {
            return nullptr;
        }
        if (auto* track = engine::SceneManager::FindObjectOfType<TrackManager>(true); track != nullptr)
        {
            track->SetTrackSeed(trackSeed);
        }
        if (pastTheLesson)
        {
            record().ftueLevel = FTUE_LEVEL::GAME_STARTED;
        }
        for (int frame = 0; frame < 120; ++frame)
        {
            auto* state = engine::SceneManager::FindObjectOfType<GameState>();
            if (state != nullptr && GameManager::instance()->topState() == state)
            {
                return state;
            }
            if (frame == 10 && GameManager::instance()->topState() == hub)
            {
                hub->runButton->Press();
            }
            Step(1, k_Frame);
        }
        ADD_FAILURE() << "the first run never began";
        return nullptr;
    }

    // A seeded bot's one long run, past the lesson, stepped at `frameTime` until the car drives; null (a
    // failure noted) when it never gets going.
    GameState* BotRunUnderWay(float frameTime)
    {
        AutoplaySession::Settings settings;
        settings.runs = 1;
        settings.runSeconds = 300.0;
        settings.seed = 7;
        AutoplaySession::Install(settings);
        GameState* state = LoadMain(true);
        if (state == nullptr)
        {
            return nullptr;
        }
        for (int frame = 0; frame < 400 && !state->trackManager->isMoving(); ++frame)
        {
            Step(1, frameTime);
        }
        if (!state->trackManager->isMoving())
        {
            ADD_FAILURE() << "the bot's run never got going";
            return nullptr;
        }
        return state;
    }

    // Waits until the car drives, takes its last life and gives up at the offer: the results screen is on
    // top.
    GameOverState* EndTheRun(GameState& run)
    {
        for (int frame = 0; frame < 400 && !run.trackManager->isMoving(); ++frame)
        {
            Step(1, k_Frame);
        }
        Step(10, k_Frame);
        run.trackManager->characterController->SetCurrentLife(0);
        Step(70, k_Frame);
        run.GameOver();
        Step(1, k_Frame);
        auto* results = engine::SceneManager::FindObjectOfType<GameOverState>();
        return GameManager::instance()->topState() == results ? results : nullptr;
    }

    // After the final crash: waits for the continue offer, gives up, and runs again from the results screen;
    // true once the next run has begun.
    bool RunAgainAfterTheCrash(GameState& state)
    {
        for (int frame = 0; frame < 180 && !state.isOfferShown(); ++frame)
        {
            Step(1, k_Frame);
        }
        if (!state.isOfferShown())
        {
            return false;
        }
        state.GameOver();
        Step(1, k_Frame);
        auto* results = engine::SceneManager::FindObjectOfType<GameOverState>();
        if (results == nullptr || GameManager::instance()->topState() != results)
        {
            return false;
        }
        results->RunAgain();
        for (int frame = 0; frame < 120 && GameManager::instance()->topState() != &state; ++frame)
        {
            Step(1, k_Frame);
        }
        return GameManager::instance()->topState() == &state;
    }

    // Takes the content of the live segments off the road, so that only what a test places meets the car.
    static void ClearTheRoad(const TrackManager& track)
    {
        for (const engine::Ref<SegmentController>& segment : track.segments())
        {
            for (const engine::Ref<RowController>& row : segment->rows)
            {
                for (const auto* place :
                     {&row->left, &row->center, &row->right, &row->centerLeft, &row->centerRight})
                {
                    if (engine::GameObject* content = place->Get())
                    {
                        content->SetActive(false);
                    }
                }
            }
        }
    }

    PlayerData& record() const { return SaveManager::instance()->playerData; }
};

// A slow and a fast device's frame, for the tests of the shipped scene that run at both.
struct FrameRate
{
    const char* name;
    float frameTime;
};

inline const auto k_SlowAndFastFrames =
    testing::Values(FrameRate{"Fps20", 1.0f / 20.0f}, FrameRate{"Fps60", 1.0f / 60.0f});

inline std::string FrameRateName(const testing::TestParamInfo<FrameRate>& rate)
{
    return rate.param.name;
}
