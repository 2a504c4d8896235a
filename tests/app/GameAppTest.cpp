/*
 * Runs the program in-process through GameApp with prepared launch options and checks its exit
 * codes, the files it leaves, its printed text and its frame arithmetic. Tests that call Run work
 * in folders below the test's own data folder and set a frame count, so that each run ends by
 * itself. Tests of FrameCount, FrameLimit and HoldsFramesBack only construct a GameApp and ask it,
 * without a run. Tables of cases pair options with the expected answer, and a label or trace names
 * the failing row where there is one.
 */
#include "app/GameApp.h"

#include "engine/core/Random.h"
#include "engine/platform/DeviceLocale.h"
#include "game/localization/LocalizationController.h"
#include "support/EngineTest.h"
#include "support/SourceTree.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace
{

class GameAppTest : public testing_support::EngineTest
{
protected:
    void TearDown() override
    {
        // A run with a language option leaves its locale override set after it ends, so it is
        // cleared here before it can reach the next test.
        engine::DeviceLocale::ClearOverride();
        EngineTest::TearDown();
    }

    // The data folder need not exist yet; a few frames are enough for tests that only look at the
    // start.
    LaunchOptions Headless(const fs::path& data, int frames = 5) const
    {
        LaunchOptions options;
        options.headless = true;
        options.frames = frames;
        options.dataDir = data.string();
        return options;
    }
};

TEST_F(GameAppTest, HeadlessStartOnAnEmptyFolderCreatesTheSaveFile)
{
    // Neither level exists yet, so the run has to create both before it can save.
    const fs::path data = dataDir() / "fresh" / "folder";
    EXPECT_EQ(GameApp(Headless(data)).Run(), GameApp::k_ExitSuccess);
    ASSERT_TRUE(fs::exists(data / "save.bin"));
    std::ifstream file(data / "save.bin", std::ios::binary);
    // An empty file answers -1 here and fails the comparison as well. A length of 128 or more does
    // not fit in seven bits, so the prefix's first byte has its high bit set.
    const int first = file.get();
    EXPECT_GE(first, 0x80) << "a record of a few hundred bytes has a two-byte length prefix";
    EXPECT_TRUE(engine::Engine::quitRequested() == false);
}

// The shipped start over a data folder whose save.bin is a FIFO (it would block the start for ever) or is
// missing: the game starts, and the backup's progress is the save file afterwards.
TEST_F(GameAppTest, HeadlessStartCarriesOnFromTheBackupWhenSaveBinIsAFifoOrMissing)
{
    for (const bool fifo : {true, false})
    {
        SCOPED_TRACE(fifo ? "fifo" : "missing");
        const fs::path data = dataDir() / (fifo ? "fifo" : "missing");
        fs::create_directories(data);
        // The fixture is copied only to the backup's name, so its 1234 coins can reach save.bin
        // only by way of the backup.
        fs::copy_file(testing_support::SourceDir() / "tests/fixtures/save/golden.bin", data / "save.bin.bak");
        if (fifo)
        {
            ASSERT_EQ(::mkfifo((data / "save.bin").c_str(), 0600), 0);
        }
        EXPECT_EQ(GameApp(Headless(data)).Run(), GameApp::k_ExitSuccess);
        // Opening a FIFO for reading waits for a writer, so if the run had left it in place the
        // test would hang here. The run has to put a regular file there.
        std::ifstream file(data / "save.bin", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_NE(bytes.find(R"("coins":1234,)"), std::string::npos);
    }
}

TEST_F(GameAppTest, FrameCountFollowsFramesAndSeconds)
{
    struct Case
    {
        std::optional<int> frames;
        std::optional<double> seconds;
        int expected;
        std::optional<double> frameTime;
    };
    // With both limits given the smaller wins: 100 frames against 1 second at 60 frames a second
    // gives 60, while 10 frames stay 10. A span shorter than a frame still plays one: 0.001 s is
    // 0.06 of a frame. A frame time replaces the usual 1/60 s, so 1.0 / 0.05 gives 20 and 2.0 *
    // 144 gives 288.
    const Case cases[] = {
        {std::nullopt, std::nullopt, GameApp::k_DefaultHeadlessFrames, std::nullopt},
        {10, std::nullopt, 10, std::nullopt},
        {std::nullopt, 1.0, 60, std::nullopt},
        {std::nullopt, 0.5, 30, std::nullopt},
        {std::nullopt, 0.001, 1, std::nullopt},
        {10, 1.0, 10, std::nullopt},
        {100, 1.0, 60, std::nullopt},
        {std::nullopt, 1.0, 20, 0.05}, // seconds of play, whatever the frames' length
        {std::nullopt, 2.0, 288, 1.0 / 144.0},
    };
    for (const Case& test : cases)
    {
        LaunchOptions options;
        options.frames = test.frames;
        options.seconds = test.seconds;
        options.frameTime = test.frameTime;
        EXPECT_EQ(GameApp(options).FrameCount(), test.expected);
    }
}

TEST_F(GameAppTest, AScreenshotAlwaysHasALastFrame)
{
    struct Case
    {
        const char* what;
        std::optional<int> frames;
        std::optional<double> seconds;
        std::optional<ScreenshotMoment::Kind> moment;
        int expected;
    };
    const auto moment = ScreenshotMoment::Kind::UpwardBend;
    // Rounds up so that a part of a frame counts as a whole one. The 1e-6 comes off first, so that
    // a product a hair above a whole number, such as 600.0000001, gives 600 and not 601.
    const int waitForAMoment = static_cast<int>(std::ceil(GameApp::k_DefaultMomentSeconds * 60.0 - 1e-6));
    // The bot in a window has no frame limit of its own, so the screenshot has to bring one, and
    // waiting for a moment brings a different default. A limit that is given replaces either
    // default: 30 s at 60 frames a second is 1800 frames.
    const Case cases[] = {
        {"the bot in a window", std::nullopt, std::nullopt, std::nullopt, GameApp::k_DefaultHeadlessFrames},
        {"the bot for 90 frames", 90, std::nullopt, std::nullopt, 90},
        {"a moment", std::nullopt, std::nullopt, moment, waitForAMoment},
        {"a moment within 200 frames", 200, std::nullopt, moment, 200},
        {"a moment within 30 s", std::nullopt, 30.0, moment, 1800},
    };
    for (const Case& test : cases)
    {
        LaunchOptions options;
        options.autoplay = true;
        options.screenshot = "shot.png";
        options.frames = test.frames;
        options.seconds = test.seconds;
        options.screenshotWhen = test.moment;
        EXPECT_EQ(GameApp(options).FrameLimit(), test.expected) << test.what;
    }
}

// The shipped start, headless: the report names the frame at which the hub first takes a tap, never the
// splash's; a limit that ends before it is a failure with nothing reported.
TEST_F(GameAppTest, UntilInteractiveReportsTheFrameOfTheUsableHubAndQuits)
{
    std::ostringstream output;
    std::streambuf* const standardOutput = std::cout.rdbuf(output.rdbuf());
    LaunchOptions options = Headless(dataDir() / "interactive", 600);
    options.untilInteractive = true;
    const int reached = GameApp(options).Run();
    const std::string report = output.str();
    // Empties the buffer, so that what it holds later was printed by the second run, whose two
    // frames end before the hub is usable.
    output.str("");
    options.frames = 2;
    const int cutShort = GameApp(options).Run();
    // Restored before the checks: a failing ASSERT_EQ leaves the test at once, and cout would keep
    // pointing at the buffer of a destroyed local stream.
    std::cout.rdbuf(standardOutput);

    EXPECT_EQ(reached, GameApp::k_ExitSuccess);
    int frame = 0;
    ASSERT_EQ(std::sscanf(report.c_str(), "interactive at frame %d\n", &frame), 1) << report;
    EXPECT_GT(frame, 2) << "the splash and the main scene's first frame come before the hub";
    EXPECT_LT(frame, 60);
    EXPECT_EQ(cutShort, GameApp::k_ExitFailure);
    EXPECT_EQ(output.str(), "");
    options.frames.reset();
    EXPECT_EQ(GameApp(options).FrameLimit(), static_cast<int>(GameApp::k_InteractiveWaitSeconds * 60.0));
}

// The start's frames run back to back until the hub takes taps, with a bound in case it never does; a tool
// scene has no start to wait for.
TEST_F(GameAppTest, FramesAreHeldBackToTheFrameRateFromTheFirstInteractiveScreenOn)
{
    struct Case
    {
        const char* what;
        bool gallery;
        bool showcase;
        int frame;
        bool interactive;
        bool held;
    };
    // The boundary lies between last - 1 and last. Were the bound 100, last would be 99: frame 98
    // still runs unpaced, and frame 99 is held back although the hub takes no taps yet.
    const int last = GameApp::k_UnpacedStartFrames - 1;
    const Case cases[] = {
        {"before the first frame", false, false, -1, false, false},
        {"loading", false, false, 5, false, false},
        {"the hub takes taps", false, false, 5, true, true},
        {"the last unpaced frame", false, false, last - 1, false, false},
        {"a start that never ends", false, false, last, false, true},
        {"the gallery", true, false, -1, false, true},
        {"the showcase", false, true, 3, false, true},
    };
    for (const Case& test : cases)
    {
        LaunchOptions options;
        options.gallery = test.gallery;
        options.showcase = test.showcase;
        EXPECT_EQ(GameApp(options).HoldsFramesBack(test.frame, test.interactive), test.held) << test.what;
    }
}

TEST_F(GameAppTest, OptionsThisBuildCannotHonourFailInsteadOfPretending)
{
    struct Case
    {
        const char* what;
        // The table's lambdas capture nothing, so they convert to a plain function pointer; one
        // with a capture would not compile here.
        void (*ask)(LaunchOptions&);
    };
    const Case cases[] = {
        {"headless screenshot", [](LaunchOptions& options) { options.screenshot = "shot.png"; }},
    };
    for (const Case& test : cases)
    {
        // Each case has a folder of its own, so a save.bin found there could only come from this
        // run.
        const fs::path data = dataDir() / test.what;
        LaunchOptions options = Headless(data);
        test.ask(options);
        EXPECT_EQ(GameApp(options).Run(), GameApp::k_ExitFailure) << test.what;
        EXPECT_FALSE(fs::exists(data / "save.bin")) << test.what << ": nothing ran";
    }
}

// The two folders fail differently: missing content answers the usage code, while a data folder
// that cannot be made answers the general failure code.
TEST_F(GameAppTest, UnusableFoldersAreRefused)
{
    LaunchOptions missingContent = Headless(dataDir() / "a");
    missingContent.contentDir = (dataDir() / "no-such-content").string();
    EXPECT_EQ(GameApp(missingContent).Run(), GameApp::k_ExitUsage);

    // No folder can be created below a regular file, whatever rights the user has, so this path
    // fails on every machine.
    const fs::path blocker = dataDir() / "blocker";
    std::ofstream(blocker) << "a file, not a folder";
    EXPECT_EQ(GameApp(Headless(blocker / "data")).Run(), GameApp::k_ExitFailure);
}

TEST_F(GameAppTest, LanguageAndSeedAreApplied)
{
    LaunchOptions options = Headless(dataDir() / "lang");
    options.lang = "it_IT";
    options.seed = 7;
    ASSERT_EQ(GameApp(options).Run(), GameApp::k_ExitSuccess);
    EXPECT_EQ(engine::DeviceLocale::Current(), "it_IT");
    EXPECT_EQ(LocalizationController::Instance()->currentLanguage, LocalizationController::LANGUAGE::it)
        << "the texts follow --lang";
    // Draws the number that comes after the first session's last draw. The second session must
    // reseed and then draw exactly as often to leave the same number next, so one extra draw
    // anywhere would show. It also starts from the save the first one left in the shared folder.
    const float afterFirst = engine::Random::value();
    ASSERT_EQ(GameApp(options).Run(), GameApp::k_ExitSuccess);
    EXPECT_EQ(engine::Random::value(), afterFirst) << "the same seed gives the same session";
}

TEST_F(GameAppTest, MainParsesAndAnswersTheExitCode)
{
    const std::string data = (dataDir() / "main").string();
    const char* good[] = {"vroomly", "--headless", "--frames", "2", "--data-dir", data.c_str()};
    // The count includes the program's name, as in main, and has to be kept in step with the array
    // by hand.
    EXPECT_EQ(GameApp::Main(6, good), GameApp::k_ExitSuccess);
    // A bad value must give the usage code and print both the reason and the usage text to the
    // error stream. Asking for help counts as success and prints to standard output.
    const char* bad[] = {"vroomly", "--frames", "zero"};
    testing::internal::CaptureStderr();
    EXPECT_EQ(GameApp::Main(3, bad), GameApp::k_ExitUsage);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("vroomly: --frames expects a whole number above 0, not 'zero'"),
              std::string::npos);
    EXPECT_NE(printed.find("Usage: vroomly"), std::string::npos);
    const char* help[] = {"vroomly", "--help"};
    testing::internal::CaptureStdout();
    EXPECT_EQ(GameApp::Main(2, help), GameApp::k_ExitSuccess);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("--headless"), std::string::npos);
}

} // namespace
