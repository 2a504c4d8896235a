/*
 * Turns the command line into a set of options or one error message. Parse pairs each name with
 * its value, Apply tells flags from value options, ApplyValue converts and checks the value, and
 * CheckCombination judges the whole set at the end. The first error stops the parse, and the
 * caller then gets no options at all. An option's name lives both in one of the two tables and in
 * the code that sets its field, so the two have to change together.
 */
#include "app/LaunchOptions.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

namespace
{

constexpr int k_MaximumWindowSide = 16384;
// A name listed here also needs its line in Apply; without one it would be accepted and do
// nothing.
constexpr std::array<std::string_view, 7> k_Flags = {
    "--headless", "--autoplay", "--gallery", "--showcase", "--help", "--safe-area", "--until-interactive"};
// A name added here needs a branch in ApplyValue as well: the last branch there takes whatever is
// left to be --screenshot and would overwrite the picture's path.
constexpr std::array<std::string_view, 15> k_ValueOptions = {
    "--runs",       "--seconds", "--seed", "--frames",  "--data-dir", "--content",         "--lang",
    "--screenshot", "--window",  "--zone", "--segment", "--bend",     "--screenshot-when", "--open",
    "--frame-time"};

// `names` is deduced because the two tables differ in length and so in type.
bool IsOneOf(std::string_view name, const auto& names)
{
    for (std::string_view candidate : names)
    {
        if (candidate == name)
        {
            return true;
        }
    }
    return false;
}

template <class Number> std::optional<Number> ReadNumber(std::string_view text)
{
    Number value{};
    const char* end = text.data() + text.size();
    // The whole text has to be the number: "12x" stops at the x and is refused, as are a leading
    // space, a plus sign and a value that overflows the type. from_chars ignores the locale, so
    // the decimal mark is a point everywhere.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty())
    {
        return std::nullopt;
    }
    return value;
}

std::optional<int> ReadPositive(std::string_view text)
{
    std::optional<int> value = ReadNumber<int>(text);
    return value && *value > 0 ? value : std::nullopt;
}

bool IsLocale(std::string_view text)
{
    // Checks the shape only: a letter first, then letters, digits and a few marks, 32 characters
    // at most, as in de or sr_RS@latin. An unknown language of that shape passes.
    if (text.empty() || text.size() > 32 || !std::isalpha(static_cast<unsigned char>(text.front())))
    {
        return false;
    }
    for (char c : text)
    {
        // The character functions are undefined for negative values, which bytes above 127 have
        // where char is signed.
        const auto byte = static_cast<unsigned char>(c);
        if (!std::isalnum(byte) && c != '_' && c != '-' && c != '.' && c != '@')
        {
            return false;
        }
    }
    return true;
}

std::string Quoted(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

} // namespace

LaunchOptions::ParseResult LaunchOptions::Parse(int argc, const char* const* argv)
{
    std::vector<std::string> arguments;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i)
    {
        arguments.emplace_back(argv[i]);
    }
    return Parse(arguments);
}

LaunchOptions::ParseResult LaunchOptions::Parse(const std::vector<std::string>& arguments)
{
    LaunchOptions options;
    std::string error;
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        if (argument == "-h")
        {
            options.help = true;
            continue;
        }
        if (!argument.starts_with("--"))
        {
            return {std::nullopt, "unexpected argument " + Quoted(argument)};
        }
        const size_t equals = argument.find('=');
        // Without an equals sign substr takes the whole argument. Only the first sign splits, so
        // --content=a=b means the folder a=b.
        const std::string name = argument.substr(0, equals);
        std::optional<std::string> value;
        if (equals != std::string::npos)
        {
            // The value may be empty here, as in --lang=, or given to a flag, as in --headless=1;
            // Apply refuses both.
            value = argument.substr(equals + 1);
        }
        else if (IsOneOf(name, k_ValueOptions))
        {
            // A following option is not a value: "--data-dir --headless" lacks its folder.
            if (i + 1 >= arguments.size() || arguments[i + 1].starts_with("--"))
            {
                return {std::nullopt, name + " needs a value"};
            }
            // Moving `i` on keeps the loop from reading the value as an option. A single dash is
            // let through, so --bend -0.3,0 works; a value that begins with two dashes has to be
            // attached with an equals sign.
            value = arguments[++i];
        }
        if (!options.Apply(name, value, error))
        {
            return {std::nullopt, error};
        }
    }
    // Has to wait until all arguments are read, since a later one can satisfy an earlier one:
    // --runs 3 --autoplay is valid in either order.
    error = options.CheckCombination();
    if (!error.empty())
    {
        return {std::nullopt, error};
    }
    return {options, {}};
}

