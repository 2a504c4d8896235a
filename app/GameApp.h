#pragma once
// Runs the game from its launch options: folders, language and seed first, then the devices (a window, or
// none headless), the long-lived objects, the first scene and the frame loop. Answers the exit code of the
// process; messages go to standard error.
#include "app/GameAppDevices.h"
#include "app/LaunchOptions.h"
#include "app/ScreenshotMoment.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/session/GameSession.h"

#include "engine/input/Screen.h"

#include <memory>
#include <optional>
#include <string>

class GameApp
{
public:
    static constexpr int k_ExitSuccess = 0;
    static constexpr int k_ExitFailure = 1;
    static constexpr int k_ExitUsage = 2;
    static constexpr int k_DefaultHeadlessFrames = 60;
    // Game seconds a bot run takes beyond its time limit: loading, the countdown, the wait before the next.
    static constexpr double k_AutoplayRunOverhead = 15.0;
    // Game seconds a screenshot waits for its moment when neither --frames nor --seconds says.
    static constexpr double k_DefaultMomentSeconds = 300.0;
    // The most frames the start runs without holding them back to the frame rate (see HoldsFramesBack).
    static constexpr int k_UnpacedStartFrames = 600;
    // Game seconds --until-interactive waits for the hub when neither --frames nor --seconds says.
    static constexpr double k_InteractiveWaitSeconds = 60.0;
    // --safe-area: a phone's notch at the top, its gesture bar at the bottom, its rounded corners at the
    // sides.
    static constexpr engine::ScreenInsets k_PhoneInsets{0.02f, 0.02f, 0.05f, 0.03f};

    // Parses the command line and runs; what main() does.
    static int Main(int argc, const char* const* argv);

    explicit GameApp(LaunchOptions options) : m_Options(std::move(options)) {}
    int Run();

    // The length of every frame when frames are fixed: --frame-time, else 1/60 s.
    float FrameStep() const;
    // How many frames the options ask for.
    int FrameCount() const;
    // When the run stops by itself: headless and screenshot runs after FrameCount(), a window left to
    // itself only when it is closed; the bot quits after its last run, with a limit in case it never ends;
    // a screenshot of a moment gives up after FrameCount(), or k_DefaultMomentSeconds; the wait for the first
    // interactive screen after FrameCount(), or k_InteractiveWaitSeconds.
    std::optional<int> FrameLimit() const;
    // "SplashScreen", unless the gallery or the showcase is asked for.
    std::string FirstScene() const;
    // Whether the frame after `frame` (counted from 0) is held back to the target frame rate. Until the first
    // interactive screen shows (at most k_UnpacedStartFrames) it is not: under the loading cover there is
    // nothing to keep smooth, and each frame brings the next bundle in. The gallery and the showcase have no
    // start to wait for.
    bool HoldsFramesBack(int frame, bool interactive) const;
    // The bot's session from --runs, --seconds (the time limit of one run) and --seed.
    AutoplaySession::Settings AutoplaySettings() const;

private:
    int Configure();
    static void UseContentBesideTheExecutable();
    std::unique_ptr<GameAppDevices> OpenDevices() const;
    GameSession::Settings SessionSettings() const;
    void StartScenes() const;
    // The gallery's headless check: one line per placeholder without a model, failure when there is one.
    int CheckContent() const;
    int RunFrames(GameAppDevices& devices, GameSession& session) const;
    // Holds the frames back to the frame rate from the first interactive screen on.
    void FollowStartPacing(GameAppDevices& devices, int frame) const;
    // Plays until the frame that shows the first interactive screen, prints that frame and quits.
    int RunUntilInteractive(GameAppDevices& devices, GameSession& session) const;
    // Headless, a run that the content keeps from starting ends the session; a window shows the message.
    bool RefusedToRun() const;
    // Plays undrawn until the moment comes, then draws and writes the next frame.
    int RunUntilMoment(GameAppDevices& devices, GameSession& session, ScreenshotMoment moment) const;

    LaunchOptions m_Options;
};
