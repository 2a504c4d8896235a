/*
 * Checks the path of an event from AnalyticsController to a line of JSON in the local log file,
 * and the conditions under which no line is written. The name tables run without a fixture because
 * they only call static lookups. The other tests enable or disable analytics first, send events,
 * and then read the file back. The privacy flags, the stored preferences and the settings are
 * shared state that decides what a line holds and whether it is written.
 */
#include "game/services/analytics/AnalyticsController.h"

#include "ServicesTest.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/persistence/PlayerPrivacySettings.h"
#include "game/platform/AnalyticsEventLog.h"
#include "game/platform/LocalAnalyticsFacility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <utility>

namespace
{
class AnalyticsControllerTest : public services_tests::ServicesTest
{
protected:
    // Reads the file anew on each call, so a call made after further events also returns those.
    std::vector<engine::Json> Lines() { return ReadLines(AnalyticsEventLog::filePath()); }
};

TEST(AnalyticsNames, EveryEventIsSentAsProductionAndItsLowerCaseName)
{
    // The table is written by hand, so an event added to the enum is covered only once it has a
    // row here.
    const std::vector<std::pair<ANALYTICS_EVENT, const char*>> table = {
        {ANALYTICS_EVENT::ZUM_RUN_START, "production_zum_run_start"},
        {ANALYTICS_EVENT::ZUM_RUN_END, "production_zum_run_end"},
        {ANALYTICS_EVENT::ZUM_VIRTUAL_PURCHASE, "production_zum_virtual_purchase"},
        {ANALYTICS_EVENT::ZUM_FREE_REWARD, "production_zum_free_reward"},
        {ANALYTICS_EVENT::ZUM_EXPERIMENT, "production_zum_experiment"},
        {ANALYTICS_EVENT::ZUM_INSTALL, "production_zum_install"},
        {ANALYTICS_EVENT::ZUM_SHOP_OPEN, "production_zum_shop_open"},
        {ANALYTICS_EVENT::ZUM_REVIVE_POPUP_SEEN, "production_zum_revive_popup_seen"},
        {ANALYTICS_EVENT::ZUM_REVIVE_BUTTON_PRESSED, "production_zum_revive_button_pressed"},
        {ANALYTICS_EVENT::ZUM_REVIVE_AD_PRESSED, "production_zum_revive_ad_pressed"},
        {ANALYTICS_EVENT::ZUM_REVIVE_AD_SEEN, "production_zum_revive_ad_seen"},
    };
    for (const auto& [event, name] : table)
    {
        EXPECT_EQ(AnalyticsController::GetSentEventName(event), name);
    }
}

TEST(AnalyticsNames, EveryPropertyReadsAsItsLowerCaseName)
{
    // Property names carry no "production_" prefix, unlike event names: ZUM_COIN reads as
    // "zum_coin".
    const std::vector<std::pair<ANALYTICS_PROPERTY, const char*>> table = {
        {ANALYTICS_PROPERTY::ZUM_COIN, "zum_coin"},
        {ANALYTICS_PROPERTY::ZUM_GEM, "zum_gem"},
        {ANALYTICS_PROPERTY::ZUM_SCORE, "zum_score"},
        {ANALYTICS_PROPERTY::ZUM_SKIN, "zum_skin"},
        {ANALYTICS_PROPERTY::ZUM_CAR, "zum_car"},
        {ANALYTICS_PROPERTY::ZUM_CAR_SPECIAL_PART, "zum_car_special_part"},
        {ANALYTICS_PROPERTY::ZUM_CAR_SKIN, "zum_car_skin"},
        {ANALYTICS_PROPERTY::ZUM_CAR_UPGRADE, "zum_car_upgrade"},
        {ANALYTICS_PROPERTY::ZUM_SOURCE, "zum_source"},
        {ANALYTICS_PROPERTY::ZUM_SHOP, "zum_shop"},
        {ANALYTICS_PROPERTY::ZUM_WIN_SCREEN, "zum_win_screen"},
        {ANALYTICS_PROPERTY::ZUM_EXPERIMENT_NAME, "zum_experiment_name"},
        {ANALYTICS_PROPERTY::ZUM_EXPERIMENT_VARIANT, "zum_experiment_variant"},
    };
    for (const auto& [property, name] : table)
    {
        EXPECT_EQ(AnalyticsController::GetReadableEventName(property), name);
    }
}

TEST_F(AnalyticsControllerTest, NothingIsRecordedBeforeThePrivacyDecision)
{
    AnalyticsController::SendCustomEvent(ANALYTICS_EVENT::ZUM_RUN_START);
    // The file must not even exist. An empty file would mean that the log was opened before the
    // decision.
    EXPECT_FALSE(std::filesystem::exists(AnalyticsEventLog::filePath()));
}

TEST_F(AnalyticsControllerTest, AnEventIsOneLineWithItsNameParametersTimeAndTheFlagsInForce)
{
    PlayerPrivacySettings::SetAdsForChildrenSetting(true);
    AnalyticsController::EnableAnalyticsWithLimitedTracking(true);
    AnalyticsController::SendCustomEvent(ANALYTICS_EVENT::ZUM_RUN_END,
                                         {{"zum_coin", 12}, {"zum_gem", 1}, {"zum_score", 340}});
    // Both flags are flipped between the two events. The first line must still say true and the
    // second false, which shows that the flags are taken when the event is sent and not when the
    // file is read.
    PlayerPrivacySettings::SetAdsForChildrenSetting(false);
    AnalyticsController::EnableAnalyticsWithLimitedTracking(false);
    AnalyticsController::SendCustomEvent(ANALYTICS_EVENT::ZUM_FREE_REWARD,
                                         {{"zum_source", "zum_win_screen"}});

    const std::vector<engine::Json> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "production_zum_run_end");
    EXPECT_EQ(lines[0]["channel"], "engine");
    // Compares the whole object, so an additional parameter or a number turned into text would
    // fail the test.
    EXPECT_EQ(lines[0]["parameters"], (engine::Json{{"zum_coin", 12}, {"zum_gem", 1}, {"zum_score", 340}}));
    EXPECT_EQ(lines[0]["childDirected"], true);
    EXPECT_EQ(lines[0]["limitedTracking"], true);
    // regex_match has to cover the entire string, so the time needs exactly three digits of
    // milliseconds and the closing Z.
    EXPECT_TRUE(std::regex_match(lines[0]["time"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")))
        << lines[0]["time"];
    EXPECT_EQ(lines[1]["event"], "production_zum_free_reward");
    EXPECT_EQ(lines[1]["parameters"]["zum_source"], "zum_win_screen");
    EXPECT_EQ(lines[1]["childDirected"], false);
    EXPECT_EQ(lines[1]["limitedTracking"], false);
}

TEST_F(AnalyticsControllerTest, DisablingDropsEveryLaterEventAndTheStatistics)
{
    AnalyticsController::EnableAnalyticsWithLimitedTracking(true);
    // This event goes out while analytics is on. Its line must survive the disabling, so the file
    // ends up with one line and not none.
    AnalyticsController::SendCustomEvent(ANALYTICS_EVENT::ZUM_SHOP_OPEN);
    AnalyticsController::DisableAnalytics();
    AnalyticsController::SendCustomEvent(ANALYTICS_EVENT::ZUM_RUN_START);
    // The once-per-tag path has to obey the switch as well, not just the plain send.
    AnalyticsController::SendCustomEventOnceForTag("FIRST_INSTALL_TRACKED_TAG", ANALYTICS_EVENT::ZUM_INSTALL);
    EXPECT_FALSE(LocalAnalyticsFacility::enabled());
    EXPECT_FALSE(LocalAnalyticsFacility::deviceStatsEnabled());
    EXPECT_FALSE(LocalAnalyticsFacility::performanceReportingEnabled());
    const std::vector<engine::Json> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "production_zum_shop_open");
}

TEST_F(AnalyticsControllerTest, TheInstallEventIsSentOncePerInstallation)
{
    AnalyticsController::EnableAnalyticsWithLimitedTracking(true);
    AnalyticsController::SendCustomEventOnceForTag("FIRST_INSTALL_TRACKED_TAG", ANALYTICS_EVENT::ZUM_INSTALL);
    AnalyticsController::SendCustomEventOnceForTag("FIRST_INSTALL_TRACKED_TAG", ANALYTICS_EVENT::ZUM_INSTALL);
    // The tag is itself the preference key, and the value 1 marks the event as sent.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FIRST_INSTALL_TRACKED_TAG"), 1);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0]["event"], "production_zum_install");

    // Clearing the preferences plays the part of a new installation. The log file is left alone,
    // so the count goes from 1 to 2.
    engine::PlayerPrefs::DeleteAll();
    AnalyticsController::SendCustomEventOnceForTag("FIRST_INSTALL_TRACKED_TAG", ANALYTICS_EVENT::ZUM_INSTALL);
    EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(AnalyticsControllerTest, TheSettingTurnsTheRecordOff)
{
    // The setting has to win over the later call that enables analytics.
    WriteSettings({{"analyticsEnabled", false}});
    AnalyticsController::EnableAnalyticsWithLimitedTracking(true);
    AnalyticsController::SendCustomEvent(ANALYTICS_EVENT::ZUM_RUN_START);
    EXPECT_FALSE(std::filesystem::exists(AnalyticsEventLog::filePath()));
}

TEST_F(AnalyticsControllerTest, AFullFileIsRotatedAndNoLineIsSplitOrLost)
{
    // A limit of 600 bytes is reached after a few events, which keeps the loop below short.
    WriteSettings({{"analyticsLogMaxBytes", 600}});
    AnalyticsController::EnableAnalyticsWithLimitedTracking(true);
    int sent = 0;
    // The cap of 100 ends the loop if rotation never happens, and the checks that follow then fail
    // instead of the test hanging.
    while (!std::filesystem::exists(AnalyticsEventLog::rotatedFilePath()) && sent < 100)
    {
        AnalyticsController::SendCustomEvent(ANALYTICS_EVENT::ZUM_RUN_END, {{"zum_score", sent++}});
    }
    // sent++ gives each event its own score, so the scores number the events from 0 without a gap.
    AnalyticsController::SendCustomEvent(ANALYTICS_EVENT::ZUM_RUN_END, {{"zum_score", sent++}});
    const std::vector<engine::Json> older = ReadLines(AnalyticsEventLog::rotatedFilePath());
    const std::vector<engine::Json> newer = Lines();
    ASSERT_FALSE(older.empty());
    // No line may be lost at the change of files. If three lines fit, the fourth event triggers
    // the rotation and this extra one makes five: three older lines and two newer ones.
    ASSERT_EQ(older.size() + newer.size(), static_cast<size_t>(sent));
    // Both files have to stay within the limit, so the rotation must come before the line that
    // would exceed it, not after.
    EXPECT_LE(std::filesystem::file_size(AnalyticsEventLog::rotatedFilePath()), 600u);
    EXPECT_LE(std::filesystem::file_size(AnalyticsEventLog::filePath()), 600u);
    for (size_t i = 0; i < older.size(); ++i)
    {
        EXPECT_EQ(older[i]["parameters"]["zum_score"], static_cast<int>(i));
    }
    // The newer file continues where the older one stops: with scores 0 to 2 in the older file,
    // the newer one starts at 3 and ends at sent - 1.
    EXPECT_EQ(newer.front()["parameters"]["zum_score"], static_cast<int>(older.size()));
    EXPECT_EQ(newer.back()["parameters"]["zum_score"], sent - 1);
}
} // namespace
