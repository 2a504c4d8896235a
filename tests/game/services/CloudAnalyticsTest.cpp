/*
 * Checks that cloud analytics starts only after the dependency check has answered, and that events
 * and user properties given earlier are dropped, not queued. The tests act once before the first
 * engine step, step until the manager reports that it is initialised, and act again. Results are
 * read both from the local service and from the shared event log, where these events carry the
 * channel "cloud".
 */
#include "game/services/analytics/CloudAnalyticsManager.h"

#include "ServicesTest.h"
#include "engine/core/Log.h"
#include "game/persistence/SaveManager.h"
#include "game/platform/AnalyticsEventLog.h"
#include "game/platform/LocalCloudAnalyticsService.h"
#include "game/services/analytics/CloudDependencyManager.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
class CloudAnalyticsTest : public services_tests::ServicesTest
{
};

TEST_F(CloudAnalyticsTest, TheServiceIsSwitchedOnOnlyAfterTheDependencyCheckAnswered)
{
    engine::LogCapture log;
    CloudDependencyManager* dependencies = CloudDependencyManager::Instance();
    CloudAnalyticsManager* manager = CloudAnalyticsManager::Instance();
    // No step has run yet, so the service is still off. The single line counted at the end shows
    // that this event was not saved up for later.
    LocalCloudAnalyticsService::LogEvent("shop_opened");
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_FALSE(LocalCloudAnalyticsService::collectionEnabled());

    // The limit of 10 steps is part of the check: start-up may take a few steps but not a long
    // wait.
    ASSERT_TRUE(StepUntil([manager] { return manager->IsInitialized(); }, 10));
    EXPECT_TRUE(dependencies->isInitialized);
    EXPECT_TRUE(LocalCloudAnalyticsService::collectionEnabled());
    EXPECT_EQ(LocalCloudAnalyticsService::sessionTimeoutSeconds(), 600);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "dependency status Available: True"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cloud analytics service initialised"));

    LocalCloudAnalyticsService::LogEvent("ad_unavailability",
                                         {{LocalCloudAnalyticsService::ParameterAdFormat, "rewarded"}});
    const std::vector<engine::Json> lines = ReadLines(AnalyticsEventLog::filePath());
    ASSERT_EQ(lines.size(), 1u) << "the event before the service was on is dropped";
    EXPECT_EQ(lines[0]["channel"], "cloud");
    EXPECT_EQ(lines[0]["event"], "ad_unavailability");
    EXPECT_EQ(lines[0]["parameters"]["ad_format"], "rewarded");
}

TEST_F(CloudAnalyticsTest, UserPropertiesFollowThePlayerRecordOnceTheServiceIsOn)
{
    // The save record has to be created before instance() is used to reach the player data.
    SaveManager::Create();
    PlayerData& record = SaveManager::instance()->playerData;
    // The six values all differ, so two properties fed from each other's fields would be noticed.
    record.coins = 1250;
    record.premium = 7;
    record.usedCharacter = 2;
    record.usedAccessory = 3;
    record.usedVehicle = 4;
    record.usedSkinVehicle = 5;
    CloudAnalyticsManager* manager = CloudAnalyticsManager::Instance();
    // A call made while the service is off must leave no trace, so the caller has to repeat it
    // after start-up.
    manager->UpdateProperties();
    EXPECT_TRUE(LocalCloudAnalyticsService::userProperties().empty());

    ASSERT_TRUE(StepUntil([manager] { return manager->IsInitialized(); }, 10));
    manager->UpdateProperties();
    // The numbers are passed on as text. The map compares without regard to the order of setting,
    // whereas the log shows that order, with CoinsOwned first.
    const std::map<std::string, std::string> expected = {{"CoinsOwned", "1250"}, {"GemsOwned", "7"},
                                                         {"Character", "2"},     {"Accessory", "3"},
                                                         {"Vehicle", "4"},       {"SkinVehicle", "5"}};
    EXPECT_EQ(LocalCloudAnalyticsService::userProperties(), expected);
    const std::vector<engine::Json> lines = ReadLines(AnalyticsEventLog::filePath());
    // Two calls for six properties yield six lines and not twelve, so the early call wrote
    // nothing.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0]["userProperty"], "CoinsOwned");
    EXPECT_EQ(lines[0]["value"], "1250");
}
} // namespace
