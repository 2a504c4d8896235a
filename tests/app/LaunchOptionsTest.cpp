/*
 * Pins down how a command line turns into launch options. ParseGood serves the tests that expect
 * success, handing back the parsed options to compare field by field, while tests of refused lines
 * call LaunchOptions::Parse themselves and compare its error text. A result carries either options
 * or an error message, and both sides are checked. Several tests also look names up in the usage
 * text, so a name the parser accepts but the help leaves out is noticed. The tests share no state
 * and can run in any order.
 */
#include "app/LaunchOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Arguments = std::vector<std::string>;

// Reports a refused line as a test failure and then answers default options, so the caller's own
// checks still run instead of reading an empty optional. It uses EXPECT because gtest's ASSERT
// macros return without a value and don't compile in a function that returns one.
LaunchOptions ParseGood(const Arguments& arguments)
{
    LaunchOptions::ParseResult result = LaunchOptions::Parse(arguments);
    EXPECT_TRUE(result.options.has_value()) << result.error;
    EXPECT_TRUE(result.error.empty());
    return result.options.value_or(LaunchOptions{});
}

TEST(LaunchOptions, NoArgumentsGiveTheDefaults)
{
    const LaunchOptions options = ParseGood({});
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.autoplay);
    EXPECT_FALSE(options.help);
    EXPECT_FALSE(options.frames);
    EXPECT_FALSE(options.seed);
    EXPECT_TRUE(options.dataDir.empty());
    EXPECT_EQ(options.windowWidth, 540);
    EXPECT_EQ(options.windowHeight, 960);
}

TEST(LaunchOptions, EveryOptionInBothSpellings)
{
    // The two passes differ in the options that carry a value. The three flags are spelled the
    // same way both times.
    for (bool withEquals : {false, true})
    {
        // Answers one argument, "--runs=3", or two, "--runs" and "3", depending on the pass.
        const auto valued = [withEquals](const std::string& name, const std::string& value) {
            return withEquals ? Arguments{name + "=" + value} : Arguments{name, value};
        };
        // --autoplay has to be among the flags, because --runs is refused without it.
        Arguments arguments = {"--headless", "--autoplay", "--gallery"};
        // Some values sit on an edge: 4294967295 is the highest seed accepted, and the folder
        // holds a space, which must survive as part of a single value.
        for (const auto& [name, value] :
             std::vector<std::pair<std::string, std::string>>{{"--runs", "3"},
                                                              {"--seconds", "2.5"},
                                                              {"--seed", "4294967295"},
                                                              {"--frames", "120"},
                                                              {"--data-dir", "/tmp/save here"},
                                                              {"--content", "content"},
                                                              {"--lang", "it_IT"},
                                                              {"--screenshot", "shot.png"},
                                                              {"--window", "720x1280"},
                                                              {"--frame-time", "0.05"}})
        {
            // The pair is kept in a variable because begin and end must come from the same vector;
            // calling valued once for each would give iterators of two different ones.
            const Arguments pair = valued(name, value);
            arguments.insert(arguments.end(), pair.begin(), pair.end());
        }
        const LaunchOptions options = ParseGood(arguments);
        EXPECT_TRUE(options.headless);
        EXPECT_TRUE(options.autoplay);
        EXPECT_TRUE(options.gallery);
        EXPECT_EQ(options.runs, 3);
        EXPECT_EQ(options.seconds, 2.5);
        EXPECT_EQ(options.seed, 4294967295u);
        EXPECT_EQ(options.frames, 120);
        EXPECT_EQ(options.dataDir, "/tmp/save here");
        EXPECT_EQ(options.contentDir, "content");
        EXPECT_EQ(options.lang, "it_IT");
        EXPECT_EQ(options.screenshot, "shot.png");
        EXPECT_EQ(options.windowWidth, 720);
        EXPECT_EQ(options.windowHeight, 1280);
        // 0.05 has no exact binary form, so this equality holds only when the value is parsed and
        // kept in double precision. A float would differ from the literal.
        EXPECT_EQ(options.frameTime, 0.05);
    }
}

