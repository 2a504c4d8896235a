/*
 * Checks how Settings answers lookups from two JSON files, one in the content directory and one in
 * the user's config directory. The fixture writes the files, the typed getters read them, and a
 * LogCapture shows which problems were reported. Loaded values are kept until Reload, so a test
 * that rewrites a file must call it before looking again. The last test leaves the fixture aside
 * and checks the settings that ship with the program.
 */
#include "engine/platform/Settings.h"
#include "PlatformTest.h"

#include <gtest/gtest.h>

using engine::Settings;

namespace
{
class SettingsTest : public platform_tests::PlatformTest
{
protected:
    void WriteContent(const std::string& text) { WriteFile(contentDir() / "settings.json", text); }
    void WriteUser(const std::string& text) { WriteFile(configDir() / "settings.json", text); }
};
} // namespace

TEST_F(SettingsTest, TypedGettersReadTheContentFile)
{
    WriteContent(R"({"websiteUrl": "https://vroomly.example/", "days": 3, "ratio": 0.5, "on": true,
                     "urls": ["https://a.example/", "https://b.example/"]})");
    EXPECT_EQ(Settings::GetString("websiteUrl"), "https://vroomly.example/");
    EXPECT_EQ(Settings::GetInt("days"), 3);
    EXPECT_FLOAT_EQ(Settings::GetFloat("ratio"), 0.5f);
    // A whole number in the file may be read as a float; the tests below show that a number is not
    // accepted as a string or a bool.
    EXPECT_FLOAT_EQ(Settings::GetFloat("days"), 3.0f);
    EXPECT_TRUE(Settings::GetBool("on"));
    EXPECT_EQ(Settings::GetStringList("urls"),
              (std::vector<std::string>{"https://a.example/", "https://b.example/"}));
    EXPECT_TRUE(Settings::HasKey("days"));
    EXPECT_FALSE(Settings::HasKey("nothing"));
}

TEST_F(SettingsTest, TheUserFileOverridesKeyByKey)
{
    WriteContent(R"({"a": "content", "b": "content"})");
    WriteUser(R"({"b": "user", "c": "user only"})");
    EXPECT_EQ(Settings::GetString("a"), "content");
    EXPECT_EQ(Settings::GetString("b"), "user");
    EXPECT_EQ(Settings::GetString("c"), "user only");
}

TEST_F(SettingsTest, MissingKeysWarnOnceAndAnswerTheDefault)
{
    WriteContent("{}");
    engine::LogCapture log;
    EXPECT_EQ(Settings::GetInt("absent", 7), 7);
    EXPECT_EQ(Settings::GetString("absent", "d"), "d");
    // Two getters ask for the same absent key and one warning results, so the warning is counted
    // per key, not per call or type.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'absent'"));
}

TEST_F(SettingsTest, AValueOfTheWrongTypeNamesTheKeyAndItsFile)
{
    // The last value is above 2147483647, the largest 32-bit int, so it counts as unreadable and
    // GetInt answers its default of 4.
    WriteContent(R"({"n": "three", "s": 3, "f": "x", "b": 1, "l": ["ok", 2], "big": 99999999999})");
    // The user's array hides the content file's "x", so the error for this key has to name the
    // user file.
    WriteUser(R"({"f": [1]})");
    engine::LogCapture log;
    EXPECT_EQ(Settings::GetInt("n", 1), 1);
    EXPECT_EQ(Settings::GetString("s", "d"), "d");
    EXPECT_FLOAT_EQ(Settings::GetFloat("f", 2.0f), 2.0f);
    EXPECT_FALSE(Settings::GetBool("b", false));
    // One bad element rejects the whole list; the valid "ok" is not returned on its own.
    EXPECT_TRUE(Settings::GetStringList("l").empty());
    EXPECT_EQ(Settings::GetInt("big", 4), 4);
    // Six lookups fail above, one for each key, and each logs one error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 6);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'n' in " + (contentDir() / "settings.json").string()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'f' in " + (configDir() / "settings.json").string()));
}

TEST_F(SettingsTest, BadUserJsonIsNamedAndTheContentValuesStand)
{
    WriteContent(R"({"a": "content"})");
    WriteUser("{ broken");
    engine::LogCapture log;
    EXPECT_EQ(Settings::GetString("a"), "content");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, (configDir() / "settings.json").string()));
}

TEST_F(SettingsTest, BadOrMissingContentJsonIsNamedAndDefaultsAnswer)
{
    // The first text is valid JSON but not an object, the second is not JSON at all; both must end
    // in defaults.
    for (const char* contents : {"[1]", "not json"})
    {
        WriteContent(contents);
        // Without this the second round would still be answered from what the first one loaded.
        // The capture begins after it, so the error is expected from the lookup.
        Settings::Reload();
        engine::LogCapture log;
        EXPECT_EQ(Settings::GetString("websiteUrl", "fallback"), "fallback");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, (contentDir() / "settings.json").string()))
            << contents;
    }
    std::filesystem::remove(contentDir() / "settings.json");
    Settings::Reload();
    engine::LogCapture log;
    EXPECT_EQ(Settings::GetInt("days", 5), 5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is missing"));
}

TEST_F(SettingsTest, ReloadPicksUpChangedFiles)
{
    WriteContent(R"({"a": 1})");
    EXPECT_EQ(Settings::GetInt("a"), 1);
    WriteContent(R"({"a": 2})");
    // The file already says 2, but the loaded value stands until Reload.
    EXPECT_EQ(Settings::GetInt("a"), 1);
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("a"), 2);
}

TEST(ShippedSettings, HoldEveryAddressIdAndThreshold)
{
    // Clears what earlier tests left, so that the lookups read the shipped file and not a test's
    // own.
    engine::Application::ResetForTests();
    engine::Settings::Reload();
    engine::LogCapture log;
    for (const char* key : {"websiteUrl", "storePageUrl", "rewardedAdUnitIdAndroid", "rewardedAdUnitIdIos",
                            "remoteConfigEnvironmentId", "testRoomPassword"})
    {
        EXPECT_FALSE(Settings::GetString(key).empty()) << key;
    }
    // Nothing is contacted unless the player's own settings name an address.
    for (const char* key : {"remoteConfigUrl", "connectionStatusUrl", "connectionCheckUrl", "updateFeedUrl",
                            "analyticsCollectorUrl", "downloadPageUrl"})
    {
        EXPECT_TRUE(Settings::HasKey(key)) << key;
        // A missing key would answer "unset" and fail here, so this tells a blank entry from no
        // entry.
        EXPECT_EQ(Settings::GetString(key, "unset"), "") << key;
    }
    EXPECT_EQ(Settings::GetString("testRoomPassword"), "2108");
    EXPECT_EQ(Settings::GetString("websiteUrl"), "https://vroomly.example/");
    EXPECT_EQ(Settings::GetString("remoteConfigEnvironmentId").size(), 36u);
    // The comparison is strict: equal thresholds fail as well.
    EXPECT_GT(Settings::GetInt("immediateUpdateThresholdDays"),
              Settings::GetInt("flexibleUpdateThresholdDays"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0);
    // Drops the shipped values so that they do not answer lookups in a later test.
    engine::Settings::Reload();
}
