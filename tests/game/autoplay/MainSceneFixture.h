#pragma once
// The scene "Main" over the shipped content with a new player record, as vroomly starts it.
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayLoopState.h"
#include "game/garage/AssetBundlesDatabaseHandler.h"
#include "game/garage/CharacterDatabase.h"
#include "game/persistence/SaveManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MainScene.h"
#include "game/track/catalogue/ThemeDatabase.h"
#include "game/track/run/TrackManager.h"

#include "support/EngineTest.h"
#include "support/SourceTree.h"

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

    // Loads "Main" and steps until its run state has begun the first run.
    PlayLoopState* LoadMain()
    {
        engine::SceneManager::LoadScene("Main");
        for (int frame = 0; frame < 120; ++frame)
        {
            Step(1, k_Frame);
            PlayLoopState* state = engine::SceneManager::FindObjectOfType<PlayLoopState>();
            if (state != nullptr && state->isRunning())
            {
                return state;
            }
        }
        ADD_FAILURE() << "the first run never began";
        return nullptr;
    }

    PlayerData& record() const { return SaveManager::instance()->playerData; }
};
