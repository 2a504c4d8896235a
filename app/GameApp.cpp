/*
 * Turns parsed launch options into one run of the process and its exit code. Main parses, then Run
 * applies the process-wide settings, opens the devices, builds the session and loads the first
 * scene. RunFrames picks one of three loops: the plain one, the wait for the hub or the wait for a
 * screenshot's moment. Each loop takes its frame budget from FrameLimit, asks the devices for a
 * step and hands that to the session.
 */
#include "app/GameApp.h"

#include "app/FirstInteractiveScreen.h"
#include "app/GameAppDevices.h"
#include "app/PinnedBend.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/flow/Scenes.h"
#include "game/gallery/GalleryContentCheck.h"
#include "game/gallery/GalleryScene.h"
#include "game/gallery/ScreenContentCheck.h"
#include "game/garage/AssetBundlesDatabaseHandler.h"
#include "game/scenes/ShowcaseScene.h"
#include "game/track/catalogue/ThemeDatabase.h"
#include "game/ui/ScreenSamples.h"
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
    // A parse error and --help both end here, before a GameApp exists, so neither touches a
    // folder, a window or an engine setting.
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
    // Asked before Configure, which may create the data folder: a run that can't deliver its
    // picture leaves nothing behind.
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
    // Declared after the devices, so it ends while they are still open.
    GameSession session(SessionSettings());
    if (m_Options.gallery && m_Options.headless)
    {
        return CheckContent();
    }
    // The bot has to be installed before StartScenes, which already processes the load of the
    // first scene.
    if (m_Options.autoplay)
    {
        AutoplaySession::Install(AutoplaySettings());
    }
    StartScenes();
    // The showcase and the gallery pin the bend themselves; in a run it is held over the world curver's.
    std::optional<PinnedBend> pinned;
    // The optional is declared outside this block so the pin lasts through RunFrames; a local in
    // here would be gone before the first frame.
    if (m_Options.bend && !m_Options.showcase && !m_Options.gallery)
    {
        pinned.emplace(glm::vec2(m_Options.bend->sideways, m_Options.bend->upwards));
    }
    return RunFrames(*devices, session);
}

float GameApp::FrameStep() const
{
    return m_Options.frameTime ? static_cast<float>(*m_Options.frameTime) : GameAppDevices::k_FixedStep;
}

int GameApp::FrameCount() const
{
    int frames = m_Options.frames.value_or(k_DefaultHeadlessFrames);
    if (m_Options.seconds)
    {
        // Seconds become steps, rounded up: 0.02 s at 1/60 s is 1.2 steps, so 2 frames. The 1e-6
        // forgives a quotient that lands a hair above a whole number, which would otherwise cost
        // one more frame.
        const double fromSeconds = std::ceil(*m_Options.seconds / FrameStep() - 1e-6);
        // With both options the shorter one wins: --seconds 2 alone gives 120 frames, with
        // --frames 90 it gives 90. The minimum is taken in double, before the cast, because a very
        // long --seconds doesn't fit an int.
        frames = static_cast<int>(std::min<double>(fromSeconds, m_Options.frames.value_or(INT32_MAX)));
    }
    // A --seconds far shorter than one step can round to 0 after the tolerance; a run still plays
    // one frame.
    return std::max(frames, 1);
}

std::optional<int> GameApp::FrameLimit() const
{
    // These waits end at the user's own limit if there is one. Otherwise the default wait is
    // turned into frames: at 1/60 s, 300 s for a moment is 18000 frames and 60 s for the hub is
    // 3600.
    if (m_Options.screenshotWhen || m_Options.untilInteractive)
    {
        if (m_Options.frames || m_Options.seconds)
        {
            return FrameCount();
        }
        const double wait = m_Options.screenshotWhen ? k_DefaultMomentSeconds : k_InteractiveWaitSeconds;
        return static_cast<int>(std::ceil(wait / FrameStep()));
    }
    if (m_Options.autoplay)
    {
        // For a counted session each run gets its time limit plus the overhead: one run with
        // --seconds 120 at 1/60 s is (120 + 15) * 60 = 8100 frames.
        const AutoplaySession::Settings bot = AutoplaySettings();
        // Zero runs means the bot plays without end. --frames is then taken as given, and without
        // it there is no limit, unless a screenshot needs a last frame: that one falls at
        // --seconds or, failing that, at 60 frames.
        if (m_Options.frames || bot.runs == 0)
        {
            // A picture needs a last frame even while the bot would play on.
            return m_Options.frames || m_Options.screenshot.empty() ? m_Options.frames : FrameCount();
        }
        // The session quits after its last run; this only ends one that never gets going.
        return static_cast<int>(std::ceil(bot.runs * (bot.runSeconds + k_AutoplayRunOverhead) / FrameStep()));
    }
    if (m_Options.headless || !m_Options.screenshot.empty() || m_Options.frames || m_Options.seconds)
    {
        return FrameCount();
    }
    return std::nullopt;
}

