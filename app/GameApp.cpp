#include "app/GameApp.h"

#include "app/GameAppDevices.h"
#include "app/PinnedBend.h"
#include "game/audio/GameAudioBuilder.h"
#include "game/audio/MusicPlayer.h"
#include "game/audio/SoundManager.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/flow/Scenes.h"
#include "game/gallery/GalleryContentCheck.h"
#include "game/gallery/GalleryScene.h"
#include "game/gallery/ScreenContentCheck.h"
#include "game/garage/AssetBundlesDatabaseHandler.h"
#include "game/garage/CharacterDatabase.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/ShowcaseScene.h"
#include "game/track/catalogue/ThemeDatabase.h"
#include "game/ui/ScreenSamples.h"
#include "game/util/ExtensionMethods.h"
#include "game/util/GraphicSettingsController.h"

#include "engine/assets/AssetBundleManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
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
    if (parsed.options->help)
    {
        std::cout << LaunchOptions::Usage();
        return k_ExitSuccess;
    }
    return GameApp(std::move(*parsed.options)).Run();
}

int GameApp::Run()
{
    if (m_Options.headless && !m_Options.screenshot.empty())
    {
        std::cerr
            << "vroomly: --screenshot needs a window: a headless run draws no picture, so there is nothing "
               "to capture (leave out --headless; without a display, run it under xvfb-run)\n";
        return k_ExitFailure;
    }
    if (const int configured = Configure(); configured != k_ExitSuccess)
    {
        return configured;
    }
    const std::unique_ptr<GameAppDevices> devices = OpenDevices();
    if (devices == nullptr)
    {
        std::cerr
            << "vroomly: can't open the game's window (the reason is above); --headless runs without one\n";
        return k_ExitFailure;
    }
    if (m_Options.gallery && m_Options.headless)
    {
        const int checked = CheckContent();
        EndSession();
        return checked;
    }
    if (m_Options.autoplay)
    {
        AutoplaySession::Install(AutoplaySettings());
    }
    StartScenes();
    // The showcase and the gallery pin the bend themselves; in a run it is held over the world curver's.
    std::optional<PinnedBend> pinned;
    if (m_Options.bend && !m_Options.showcase && !m_Options.gallery)
    {
        pinned.emplace(glm::vec2(m_Options.bend->sideways, m_Options.bend->upwards));
    }
    const int status = RunFrames(*devices);
    EndSession();
    return status;
}

int GameApp::FrameCount() const
{
    int frames = m_Options.frames.value_or(k_DefaultHeadlessFrames);
    if (m_Options.seconds)
    {
        const double fromSeconds = std::ceil(*m_Options.seconds / k_FrameStep - 1e-6);
        frames = static_cast<int>(std::min<double>(fromSeconds, m_Options.frames.value_or(INT32_MAX)));
    }
    return std::max(frames, 1);
}

std::optional<int> GameApp::FrameLimit() const
{
    if (m_Options.screenshotWhen)
    {
        if (m_Options.frames || m_Options.seconds)
        {
            return FrameCount();
        }
        return static_cast<int>(std::ceil(k_DefaultMomentSeconds / k_FrameStep));
    }
    if (m_Options.autoplay)
    {
        const AutoplaySession::Settings bot = AutoplaySettings();
        if (m_Options.frames || bot.runs == 0)
        {
            // A picture needs a last frame even while the bot would play on.
            return m_Options.frames || m_Options.screenshot.empty() ? m_Options.frames : FrameCount();
        }
        // The session quits after its last run; this only ends one that never gets going.
        return static_cast<int>(std::ceil(bot.runs * (bot.runSeconds + k_AutoplayRunOverhead) / k_FrameStep));
    }
    if (m_Options.headless || !m_Options.screenshot.empty() || m_Options.frames || m_Options.seconds)
    {
        return FrameCount();
    }
    return std::nullopt;
}

