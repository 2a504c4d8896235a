#pragma once
// Fixture for the persistence tests: an empty engine over the test's own data folder, and a fixed wall clock.
#include "engine/platform/Clock.h"
#include "game/persistence/SaveFile.h"
#include "game/persistence/SaveManager.h"
#include "support/EngineTest.h"
#include "support/SourceTree.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace persistence_testing
{

inline const engine::DateTime k_Now{2025, 6, 14, 9, 30, 15, 250000};

inline std::filesystem::path FixturePath(const std::string& name)
{
    return testing_support::SourceDir() / "tests" / "fixtures" / "save" / name;
}

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::string error;
    return SaveFile::ReadBytes(path, error).value_or("");
}

// Puts a folder where the next write of `path` makes its temporary file, so that write fails.
inline void BlockWritesTo(const std::filesystem::path& path)
{
    std::filesystem::create_directory(path.string() + ".tmp-" + std::to_string(::getpid()));
}

class PersistenceTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::Clock::SetFixedNow(k_Now);
    }

    // What a new start of the application sees: no manager in memory, the same data folder and clock.
    void Restart()
    {
        engine::Engine::Reset();
        engine::Clock::SetFixedNow(k_Now);
    }

    std::filesystem::path savePath() const { return dataDir() / "save.bin"; }
    SaveManager& manager() const { return *SaveManager::instance(); }
    PlayerData& record() const { return SaveManager::instance()->playerData; }
};

} // namespace persistence_testing
