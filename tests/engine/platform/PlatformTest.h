/*
 * Gives each test its own folder tree and clears the static application and settings state around
 * it, so nothing carries over between tests. Derived fixtures reach the tree through root() and
 * use the file helpers to prepare and inspect it.
 */
#pragma once
// Fixture for the platform tests: the application's folders point into a fresh temporary folder.
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "support/EngineTest.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace platform_tests
{

class PlatformTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Application::ResetForTests();
        engine::Application::SetPersistentDataPath((root() / "data").string());
        engine::Application::SetConfigPath((root() / "config").string());
        engine::Application::SetStreamingAssetsPath((root() / "content").string());
        // Only the content folder is created here; config and data do not exist until a test or
        // the tested code makes them.
        std::filesystem::create_directories(root() / "content");
        // Comes after the paths are set, so that settings are taken from the new folder.
        engine::Settings::Reload();
    }
    void TearDown() override
    {
        engine::Application::ResetForTests();
        engine::Settings::Reload();
    }

    const std::filesystem::path& root() const { return m_Temp.path(); }
    std::filesystem::path configDir() const { return root() / "config"; }
    std::filesystem::path contentDir() const { return root() / "content"; }

    static void WriteFile(const std::filesystem::path& path, const std::string& text)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // A missing file and an empty one both give "", so a test that must tell them apart has to
    // check for existence.
    static std::string ReadFile(const std::filesystem::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

private:
    testing_support::TempDir m_Temp;
};

} // namespace platform_tests