TEST(LaunchOptions, ScenesToLookAtAndAPinnedBend)
{
    // The value of --bend starts with a single dash and is still taken as a value. It is a double
    // dash, as in "--data-dir --headless", that marks the next option.
    const LaunchOptions showcase = ParseGood({"--showcase", "--bend", "-0.25,0.002"});
    EXPECT_TRUE(showcase.showcase);
    // Stops the test here when no bend was parsed, since the next lines read through the optional.
    ASSERT_TRUE(showcase.bend.has_value());
    EXPECT_FLOAT_EQ(showcase.bend->sideways, -0.25f);
    EXPECT_FLOAT_EQ(showcase.bend->upwards, 0.002f);
    // Both spellings may be mixed in one line. --gallery must be there, as --zone and --segment
    // are refused without it.
    const LaunchOptions gallery = ParseGood({"--gallery", "--zone=toy", "--segment", "Hard_Gates"});
    EXPECT_TRUE(gallery.gallery);
    EXPECT_EQ(gallery.zone, "toy");
    EXPECT_EQ(gallery.segment, "Hard_Gates");
    // No --bend leaves the optional empty, which differs from a bend pinned at zero.
    EXPECT_FALSE(gallery.bend.has_value());
}

TEST(LaunchOptions, AScreenshotOfAMomentOfTheBotsRun)
{
    struct Case
    {
        const char* name;
        ScreenshotMoment::Kind kind;
    };
    const Case cases[] = {
        {"sideways-bend", ScreenshotMoment::Kind::SidewaysBend},
        {"upward-bend", ScreenshotMoment::Kind::UpwardBend},
        {"downward-bend", ScreenshotMoment::Kind::DownwardBend},
        {"tutorial-hint", ScreenshotMoment::Kind::TutorialHint},
        {"hub", ScreenshotMoment::Kind::Hub},
        {"pause", ScreenshotMoment::Kind::Pause},
        {"continue-offer", ScreenshotMoment::Kind::ContinueOffer},
        {"results", ScreenshotMoment::Kind::Results},
        {"missions", ScreenshotMoment::Kind::Missions},
        {"powerup-icons", ScreenshotMoment::Kind::PowerupIcons},
    };
    for (const Case& test : cases)
    {
        // --autoplay and --screenshot come along because --screenshot-when is refused when either
        // is absent.
        const LaunchOptions options = ParseGood(
            {"--autoplay", "--screenshot", "shot.png", std::string("--screenshot-when=") + test.name});
        EXPECT_EQ(options.screenshotWhen, test.kind) << test.name;
        // Checks the way back too: the kind must give the same name that was parsed.
        EXPECT_EQ(ScreenshotMoment::NameOf(test.kind), test.name);
        EXPECT_NE(LaunchOptions::Usage().find(test.name), std::string::npos)
            << test.name << " is in the usage";
    }
    EXPECT_FALSE(ParseGood({}).screenshotWhen.has_value());
}

TEST(LaunchOptions, HelpInBothForms)
{
    EXPECT_TRUE(ParseGood({"--help"}).help);
    EXPECT_TRUE(ParseGood({"-h"}).help);
    EXPECT_NE(LaunchOptions::Usage().find("--data-dir DIR"), std::string::npos);
}

