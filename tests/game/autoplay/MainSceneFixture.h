#pragma once
// The scene "Main" over the shipped content with a new player record, as vroomly starts it.
#include "engine/assets/AssetBundleManager.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameState.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/LoadoutState.h"
#include "game/garage/AssetBundlesDatabaseHandler.h"
#include "game/garage/CharacterDatabase.h"
#include "game/persistence/SaveManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MainScene.h"
#include "game/track/catalogue/ThemeDatabase.h"
#include "game/track/run/TrackManager.h"

#include "support/EngineTest.h"

class MainSceneFixture : public testing_support::EngineTest
{
protected:
    static constexpr float k_Frame = 1.0f / 60.0f;

    void SetUp() override
    {
        EngineTest::SetUp();
        Forget();
        engine::NullAudioBackend::Install();
        engine::Application::SetStreamingAssetsPath(std::string(VROOMLY_SOURCE_DIR) + "/content");
        AssetBundlesDatabaseHandler::Install();
        GameScenes::RegisterAll();
    }

    void TearDown() override
    {
        Forget();
        EngineTest::TearDown();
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
    // the first run; past the lesson, the record has left the onboarding first, so the run has no lesson.
    GameState* LoadMain(bool pastTheLesson = false)
    {
        LoadoutState* hub = LoadHub();
        if (hub == nullptr)
        {
            return nullptr;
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

    PlayerData& record() const { return SaveManager::instance()->playerData; }

private:
    static void Forget()
    {
        MainScene::trackSeed.reset();
        ThemeDatabase::Reset();
        CharacterDatabase::Reset();
        AssetBundlesDatabaseHandler::Reset();
        engine::AssetBundleManager::UnloadAllAssetBundles();
    }
};
