/*
 * Tests where Application puts its data, config and content folders, and how it answers on
 * reachability, quitting and opening web addresses. Its settings are static and outlive a test, so
 * the folder tests begin with a reset, and tests that install an override or an opener take it out
 * again at the end. The folder tests steer the result through environment variables and compare
 * whole path strings, so a stray or doubled slash fails them. The last test runs inside the engine
 * fixture, which supplies its own opener and data folder.
 */
#include "engine/platform/Application.h"
#include "PlatformTest.h"
#include "ScopedEnvironment.h"
#include "engine/core/Engine.h"
#include "support/EngineTest.h"
#include "support/SourceTree.h"

#include <gtest/gtest.h>

#include <filesystem>

using engine::Application;
using platform_tests::PlatformTest;
using platform_tests::ScopedEnvironment;

namespace
{
class ApplicationFolders : public PlatformTest
{
protected:
    void SetUp() override
    {
        // The base goes first, as it prepares the fixture; the reset then drops any folder an
        // earlier test has set.
        PlatformTest::SetUp();
        Application::ResetForTests();
    }
};
} // namespace

TEST_F(ApplicationFolders, DataFolderFollowsXdgDataHomeAndIsCreated)
{
    ScopedEnvironment environment;
    // The trailing slash is deliberate: the expected path has a single separator before the last
    // folder.
    environment.Set("XDG_DATA_HOME", (root() / "xdg-data/").string());
    EXPECT_EQ(Application::persistentDataPath(), (root() / "xdg-data" / "vroomly").string());
    EXPECT_TRUE(std::filesystem::is_directory(Application::persistentDataPath()));
}

TEST_F(ApplicationFolders, DataFolderFallsBackToHomeWhenXdgIsUnsetOrRelative)
{
    // An empty optional unsets the variable. Both rounds must end in the same folder under HOME,
    // so a relative value counts as no value.
    for (const std::optional<std::string>& xdg :
         {std::optional<std::string>(), std::optional<std::string>("relative")})
    {
        Application::ResetForTests();
        ScopedEnvironment environment;
        environment.Set("XDG_DATA_HOME", xdg);
        environment.Set("HOME", root().string());
        EXPECT_EQ(Application::persistentDataPath(), (root() / ".local/share/vroomly").string());
    }
}

TEST_F(ApplicationFolders, ConfigFolderFollowsXdgConfigHomeElseHome)
{
    ScopedEnvironment environment;
    environment.Set("XDG_CONFIG_HOME", (root() / "xdg-config").string());
    EXPECT_EQ(Application::configPath(), (root() / "xdg-config/vroomly").string());

    // The reset lets the second half be worked out afresh from the changed variables.
    Application::ResetForTests();
    environment.Set("XDG_CONFIG_HOME", std::nullopt);
    environment.Set("HOME", root().string());
    EXPECT_EQ(Application::configPath(), (root() / ".config/vroomly").string());
    EXPECT_TRUE(std::filesystem::is_directory(Application::configPath()));
}

TEST_F(ApplicationFolders, SetFolderDropsTrailingSlashesAndCreatesOnFirstUse)
{
    const std::filesystem::path wanted = root() / "chosen" / "data";
    Application::SetPersistentDataPath(wanted.string() + "//");
    // Must come before the first persistentDataPath call, since asking for the path is what
    // creates the folder; setting it leaves the disk alone.
    EXPECT_FALSE(std::filesystem::exists(wanted));
    EXPECT_EQ(Application::persistentDataPath(), wanted.string());
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
}

TEST_F(ApplicationFolders, ContentFolderComesFromTheEnvironmentElseTheSourceTree)
{
    ScopedEnvironment environment;
    environment.Set("VROOMLY_CONTENT_DIR", "/somewhere/content/");
    EXPECT_EQ(Application::streamingAssetsPath(), "/somewhere/content");

    Application::ResetForTests();
    environment.Set("VROOMLY_CONTENT_DIR", std::nullopt);
    EXPECT_EQ(Application::streamingAssetsPath(), (testing_support::SourceDir() / "content").string());

    // A folder set by hand replaces one already answered, with no reset between. The variable is
    // unset here, so this does not show which of the two would win.
    Application::SetStreamingAssetsPath("/other");
    EXPECT_EQ(Application::streamingAssetsPath(), "/other");
}

