#pragma once
// Fixture for the persistence tests: an empty engine, the test's own data folder as the persistent data
// folder, and a fixed wall clock.
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "game/persistence/SaveFile.h"
#include "game/persistence/SaveManager.h"
#include "support/EngineTest.h"

#include <filesystem>
#include <string>

namespace persistence_testing
{

inline const engine::DateTime k_Now{2025, 6, 14, 9, 30, 15, 250000};

inline std::filesystem::path FixturePath(const std::string& name)
{
    return std::filesystem::path(VROOMLY_SOURCE_DIR) / "tests" / "fixtures" / "save" / name;
}

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::string error;
    return SaveFile::ReadBytes(path, error).value_or("");
}

class PersistenceTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::Application::SetPersistentDataPath(dataDir().string());
        engine::Clock::SetFixedNow(k_Now);
    }

    void TearDown() override
    {
        EngineTest::TearDown();
        engine::Application::ResetForTests();
    }

    // What a new start of the application sees: no manager in memory, the same data folder and clock.
    void Restart()
    {
        engine::Engine::Reset();
        engine::Application::SetPersistentDataPath(dataDir().string());
        engine::Clock::SetFixedNow(k_Now);
    }

    std::filesystem::path savePath() const { return dataDir() / "save.bin"; }
    SaveManager& manager() const { return *SaveManager::instance(); }
    PlayerData& record() const { return SaveManager::instance()->playerData; }
};

} // namespace persistence_testing