TEST(LaunchOptions, APretendNotchAndAScreenToOpen)
{
    EXPECT_FALSE(ParseGood({}).safeArea);
    EXPECT_TRUE(ParseGood({"--safe-area"}).safeArea);
    EXPECT_FALSE(ParseGood({}).open.has_value());
    // Each name must both be accepted and stand in the usage text. Which kind a name maps to is
    // checked below for one of them.
    for (const char* name : {"quit-prompt", "notice", "choice", "unlock", "parental-gate", "input-blocker",
                             "no-internet", "update-prompt", "settings", "test-room", "garage",
                             "dressing-room", "shop", "daily-reward", "leaderboard"})
    {
        const LaunchOptions options = ParseGood({"--open", name});
        ASSERT_TRUE(options.open.has_value()) << name;
        EXPECT_NE(LaunchOptions::Usage().find(name), std::string::npos) << name << " is in the usage";
    }
    EXPECT_EQ(ParseGood({"--open=unlock"}).open, ScreenSamples::Kind::Unlock);
    // Calls Parse directly, because ParseGood would count the refusal as a failure. "shops" is one
    // letter away from the valid "shop", so it shows that names must match whole.
    const LaunchOptions::ParseResult bad = LaunchOptions::Parse(Arguments{"--open", "shops"});
    EXPECT_FALSE(bad.options.has_value());
    // The full message is compared, so the order of the names counts: adding or moving a screen
    // means changing this text as well.
    EXPECT_EQ(bad.error,
              "--open expects one of quit-prompt, notice, choice, unlock, parental-gate, input-blocker, "
              "no-internet, update-prompt, settings, test-room, garage, dressing-room, shop, daily-reward, "
              "leaderboard, not 'shops'");
    EXPECT_EQ(LaunchOptions::Parse(Arguments{"--safe-area=yes"}).error, "--safe-area takes no value");
}

TEST(LaunchOptions, LaterValueWins)
{
    // Repeating an option is no error: 5 is stored first and 9 then replaces it.
    EXPECT_EQ(ParseGood({"--frames", "5", "--frames", "9"}).frames, 9);
}

