/*
 * Runs the update manager against a scripted feed and checks how the version and the days since
 * release turn into an update status. StartWithFeed scripts the answer, writes the address and
 * creates the manager, and the tests then step the engine until the status settles. Much of the
 * behaviour is observed through the log, because a failed check leaves the status at Checking. The
 * manager writes even its ordinary status messages at Error level, so the level in these
 * expectations does not mean a failure.
 */
#include "game/services/update/AndroidUpdateManager.h"

#include "ServicesTest.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/services/update/UpdatePrompt.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
class AndroidUpdateManagerTest : public services_tests::ServicesTest
{
protected:
    // A manager with the thresholds at 3 and 7 days, asking the server's feed.
    AndroidUpdateManager* StartWithFeed(const engine::Json& feed, int status = 200)
    {
        // A JSON string is sent as its bare text, which lets a test serve a body that is not JSON.
        // dump() would add quotes and turn "not a feed" into a valid JSON value.
        server.Script("/feed", {status, feed.is_string() ? feed.get<std::string>() : feed.dump()});
        WriteSettings({{"updateFeedUrl", server.Url("/feed")}});
        AndroidUpdateManager* manager = AndroidUpdateManager::Instance();
        // The thresholds are set before the first step, so they are in place when the answer is
        // judged.
        manager->flexibleUpdateThreshold = 3;
        manager->immediateUpdateThreshold = 7;
        return manager;
    }

    // Treats NotChecking and Checking both as unfinished. After a failed check the status stays at
    // Checking, so this keeps stepping through the wait and the retry until a check succeeds or
    // the step limit is reached.
    bool StepUntilChecked(const AndroidUpdateManager& manager)
    {
        return StepUntil(
            [&manager]
            {
                return manager.currentUpdateStatus() != UpdateStatus::NotChecking &&
                       manager.currentUpdateStatus() != UpdateStatus::Checking;
            });
    }
};

TEST(UpdateVersions, ANewerVersionComparesItsDottedNumbers)
{
    // The parts compare as numbers: 10 is above 9, although as text "1.10.0" would sort before
    // "1.9.3".
    EXPECT_TRUE(LocalUpdateService::IsNewerVersion("1.10.0", "1.9.3"));
    EXPECT_TRUE(LocalUpdateService::IsNewerVersion("2", "1.9"));
    EXPECT_TRUE(LocalUpdateService::IsNewerVersion("1.0.1", "1.0"));
    // Absent parts count as zero, so "1.0.0" equals "1.0" and is not newer, while "1.0.1" is.
    EXPECT_FALSE(LocalUpdateService::IsNewerVersion("1.0.0", "1.0"));
    EXPECT_FALSE(LocalUpdateService::IsNewerVersion("1.2.0", "1.10.0"));
}

TEST_F(AndroidUpdateManagerTest, TheStalenessDecidesBetweenFlexibleImmediateAndNone)
{
    struct Case
    {
        engine::Json feed;
        UpdateStatus status;
        bool ready;
    };
    // Both thresholds are inclusive: 3 days already gives a flexible update and 7 an immediate
    // one, while 1 day gives none. A feed without the days is treated as flexible. The
    // application's own version is no update, however old the release is.
    const std::vector<Case> cases = {
        {{{"latestVersion", "999.0.0"}, {"daysSinceRelease", 5}}, UpdateStatus::Available_Flexible, true},
        {{{"latestVersion", "999.0.0"}, {"daysSinceRelease", 3}}, UpdateStatus::Available_Flexible, true},
        {{{"latestVersion", "999.0.0"}, {"daysSinceRelease", 10}}, UpdateStatus::Available_Immediate, true},
        {{{"latestVersion", "999.0.0"}, {"daysSinceRelease", 7}}, UpdateStatus::Available_Immediate, true},
        {{{"latestVersion", "999.0.0"}, {"daysSinceRelease", 1}}, UpdateStatus::NotAvailable, false},
        {{{"latestVersion", "999.0.0"}}, UpdateStatus::Available_Flexible, true},
        {{{"latestVersion", engine::Application::version()}, {"daysSinceRelease", 30}},
         UpdateStatus::NotAvailable,
         false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.feed.dump());
        // Each case gets a fresh engine and manager through its own SetUp and TearDown. GoogleTest
        // also calls the pair around the whole test, so the fixture has to cope with the repeated
        // calls.
        SetUp();
        engine::LogCapture log;
        AndroidUpdateManager* manager = StartWithFeed(test.feed);
        ASSERT_TRUE(StepUntilChecked(*manager));
        // A few more steps give the work that follows the status change time to reach the log,
        // such as the download message.
        Step(3);
        EXPECT_EQ(manager->currentUpdateStatus(), test.status);
        EXPECT_EQ(manager->isUpdateTriggerReady(), test.ready);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Update Status switched to => Checking"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Update Status switched to => " +
                                                              AndroidUpdateManager::StatusName(test.status)));
        // Comparing two booleans checks both directions: the message has to appear for a flexible
        // update and must be absent for the other statuses.
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Update Downloaded"),
                  test.status == UpdateStatus::Available_Flexible);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Staleness Days are null"),
                  !test.feed.contains("daysSinceRelease"));
        TearDown();
    }
}

