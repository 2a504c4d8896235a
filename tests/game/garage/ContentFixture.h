#pragma once
// Runs the start-up loading sequence over the shipped content folder, with a new player record.
#include "engine/assets/AssetBundleManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/garage/AssetBundlesDatabaseHandler.h"
#include "game/garage/CharacterDatabase.h"
#include "game/persistence/SaveManager.h"
#include "game/track/catalogue/ThemeDatabase.h"

#include "support/EngineTest.h"

class ContentFixture : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Forget();
        engine::Application::SetStreamingAssetsPath(std::string(VROOMLY_SOURCE_DIR) + "/content");
        SaveManager::Create();
    }

    void TearDown() override
    {
        Forget();
        EngineTest::TearDown();
    }

    // Steps frames until the sequence has finished (or a generous number of frames has passed).
    void LoadEverything()
    {
        AssetBundlesDatabaseHandler::Install();
        SaveManager::Load();
        for (int frame = 0; frame < 20 && !AssetBundlesDatabaseHandler::IsLoaded(); ++frame)
        {
            Step();
        }
    }

private:
    static void Forget()
    {
        ThemeDatabase::Reset();
        CharacterDatabase::Reset();
        AssetBundlesDatabaseHandler::Reset();
        engine::AssetBundleManager::UnloadAllAssetBundles();
    }
};