std::string GameApp::FirstScene() const
{
    if (m_Options.gallery)
    {
        return GalleryScene::k_Name;
    }
    if (m_Options.showcase)
    {
        return ShowcaseScene::k_Name;
    }
    return ExtensionMethods::GetName(Scenes::SplashScreen);
}

AutoplaySession::Settings GameApp::AutoplaySettings() const
{
    AutoplaySession::Settings bot;
    // Headless, the bot plays one run unless told otherwise; in a window it plays until the window closes.
    bot.runs = m_Options.runs.value_or(m_Options.headless ? 1 : 0);
    bot.runSeconds = m_Options.seconds.value_or(AutoplaySession::k_DefaultRunSeconds);
    bot.seed = m_Options.seed;
    bot.output = &std::cout;
    return bot;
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
    if (m_Options.safeArea)
    {
        engine::Screen::SetSafeAreaInsets(k_PhoneInsets);
    }
    if (m_Options.seed)
    {
        engine::Random::InitState(*m_Options.seed);
        // The track reseeds at every run; from the session's seed, so the session plays the same way again.
        MainScene::trackSeed = static_cast<int>(*m_Options.seed & 0x7FFFFFFFu);
    }
    else
    {
        MainScene::trackSeed.reset();
    }
    return k_ExitSuccess;
}

// An installed game keeps its content beside the executable (bin/content or share/vroomly/content);
// otherwise the application's own default, the source tree's content/, stays.
void GameApp::UseContentBesideTheExecutable()
{
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error)
    {
        return;
    }
    const fs::path folder = executable.parent_path();
    for (const fs::path& candidate : {folder / "content", folder / ".." / "share" / "vroomly" / "content"})
    {
        if (fs::is_directory(candidate, error))
        {
            engine::Application::SetStreamingAssetsPath(fs::weakly_canonical(candidate, error).string());
            return;
        }
    }
}

std::unique_ptr<GameAppDevices> GameApp::OpenDevices() const
{
    if (m_Options.headless)
    {
        return GameAppDevices::OpenHeadless();
    }
    // A screenshot steps exactly 1/60 s per frame, so the same options draw the same picture.
    const GameAppDevices::Timing timing =
        m_Options.screenshot.empty() ? GameAppDevices::Timing::Real : GameAppDevices::Timing::Fixed;
    return GameAppDevices::OpenWindow({m_Options.windowWidth, m_Options.windowHeight}, timing);
}

void GameApp::StartScenes() const
{
    GameScenes::RegisterAll();
    // The Main scene's GameManager loads the save file, which then starts the bundles loading.
    AssetBundlesDatabaseHandler::Install();
    // The gallery is a quiet tool: it plays no music and keeps no player record.
    BuildPersistentObjects(!m_Options.gallery);
    std::optional<glm::vec2> bend;
    if (m_Options.bend)
    {
        bend = glm::vec2(m_Options.bend->sideways, m_Options.bend->upwards);
    }
    ShowcaseScene::PinBend(bend);
    GalleryScene::Open({m_Options.zone, m_Options.segment, bend});
    engine::SceneManager::LoadScene(FirstScene());
    if (m_Options.open)
    {
        // Over the main scene, which replaces the splash and every screen open over it.
        engine::SceneManager::AddSceneLoadedListener(
            [kind = *m_Options.open, opened = false](engine::Scene& scene, engine::LoadSceneMode) mutable
            {
                if (!opened && scene.name() == ExtensionMethods::GetName(Scenes::Main))
                {
                    opened = true;
                    ScreenSamples::Open(kind);
                }
            });
    }
}

// The long-lived objects every scene counts on. The music player comes before the sound manager, which
// routes through its mixer.
void GameApp::BuildPersistentObjects(bool withSound)
{
    engine::GameObject* graphics = engine::GameObject::Create("GraphicSettings");
    graphics->AddComponent<GraphicSettingsController>();
    engine::DontDestroyOnLoad(*graphics);
    if (withSound)
    {
        engine::DontDestroyOnLoad(GameAudioBuilder::BuildMusicPlayer()->gameObject());
        engine::DontDestroyOnLoad(GameAudioBuilder::BuildSoundManager()->gameObject());
    }
}