bool LaunchOptions::Apply(const std::string& name, const std::optional<std::string>& value,
                          std::string& error)
{
    if (IsOneOf(name, k_Flags))
    {
        if (value)
        {
            error = name + " takes no value";
            return false;
        }
        // All these lines run for every flag, so each keeps what was set before; a plain
        // assignment would clear headless as soon as --gallery followed it.
        headless = headless || name == "--headless";
        autoplay = autoplay || name == "--autoplay";
        gallery = gallery || name == "--gallery";
        showcase = showcase || name == "--showcase";
        help = help || name == "--help";
        safeArea = safeArea || name == "--safe-area";
        untilInteractive = untilInteractive || name == "--until-interactive";
        return true;
    }
    if (!IsOneOf(name, k_ValueOptions))
    {
        error = "unknown option " + name;
        return false;
    }
    // Parse has already refused a value option with nothing after it, so what is caught here is
    // the empty value, from --lang= or a quoted empty argument.
    if (!value || value->empty())
    {
        error = name + " needs a value";
        return false;
    }
    return ApplyValue(name, *value, error);
}

// Each branch overwrites its field, so a repeated option counts as last given: --frames 10
// --frames 20 plays 20.
bool LaunchOptions::ApplyValue(const std::string& name, const std::string& value, std::string& error)
{
    // Writes the message and answers false, so a branch can report and leave in one return.
    const auto fail = [&](const char* expected)
    {
        error = name + " expects " + expected + ", not " + Quoted(value);
        return false;
    };
    if (name == "--runs" || name == "--frames")
    {
        const std::optional<int> count = ReadPositive(value);
        if (!count)
        {
            return fail("a whole number above 0");
        }
        (name == "--runs" ? runs : frames) = count;
    }
    else if (name == "--seconds")
    {
        const std::optional<double> length = ReadNumber<double>(value);
        // from_chars accepts "inf" and "nan" as numbers, and nan would slip past a comparison with
        // 0, so finiteness is tested on its own.
        if (!length || !std::isfinite(*length) || *length <= 0.0)
        {
            return fail("a number of seconds above 0");
        }
        seconds = length;
    }
    else if (name == "--frame-time")
    {
        const std::optional<double> length = ReadNumber<double>(value);
        // The message spells the upper bound out as text, so it has to follow any change of
        // k_MaximumFrameTime.
        if (!length || !std::isfinite(*length) || *length <= 0.0 || *length > k_MaximumFrameTime)
        {
            return fail("a number of seconds above 0 and at most 0.25");
        }
        frameTime = length;
    }
    else if (name == "--seed")
    {
        // The type sets the range: 4294967296 overflows it and -1 has no unsigned reading, so both
        // are refused. Zero is a seed like any other.
        const std::optional<uint32_t> number = ReadNumber<uint32_t>(value);
        if (!number)
        {
            return fail("a whole number from 0 to 4294967295");
        }
        seed = number;
    }
    else if (name == "--window")
    {
        const size_t cross = value.find_first_of("xX");
        const std::optional<int> width = ReadPositive(std::string_view(value).substr(0, cross));
        // A missing cross needs its own test: npos + 1 wraps to 0, so the height would be read
        // from the start of the text and "540" would pass as 540x540.
        const std::optional<int> height = cross == std::string::npos
                                              ? std::nullopt
                                              : ReadPositive(std::string_view(value).substr(cross + 1));
        if (!width || !height || *width > k_MaximumWindowSide || *height > k_MaximumWindowSide)
        {
            return fail("WIDTHxHEIGHT in pixels, e.g. 540x960");
        }
        windowWidth = *width;
        windowHeight = *height;
    }
    else if (name == "--bend")
    {
        const size_t comma = value.find(',');
        // Both values may be zero or negative. The first comma splits, so a decimal comma fails:
        // "0,3,0.002" leaves "3,0.002", which isn't a number.
        const std::optional<float> sideways = ReadNumber<float>(std::string_view(value).substr(0, comma));
        const std::optional<float> upwards =
            comma == std::string::npos ? std::nullopt
                                       : ReadNumber<float>(std::string_view(value).substr(comma + 1));
        if (!sideways || !upwards || !std::isfinite(*sideways) || !std::isfinite(*upwards))
        {
            return fail("SIDEWAYS,UPWARDS curve values, e.g. 0.3,0.002");
        }
        bend = Bend{*sideways, *upwards};
    }
    else if (name == "--screenshot-when")
    {
        screenshotWhen = ScreenshotMoment::Parse(value);
        // Builds its message without `fail`, which takes a fixed text, because the accepted names
        // come from ScreenshotMoment; --open does the same with ScreenSamples.
        if (!screenshotWhen)
        {
            error = name + " expects one of " + ScreenshotMoment::Names() + ", not " + Quoted(value);
            return false;
        }
    }
    else if (name == "--open")
    {
        open = ScreenSamples::Parse(value);
        if (!open)
        {
            error = name + " expects one of " + ScreenSamples::Names() + ", not " + Quoted(value);
            return false;
        }
    }
    else if (name == "--zone" || name == "--segment")
    {
        (name == "--zone" ? zone : segment) = value;
    }
    else if (name == "--lang")
    {
        if (!IsLocale(value))
        {
            return fail("a locale such as it_IT or de");
        }
        lang = value;
    }
    else
    {
        (name == "--data-dir" ? dataDir : name == "--content" ? contentDir : screenshot) = value;
    }
    return true;
}