TEST(LaunchOptions, BadCommandLinesNameTheirFault)
{
    // The error is a piece that must occur in the message, not the whole of it, so an entry may
    // leave out the ending that quotes the bad value.
    struct Case
    {
        Arguments arguments;
        const char* error;
    };
    // Numbers are tried at and around their limits: 4294967296 is one past the highest seed,
    // 99999999999 doesn't fit 32 bits, and 0.3 is above the longest frame time of 0.25. "nan" has
    // entries of its own because every ordered comparison with it is false, so a check that merely
    // refuses values of 0 or less would let it pass. The later entries hold options that are well
    // formed alone but refused for what stands beside them or is missing.
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"headless"}, "unexpected argument 'headless'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--data-dir", "--headless"}, "--data-dir needs a value"},
        {{"--data-dir="}, "--data-dir needs a value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--frames", "0"}, "--frames expects a whole number above 0, not '0'"},
        {{"--frames", "-5"}, "--frames expects a whole number above 0, not '-5'"},
        {{"--frames", "12abc"}, "--frames expects a whole number above 0, not '12abc'"},
        {{"--frames", "99999999999"}, "--frames expects a whole number above 0"},
        {{"--runs", "1.5", "--autoplay"}, "--runs expects a whole number above 0"},
        {{"--seconds", "0"}, "--seconds expects a number of seconds above 0"},
        {{"--seconds", "inf"}, "--seconds expects a number of seconds above 0"},
        {{"--seconds", "nan"}, "--seconds expects a number of seconds above 0"},
        {{"--seed", "-1"}, "--seed expects a whole number from 0 to 4294967295"},
        {{"--seed", "4294967296"}, "--seed expects a whole number from 0 to 4294967295"},
        {{"--window", "540"}, "--window expects WIDTHxHEIGHT"},
        {{"--window", "0x960"}, "--window expects WIDTHxHEIGHT"},
        {{"--window", "540x"}, "--window expects WIDTHxHEIGHT"},
        {{"--window", "20000x960"}, "--window expects WIDTHxHEIGHT"},
        {{"--lang", "it IT"}, "--lang expects a locale"},
        {{"--lang", "_it"}, "--lang expects a locale"},
        {{"--lang", "it;rm"}, "--lang expects a locale"},
        {{"--runs", "3"}, "--runs counts the runs the bot plays; it needs --autoplay"},
        {{"--bend", "0.3"}, "--bend expects SIDEWAYS,UPWARDS curve values"},
        {{"--bend", "0.3,up"}, "--bend expects SIDEWAYS,UPWARDS curve values"},
        {{"--bend", "nan,0"}, "--bend expects SIDEWAYS,UPWARDS curve values"},
        {{"--zone", "toy"}, "--zone picks what the gallery shows; it needs --gallery"},
        {{"--segment", "Easy_Ramp"}, "--segment picks what the gallery shows; it needs --gallery"},
        {{"--showcase", "--gallery"}, "--showcase and --gallery are two different scenes; choose one"},
        {{"--autoplay", "--screenshot", "a.png", "--screenshot-when", "Sideways-Bend"},
         "--screenshot-when expects one of sideways-bend, upward-bend, downward-bend, tutorial-hint, jump, "
         "slide, hub, pause, continue-offer, results, missions, powerup-icons, not 'Sideways-Bend'"},
        {{"--frame-time", "0"}, "--frame-time expects a number of seconds above 0 and at most 0.25"},
        {{"--frame-time", "0.3"}, "--frame-time expects a number of seconds above 0 and at most 0.25"},
        {{"--frame-time", "nan"}, "--frame-time expects a number of seconds above 0 and at most 0.25"},
        {{"--autoplay", "--screenshot-when", "tutorial-hint"},
         "--screenshot-when picks the moment of a screenshot; it needs --screenshot FILE"},
        {{"--screenshot", "a.png", "--screenshot-when", "upward-bend"},
         "--screenshot-when waits for a moment of the bot's run; it needs --autoplay"},
        {{"--autoplay", "--showcase", "--screenshot", "a.png", "--screenshot-when", "upward-bend"},
         "--screenshot-when waits for a moment of the bot's run; it needs --autoplay (and no --showcase"},
        {{"--until-interactive", "--gallery"}, "--until-interactive waits for the hub; it can't be combined"},
        {{"--until-interactive", "--showcase"},
         "--until-interactive waits for the hub; it can't be combined"},
        {{"--until-interactive", "--screenshot", "a.png"},
         "--until-interactive waits for the hub; it can't be combined"},
        {{"--until-interactive=1"}, "--until-interactive takes no value"},
    };
    for (const Case& test : cases)
    {
        const LaunchOptions::ParseResult result = LaunchOptions::Parse(test.arguments);
        // A refused line must give no options at all, not a partly filled set. The expected error
        // is printed to tell which entry failed.
        EXPECT_FALSE(result.options.has_value()) << test.error;
        EXPECT_NE(result.error.find(test.error), std::string::npos)
            << "expected \"" << test.error << "\", got \"" << result.error << "\"";
    }
}

TEST(LaunchOptions, UntilInteractiveIsAFlagOffByDefault)
{
    EXPECT_FALSE(ParseGood({}).untilInteractive);
    // --headless and --frames may accompany the flag, whereas --gallery, --showcase and
    // --screenshot are refused beside it.
    const LaunchOptions options = ParseGood({"--headless", "--until-interactive", "--frames", "90"});
    EXPECT_TRUE(options.untilInteractive);
    EXPECT_EQ(options.frames, 90);
}

TEST(LaunchOptions, ArgvSkipsTheProgramName)
{
    // The count of 4 includes the program name. Were it not skipped, "vroomly" would be refused as
    // an unexpected argument, just as a bare "headless" is.
    const char* argv[] = {"vroomly", "--headless", "--frames", "4"};
    const LaunchOptions::ParseResult result = LaunchOptions::Parse(4, argv);
    ASSERT_TRUE(result.options.has_value()) << result.error;
    EXPECT_TRUE(result.options->headless);
    EXPECT_EQ(result.options->frames, 4);
}

} // namespace
