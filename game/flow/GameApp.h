#pragma once
// Runs the game from its launch options: folders, language and seed first, then the scenes, then the
// first scene and the frame loop. Answers the exit code of the process; messages go to standard error.
#include "game/flow/LaunchOptions.h"

#include <string>

class GameApp
{
public:
    static constexpr int k_ExitSuccess = 0;
    static constexpr int k_ExitFailure = 1;
    static constexpr int k_ExitUsage = 2;
    static constexpr int k_DefaultHeadlessFrames = 60;
    static constexpr float k_FrameStep = 1.0f / 60.0f;

    // Parses the command line and runs; what main() does.
    static int Main(int argc, const char* const* argv);

    explicit GameApp(LaunchOptions options) : m_Options(std::move(options)) {}
    int Run();

    // How many frames the options ask for.
    int FrameCount() const;

private:
    // The first option asked for that this build cannot honour yet, or empty.
    std::string UnavailableOption() const;
    int Configure();
    static void UseContentBesideTheExecutable();
    int RunFrames(int frames);

    LaunchOptions m_Options;
};
