#pragma once
// The command line of vroomly: what it asks for, parsed and checked in one place. Parse never exits and
// never prints; a bad command line comes back as an error text naming the option.
#include "app/ScreenshotMoment.h"
#include "game/ui/ScreenSamples.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class LaunchOptions
{
public:
    static constexpr int k_DefaultWindowWidth = 540;
    static constexpr int k_DefaultWindowHeight = 960;
    // Longer frames than this would be cut short by the engine's cap on one frame's game time.
    static constexpr double k_MaximumFrameTime = 0.25;

    bool headless = false;
    bool autoplay = false;
    bool gallery = false;
    bool showcase = false;
    bool help = false;
    // The screen keeps clear margins like a phone with a notch, so the safe-area fit can be seen.
    bool safeArea = false;
    // Quit once the first interactive screen has been drawn (what the start-up bench times).
    bool untilInteractive = false;
    // A screen shown with sample contents over the first scene.
    std::optional<ScreenSamples::Kind> open;
    std::optional<int> runs;
    std::optional<double> seconds;
    std::optional<uint32_t> seed;
    std::optional<int> frames;
    // Every frame this long, in seconds, instead of 1/60 s (headless) or the time that passed (window).
    std::optional<double> frameTime;
    std::string dataDir;
    std::string contentDir;
    std::string lang;
    std::string screenshot;
    // The picture is taken at the first frame of this moment of the bot's run instead of the last frame.
    std::optional<ScreenshotMoment::Kind> screenshotWhen;
    std::string zone;    // the gallery's first zone
    std::string segment; // the gallery's first segment
    // The world's bend pinned to these two curve values instead of animated.
    struct Bend
    {
        float sideways = 0.0f;
        float upwards = 0.0f;
    };
    std::optional<Bend> bend;
    int windowWidth = k_DefaultWindowWidth;
    int windowHeight = k_DefaultWindowHeight;

    struct ParseResult;

    // The arguments after the program name; "--name value" and "--name=value" are both accepted.
    static ParseResult Parse(const std::vector<std::string>& arguments);
    static ParseResult Parse(int argc, const char* const* argv);
    static std::string Usage();

private:
    bool Apply(const std::string& name, const std::optional<std::string>& value, std::string& error);
    bool ApplyValue(const std::string& name, const std::string& value, std::string& error);
    std::string CheckCombination() const;
};

struct LaunchOptions::ParseResult
{
    std::optional<LaunchOptions> options; // set when the command line is good
    std::string error;                    // otherwise what is wrong with it
};