// Tears the scenes down in order, so every component gets its OnDisable and OnDestroy while the devices they
// draw and sound on are still there, and forgets the loaded catalogues: a later session in the same process
// (the tests run several) starts as a new process would.
void GameApp::EndSession()
{
    engine::Engine::Reset();
    ThemeDatabase::Reset();
    CharacterDatabase::Reset();
    AssetBundlesDatabaseHandler::Reset();
    engine::AssetBundleManager::UnloadAllAssetBundles();
}

int GameApp::CheckContent() const
{
    const GalleryContentCheck::Report report = GalleryContentCheck::Run(m_Options.zone, m_Options.segment);
    if (!report.error.empty())
    {
        std::cerr << "vroomly: --gallery: " << report.error << "\n";
        return k_ExitFailure;
    }
    const ScreenContentCheck::Report screens = ScreenContentCheck::Run();
    for (const std::string& problem : screens.problems)
    {
        std::cout << problem << "\n";
    }
    std::cout << "screens: " << screens.screens << " layouts checked, " << screens.problems.size()
              << " problems\n";
    for (const std::string& problem : report.problems)
    {
        std::cout << problem << "\n";
    }
    std::string zones;
    for (const std::string& zone : report.zones)
    {
        zones += (zones.empty() ? "" : ", ") + zone;
    }
    std::cout << "gallery: " << report.segments << " segments in " << report.zones.size() << " zones ("
              << zones << ") checked, " << report.problems.size() << " placeholders without a model\n";
    return report.problems.empty() && screens.problems.empty() ? k_ExitSuccess : k_ExitFailure;
}

int GameApp::RunFrames(GameAppDevices& devices) const
{
    if (m_Options.screenshotWhen)
    {
        return RunUntilMoment(devices, ScreenshotMoment(*m_Options.screenshotWhen));
    }
    const std::optional<int> limit = FrameLimit();
    const bool capture = !m_Options.screenshot.empty() && limit;
    for (int frame = 0; (!limit || frame < *limit) && !engine::Engine::quitRequested(); ++frame)
    {
        const float step = devices.NextFrameStep();
        if (capture && frame == *limit - 1)
        {
            devices.renderer().RequestCapture();
        }
        engine::Engine::Step(step);
    }
    if (capture && !devices.SaveCapture(m_Options.screenshot))
    {
        return k_ExitFailure;
    }
    return k_ExitSuccess;
}

int GameApp::RunUntilMoment(GameAppDevices& devices, ScreenshotMoment moment) const
{
    const int limit = FrameLimit().value_or(1);
    // Only the picture is drawn, so the run up to the moment goes by at headless speed.
    devices.SetDrawing(false);
    bool due = false;
    int frame = 0;
    for (; (frame < limit || due) && !engine::Engine::quitRequested(); ++frame)
    {
        const float step = devices.NextFrameStep();
        if (due)
        {
            devices.SetDrawing(true);
            devices.renderer().RequestCapture();
        }
        engine::Engine::Step(step);
        if (due)
        {
            if (!devices.SaveCapture(m_Options.screenshot))
            {
                return k_ExitFailure;
            }
            std::cout << "screenshot " << m_Options.screenshot << ": "
                      << ScreenshotMoment::NameOf(moment.kind()) << " at frame " << frame + 1 << "\n";
            return k_ExitSuccess;
        }
        due = moment.Watch();
    }
    devices.SetDrawing(true);
    std::cerr << "vroomly: --screenshot-when " << ScreenshotMoment::NameOf(moment.kind())
              << ": the moment did not come in " << frame << " frames (" << std::lround(frame * k_FrameStep)
              << " s of play)" << (engine::Engine::quitRequested() ? ", the session ended first" : "")
              << "; no picture written\n";
    return k_ExitFailure;
}