bool GameApp::HoldsFramesBack(int frame, bool interactive) const
{
    // The answer is about the frame after `frame`, so -1 asks about the very first. Index 598
    // gives 599 and stays unpaced; index 599 reaches 600 and is paced even if the hub never came
    // up.
    return m_Options.gallery || m_Options.showcase || interactive || frame + 1 >= k_UnpacedStartFrames;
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

// Stops at the first folder it can't use. The content folder must exist already, so a missing one
// is a usage error; the data folder is created on demand, so only a folder that still isn't there
// afterwards is a failure.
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
        // Made absolute now, so a later change of the working directory can't move the place where
        // the game saves.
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
    }
    return k_ExitSuccess;
}

// An installed game keeps its content beside the executable (bin/content or share/vroomly/content);
// otherwise the application's own default, the source tree's content/, stays.
void GameApp::UseContentBesideTheExecutable()
{
    std::error_code error;
    // This link names the running binary whatever the working directory is. Where it can't be
    // read, the default content path stays.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error)
    {
        return;
    }
    const fs::path folder = executable.parent_path();
    // The first folder that exists wins. For /opt/vroomly/bin/vroomly the candidates are
    // /opt/vroomly/bin/content and then /opt/vroomly/share/vroomly/content, once the ".." is
    // folded away.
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
        return GameAppDevices::OpenHeadless(FrameStep());
    }
    // A screenshot steps exactly 1/60 s per frame, so the same options draw the same picture, and plays no
    // sound: the frames before its moment go by at headless speed, far faster than sounds can be heard.
    const bool picture = !m_Options.screenshot.empty();
    // Real time needs both conditions: no screenshot and no --frame-time. FrameStep() is passed
    // either way, because real timing uses it for its first frame.
    const GameAppDevices::Timing timing =
        !picture && !m_Options.frameTime ? GameAppDevices::Timing::Real : GameAppDevices::Timing::Fixed;
    return GameAppDevices::OpenWindow({m_Options.windowWidth, m_Options.windowHeight}, timing, FrameStep(),
                                      picture ? GameAppDevices::Sound::Silent : GameAppDevices::Sound::Card);
}

GameSession::Settings GameApp::SessionSettings() const
{
    GameSession::Settings settings;
    // The gallery is a quiet tool: it plays no music and keeps no player record.
    settings.withSound = !m_Options.gallery;
    // The mask drops the top bit so that a 32-bit seed fits a non-negative int: 4294967295 becomes
    // 2147483647. Seeds that differ only in that bit, such as 0 and 2147483648, therefore share a
    // track seed.
    if (m_Options.seed)
    {
        // The track reseeds at every run; from the session's seed, so the session plays the same way again.
        settings.trackSeed = static_cast<int>(*m_Options.seed & 0x7FFFFFFFu);
    }
    return settings;
}

void GameApp::StartScenes() const
{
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
    // The first frame already draws the first scene, so even a one-frame picture shows it.
    engine::SceneManager::ProcessPending();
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
              << zones << ") checked, " << report.problems.size() << " placeholders without a model, "
              << report.contentErrors.size() << " content errors (above)\n";
    return report.passed() && screens.problems.empty() ? k_ExitSuccess : k_ExitFailure;
}