std::string LaunchOptions::CheckCombination() const
{
    // The rules are tried in order and the first broken one gives the message; an empty text tells
    // Parse that the set holds together.
    if (runs && !autoplay)
    {
        return "--runs counts the runs the bot plays; it needs --autoplay";
    }
    if ((!zone.empty() || !segment.empty()) && !gallery)
    {
        return std::string(zone.empty() ? "--segment" : "--zone") +
               " picks what the gallery shows; it needs --gallery";
    }
    if (showcase && gallery)
    {
        return "--showcase and --gallery are two different scenes; choose one";
    }
    if (screenshotWhen && screenshot.empty())
    {
        return "--screenshot-when picks the moment of a screenshot; it needs --screenshot FILE";
    }
    // The bot is required because the moments belong to its run, and the showcase and the gallery
    // start scenes of their own in place of the game.
    if (screenshotWhen && (!autoplay || showcase || gallery))
    {
        return "--screenshot-when waits for a moment of the bot's run; it needs --autoplay (and no "
               "--showcase or "
               "--gallery)";
    }
    // Refusing --screenshot also rules out --screenshot-when, which can't do without it, so
    // FrameLimit and RunFrames never meet both waits at once.
    if (untilInteractive && (showcase || gallery || !screenshot.empty()))
    {
        return "--until-interactive waits for the hub; it can't be combined with --showcase, --gallery or "
               "--screenshot";
    }
    return {};
}

std::string LaunchOptions::Usage()
{
    // Written by hand: names, defaults and limits are repeated here as plain text, so a change
    // elsewhere needs its counterpart here. The 60 frames, for example, are
    // k_DefaultHeadlessFrames, and the 300 s are k_DefaultMomentSeconds.
    return "Usage: vroomly [options]\n"
           "  --headless         no window and no sound; frames of exactly 1/60 s\n"
           "  --frames N         stop after N frames (headless default: 60)\n"
           "  --seconds S        stop after S seconds of game time (with --autoplay: the longest a run may\n"
           "                     last, default 120)\n"
           "  --frame-time S     every frame S seconds long (default 1/60; at most 0.25), to play as a slow "
           "or\n"
           "                     fast device would\n"
           "  --seed N           seed of the random generator, for a reproducible session\n"
           "  --data-dir DIR     folder of the save file (default: $XDG_DATA_HOME/vroomly)\n"
           "  --content DIR      the game's content folder\n"
           "  --lang LOCALE      language instead of the system's, e.g. it_IT\n"
           "  --window WxH       window size in pixels (default: 540x960)\n"
           "  --safe-area        keep the screens clear of a pretend phone notch, rounded corners and "
           "gesture bar\n"
           "  --open SCREEN      show a screen with sample contents over the game: quit-prompt, notice,\n"
           "                     choice, unlock, parental-gate, input-blocker, no-internet, update-prompt,\n"
           "                     settings, test-room, garage, dressing-room, shop, daily-reward,\n"
           "                     leaderboard\n"
           "  --screenshot FILE  write a PNG of the last frame (window only; frames are then exactly 1/60 "
           "s)\n"
           "  --screenshot-when MOMENT\n"
           "                     with --autoplay: write the PNG at the first frame of MOMENT instead, then "
           "quit;\n"
           "                     sideways-bend or upward-bend/downward-bend (the world curved at least 95% "
           "of its\n"
           "                     most that way), tutorial-hint (an action marker waits and its hint has "
           "shown for\n"
           "                     1 s; the bot holds its answer for the picture), jump (the car high on its "
           "way\n"
           "                     up), slide (the car well into a slide), or a screen up and settled: hub,\n"
           "                     pause (the bot presses the back key after 3 s of driving), continue-offer,\n"
           "                     results (the count-ups done), missions, or powerup-icons (a running\n"
           "                     power-up's icon on the run's display). The frames before it are played\n"
           "                     without drawing. Fails when the moment does not come within "
           "--frames/--seconds\n"
           "                     (default: 300 s of play)\n"
           "  --until-interactive\n"
           "                     quit once the first screen a player can use has been drawn (the hub, its\n"
           "                     play button ready, the loading cover no longer in the way), printing its "
           "frame\n"
           "  --showcase         a bent, lit road with a spinning model, music and a sound button\n"
           "  --gallery          every segment of every zone, one after another (Left/Right: segment,\n"
           "                     Up/Down: zone); with --headless, check that every placeholder has a model\n"
           "  --zone NAME        with --gallery: start at this zone\n"
           "  --segment NAME     with --gallery: start at this segment\n"
           "  --bend X,Y         pin the world's bend to these sideways and upward curve values (in a run "
           "the\n"
           "                     track curves as before; only the picture keeps this bend)\n"
           "  --autoplay         a bot drives (the demo mode); each finished run prints its distance, "
           "score,\n"
           "                     coins and gems\n"
           "  --runs N           with --autoplay: stop after N runs (headless default: 1)\n"
           "  --help, -h         show this text\n";
}