TEST(Application, DescribesItself)
{
    EXPECT_EQ(Application::version(), VROOMLY_VERSION);
    EXPECT_EQ(Application::identifier(), "com.vroomly.game");
    // Ties this test to a Linux build.
    EXPECT_EQ(Application::platformFolderName(), "Linux");
    EXPECT_FALSE(Application::isEditor);
}

TEST(Application, ReachabilityOverrideWinsUntilCleared)
{
    Application::SetInternetReachabilityOverride(engine::NetworkReachability::NotReachable);
    EXPECT_EQ(Application::internetReachability(), engine::NetworkReachability::NotReachable);
    Application::SetInternetReachabilityOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Application::internetReachability(), engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Clearing serves two ends: the check below needs the system's own answer, and later tests
    // must not inherit the override.
    Application::SetInternetReachabilityOverride(std::nullopt);
    // The system's answer on this machine is either; a desktop never claims carrier data.
    EXPECT_NE(Application::internetReachability(),
              engine::NetworkReachability::ReachableViaCarrierDataNetwork);
}

TEST(Application, QuitAsksTheEngineToStop)
{
    // Cleared first so that an old request cannot make the check pass, and again at the end so
    // that this one does not linger for later tests.
    engine::Engine::ClearQuitRequest();
    Application::Quit();
    EXPECT_TRUE(engine::Engine::quitRequested());
    engine::Engine::ClearQuitRequest();
}

TEST(Application, OpenUrlHandsWebAddressesToTheOpener)
{
    std::vector<std::string> opened;
    Application::SetUrlOpener(
        [&opened](const std::string& url)
        {
            opened.push_back(url);
            return true;
        });
    EXPECT_TRUE(Application::OpenURL("https://vroomly.example/terms/"));
    // An upper-case scheme is accepted too, and the opener receives the address with its spelling
    // unchanged.
    EXPECT_TRUE(Application::OpenURL("HTTP://vroomly.example/privacy/"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://vroomly.example/terms/",
                                                "HTTP://vroomly.example/privacy/"}));
    // The opener holds a reference to the local list, so it must be removed before the test
    // returns. A failed EXPECT does not leave the test early, so this line is still reached.
    Application::SetUrlOpener({});
}

TEST(Application, OpenUrlRefusesOtherSchemesAndControlCharacters)
{
    int calls = 0;
    Application::SetUrlOpener(
        [&calls](const std::string&)
        {
            ++calls;
            return true;
        });
    // Has to exist before the calls below, whose errors it counts.
    engine::LogCapture log;
    // Seven addresses, each refused with one logged error: two other schemes, no scheme, an empty
    // string, a newline, a space and a leading dash.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "vroomly.example", "",
                            "https://vroomly.example/\n--help", "https://vroomly.example/ x", "-https://x"})
    {
        EXPECT_FALSE(Application::OpenURL(url)) << url;
    }
    // Refusal happens before the opener is called, not through its result, which would have been
    // true.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 7);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "only http and https"));
    Application::SetUrlOpener({});
}

namespace
{
class ApplicationInEngineTests : public testing_support::EngineTest
{
};
} // namespace

// No opener is installed here, so the recording comes from the fixture. Comparing the whole list
// also shows that it starts empty for this test.
TEST_F(ApplicationInEngineTests, OpenedAddressesAreRecordedInsteadOfStartingABrowser)
{
    EXPECT_TRUE(Application::OpenURL("https://vroomly.example/terms/"));
    EXPECT_EQ(openedUrls(), std::vector<std::string>{"https://vroomly.example/terms/"});
    EXPECT_EQ(Application::persistentDataPath(), dataDir().string());
}
