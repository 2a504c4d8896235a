#pragma once
// Fixture for tests that build scenes with the headless engine: every test starts from an empty engine
// and its own temporary data folder.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support
{

class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs frames of the given length.
    void Step(int frames = 1, float delta = 1.0f / 60.0f);

    const std::filesystem::path& dataDir() const { return m_DataDir; }
    // Addresses handed to Application::OpenURL during the test; no browser is started.
    const std::vector<std::string>& openedUrls() const { return m_OpenedUrls; }

private:
    std::filesystem::path m_DataDir;
    std::vector<std::string> m_OpenedUrls;
};

// A fresh empty folder under the system's temporary folder, removed by the destructor.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

} // namespace testing_support