TEST_F(AndroidUpdateManagerTest, WithoutAFeedAddressNothingIsAskedAndNoUpdateIsOffered)
{
    engine::LogCapture log;
    AndroidUpdateManager* manager = AndroidUpdateManager::Instance();
    ASSERT_TRUE(StepUntilChecked(*manager));
    EXPECT_EQ(manager->currentUpdateStatus(), UpdateStatus::NotAvailable);
    EXPECT_TRUE(server.Requests().empty());
    // Triggering too early is only logged, together with the name of the current status.
    manager->TriggerUpdate();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Trigger Update Request but it is not ready => NotAvailable"));
}

TEST_F(AndroidUpdateManagerTest, AFailedCheckIsRetriedAfterTenSecondsAndNotBefore)
{
    engine::LogCapture log;
    AndroidUpdateManager* manager = StartWithFeed(engine::Json("not a feed"));
    ASSERT_TRUE(StepUntil([this] { return server.RequestCount("/feed") == 1; }));
    // The status cannot reveal the failure because it remains Checking, so the test waits for the
    // log line instead.
    ASSERT_TRUE(
        StepUntil([&log] { return log.Contains("Checking for Updated failed for this reason => "); }));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Checking for Updated failed for this reason => FeedMalformed"));
    EXPECT_EQ(manager->currentUpdateStatus(), UpdateStatus::Checking);
    manager->TriggerUpdate();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Trigger Update Request but it is not ready => Checking"));

    // The good answer is in place before the retry. 12 days is past the threshold of 7, so the
    // retry must end in an immediate update.
    server.Script("/feed", {200, R"({"latestVersion": "999.0.0", "daysSinceRelease": 12})"});
    // Stops half a second short of the retry, where the request count must still be 1.
    StepSeconds(AndroidUpdateManager::updateCheckFrequency - 0.5f);
    EXPECT_EQ(server.RequestCount("/feed"), 1);
    ASSERT_TRUE(StepUntilChecked(*manager));
    EXPECT_EQ(server.RequestCount("/feed"), 2);
    EXPECT_EQ(manager->currentUpdateStatus(), UpdateStatus::Available_Immediate);
}

TEST_F(AndroidUpdateManagerTest, AWrongTypeOrAnErrorStatusIsAFailedCheck)
{
    // The first two feeds are valid JSON with a wrong type in one field, and both count as
    // malformed. The third has a usable body, but its status 503 decides and the body does not
    // matter.
    for (const auto& [feed, status, reason] :
         {std::tuple{engine::Json{{"latestVersion", 2}}, 200, "FeedMalformed"},
          std::tuple{engine::Json{{"latestVersion", "9.0"}, {"daysSinceRelease", "five"}}, 200,
                     "FeedMalformed"},
          std::tuple{engine::Json{{"latestVersion", "9.0"}}, 503, "FeedUnreachable"}})
    {
        SCOPED_TRACE(feed.dump());
        SetUp();
        engine::LogCapture log;
        AndroidUpdateManager* manager = StartWithFeed(feed, status);
        ASSERT_TRUE(StepUntil([&log] { return log.Contains("Checking for Updated failed"); }));
        // reason is a plain character pointer, so the prefix has to become a std::string before +
        // can join the two.
        EXPECT_TRUE(log.Contains(std::string("Checking for Updated failed for this reason => ") + reason));
        EXPECT_FALSE(manager->isUpdateTriggerReady());
        TearDown();
    }
}
} // namespace