int GameApp::RunFrames(GameAppDevices& devices, GameSession& session) const
{
    if (m_Options.screenshotWhen)
    {
        return RunUntilMoment(devices, session, ScreenshotMoment(*m_Options.screenshotWhen));
    }
    if (m_Options.untilInteractive)
    {
        return RunUntilInteractive(devices, session);
    }
    const std::optional<int> limit = FrameLimit();
    // FrameLimit has a value whenever a screenshot is asked for. If the session quits before that
    // last frame, no capture is requested and SaveCapture below answers false.
    const bool capture = !m_Options.screenshot.empty() && limit;
    devices.SetPaced(HoldsFramesBack(-1, false));
    for (int frame = 0; (!limit || frame < *limit) && !engine::Engine::quitRequested(); ++frame)
    {
        if (RefusedToRun())
        {
            return k_ExitFailure;
        }
        const float step = devices.NextFrameStep();
        // The request goes in before the step that draws the frame: with a limit of 60 it is made
        // at index 59.
        if (capture && frame == *limit - 1)
        {
            devices.renderer().RequestCapture();
        }
        session.Step(step);
        FollowStartPacing(devices, frame);
    }
    if (capture && !devices.SaveCapture(m_Options.screenshot))
    {
        return k_ExitFailure;
    }
    return k_ExitSuccess;
}

int GameApp::RunUntilInteractive(GameAppDevices& devices, GameSession& session) const
{
    const int limit = FrameLimit().value_or(1);
    devices.SetPaced(HoldsFramesBack(-1, false));
    for (int frame = 0; frame < limit && !engine::Engine::quitRequested(); ++frame)
    {
        if (RefusedToRun())
        {
            return k_ExitFailure;
        }
        session.Step(devices.NextFrameStep());
        FollowStartPacing(devices, frame);
        if (FirstInteractiveScreen::IsShown())
        {
            std::cout << "interactive at frame " << frame + 1 << std::endl;
            return k_ExitSuccess;
        }
    }
    std::cerr << "vroomly: --until-interactive: the hub did not become usable in " << limit << " frames\n";
    return k_ExitFailure;
}

void GameApp::FollowStartPacing(GameAppDevices& devices, int frame) const
{
    // A one-way latch: once pacing is on, the hub isn't looked at again and a later loading cover
    // doesn't release the frames.
    if (!devices.paced())
    {
        devices.SetPaced(HoldsFramesBack(frame, FirstInteractiveScreen::IsShown()));
    }
}

bool GameApp::RefusedToRun() const
{
    const bool run = m_Options.headless && !m_Options.gallery && !m_Options.showcase;
    // A catalogue that isn't loaded is normal until the asset database is, so the database is
    // asked first; only after that does a missing catalogue mean that no run can start.
    if (!run || !AssetBundlesDatabaseHandler::IsLoaded() || ThemeDatabase::Instance()->isLoaded)
    {
        return false;
    }
    std::cerr << "vroomly: the track catalogue can't be used (the reasons are above), so no run can start\n";
    return true;
}

int GameApp::RunUntilMoment(GameAppDevices& devices, GameSession& session, ScreenshotMoment moment) const
{
    const int limit = FrameLimit().value_or(1);
    // Only the picture is drawn, so the run up to the moment goes by at headless speed.
    devices.SetDrawing(false);
    bool due = false;
    int frame = 0;
    // The moment is noticed after a step, so the picture is of the next frame: seen at index 99,
    // it is drawn at index 100 and reported as frame 101. `|| due` grants that extra frame when
    // the moment comes on the last one allowed.
    for (; (frame < limit || due) && !engine::Engine::quitRequested(); ++frame)
    {
        const float step = devices.NextFrameStep();
        if (due)
        {
            // The renderer must be back in the frame before the step, or there would be nothing to
            // answer the capture request.
            devices.SetDrawing(true);
            devices.renderer().RequestCapture();
        }
        session.Step(step);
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
              << ": the moment did not come in " << frame << " frames (" << std::lround(frame * FrameStep())
              << " s of play)" << (engine::Engine::quitRequested() ? ", the session ended first" : "")
              << "; no picture written\n";
    return k_ExitFailure;
}
