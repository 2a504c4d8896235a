#pragma once
// Runs the start-up loading sequence over the shipped content folder, with a new player record.
#include "engine/platform/Application.h"
#include "game/garage/AssetBundlesDatabaseHandler.h"
#include "game/garage/CharacterDatabase.h"
#include "game/persistence/SaveManager.h"
#include "game/track/catalogue/ThemeDatabase.h"

#include "support/EngineTest.h"
#include "support/SourceTree.h"

class ContentFixture : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::Application::SetStreamingAssetsPath(testing_support::ShippedContentDir().string());
        SaveManager::Create();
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
};
