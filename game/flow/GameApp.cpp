/*
 * Applies the launch options to the engine and runs a limited number of fixed-length frames,
 * passing an exit code back up. Main deals with bad arguments and the help request before a
 * GameApp exists. Run then refuses unsupported options, configures the engine and steps the
 * frames; a failure in either of the first two returns before any scene is loaded.
 */
#include "game/flow/GameApp.h"

#include "game/flow/Scenes.h"
#include "game/scenes/GameScenes.h"
#include "game/util/ExtensionMethods.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceLocale.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

int GameApp::Main(int argc, const char* const* argv)
{
    LaunchOptions::ParseResult parsed = LaunchOptions::Parse(argc, argv);
    if (!parsed.options)
    {
        std::cerr << "vroomly: " << parsed.error << "\n" << LaunchOptions::Usage();
        return k_ExitUsage;
    }
    // Requested help goes to standard output with a success code, unlike the usage text after a
    // parse error.
    if (parsed.options->help)
    {
        std::cout << LaunchOptions::Usage();
        return k_ExitSuccess;
    }
    return GameApp(std::move(*parsed.options)).Run();
}

int GameApp::Run()
{
    const std::string unavailable = UnavailableOption();
    if (!unavailable.empty())
    {
        std::cerr << "vroomly: " << unavailable << " is not available in this build yet\n";
        return k_ExitFailure;
    }
    if (const int configured = Configure(); configured != k_ExitSuccess)
    {
        return configured;
    }
    if (!m_Options.headless)
    {
        std::cerr << "no window support yet, running headless\n";
    }
    return RunFrames(FrameCount());
}

// When both limits are given the smaller wins: 2 seconds make 120 frames, so with a limit of 90
// frames the answer is 90.
int GameApp::FrameCount() const
{
    int frames = m_Options.frames.value_or(k_DefaultHeadlessFrames);
    if (m_Options.seconds)
    {
        // A part of a frame counts as a whole one: 0.51 seconds is about 30.6 frames and gives 31.
        // The small subtraction keeps a rounding error just above a whole number from adding a
        // frame.
        const double fromSeconds = std::ceil(*m_Options.seconds / k_FrameStep - 1e-6);
        // The minimum is taken as a double, so a huge duration is capped at INT32_MAX before the
        // cast to int could overflow.
        frames = static_cast<int>(std::min<double>(fromSeconds, m_Options.frames.value_or(INT32_MAX)));
    }
    // A count of zero or less still runs one frame.
    return std::max(frames, 1);
}

std::string GameApp::UnavailableOption() const
{
    if (m_Options.autoplay)
    {
        return "--autoplay";
    }
    if (!m_Options.screenshot.empty())
    {
        return "--screenshot";
    }
    if (m_Options.gallery)
    {
        return "--gallery";
    }
    return {};
}

int GameApp::Configure()
{
    if (!m_Options.contentDir.empty())
    {
        std::error_code error;
        if (!fs::is_directory(m_Options.contentDir, error))
        {
            std::cerr << "vroomly: --content: no folder at " << m_Options.contentDir << "\n";
            return k_ExitUsage;
        }
        engine::Application::SetStreamingAssetsPath(fs::absolute(m_Options.contentDir, error).string());
    }
    else
    {
        UseContentBesideTheExecutable();
    }
    if (!m_Options.dataDir.empty())
    {
        std::error_code error;
        // The result is not needed: the folder test that follows accepts an existing folder and
        // catches a failed creation.
        fs::create_directories(m_Options.dataDir, error);
        if (!fs::is_directory(m_Options.dataDir, error))
        {
            std::cerr << "vroomly: --data-dir: can't use " << m_Options.dataDir << " as the data folder\n";
            return k_ExitFailure;
        }
        engine::Application::SetPersistentDataPath(fs::absolute(m_Options.dataDir, error).string());
    }
    if (!m_Options.lang.empty())
    {
        engine::DeviceLocale::SetOverride(m_Options.lang);
    }
    if (m_Options.seed)
    {
        engine::Random::InitState(*m_Options.seed);
    }
    return k_ExitSuccess;
}

// An installed game keeps its content beside the executable (bin/content or share/vroomly/content);
// otherwise the application's own default, the source tree's content/, stays.
void GameApp::UseContentBesideTheExecutable()
{
    std::error_code error;
    // This link exists on Linux; where it can't be read, the default content folder stays.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error)
    {
        return;
    }
    const fs::path folder = executable.parent_path();
    // For /opt/game/bin/vroomly this tries /opt/game/bin/content, then
    // /opt/game/share/vroomly/content, and the first existing folder wins.
    for (const fs::path& candidate : {folder / "content", folder / ".." / "share" / "vroomly" / "content"})
    {
        if (fs::is_directory(candidate, error))
        {
            engine::Application::SetStreamingAssetsPath(fs::weakly_canonical(candidate, error).string());
            return;
        }
    }
}

int GameApp::RunFrames(int frames)
{
    GameScenes::RegisterAll();
    engine::SceneManager::LoadScene(ExtensionMethods::GetName(Scenes::Main));
    // A quit request is noticed between frames, so the frame that makes it still completes.
    for (int frame = 0; frame < frames && !engine::Engine::quitRequested(); ++frame)
    {
        engine::Engine::Step(k_FrameStep);
    }
    // Tear the scenes down in order, so every component gets its OnDisable and OnDestroy.
    engine::Engine::Reset();
    return k_ExitSuccess;
}
