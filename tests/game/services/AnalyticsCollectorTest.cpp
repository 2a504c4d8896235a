/*
 * Sends run events through AnalyticsController and watches when the collector posts them to the
 * scripted HTTP server. A test that expects traffic scripts the server's answer first, writes the
 * address, batch size and batch time, then enables analytics and sends. The collector gets its
 * time from the stepped engine, so expectations about requests follow StepSeconds or StepUntil.
 * The lines in the local event log serve as the reference for the contents of a batch.
 */
#include "game/platform/AnalyticsCollector.h"

#include "ServicesTest.h"
#include "game/platform/AnalyticsEventLog.h"
#include "game/services/analytics/AnalyticsController.h"

#include <gtest/gtest.h>

namespace
{
class AnalyticsCollectorTest : public services_tests::ServicesTest
{
protected:
    // Scores start at 0 on each call, so SendRuns(2) followed by SendRuns(1) records the scores 0,
    // 1, 0.
    void SendRuns(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            AnalyticsController::SendCustomEvent(ANALYTICS_EVENT::ZUM_RUN_END, {{"zum_score", i}});
        }
    }
};

TEST_F(AnalyticsCollectorTest, WithoutAnAddressNothingIsKeptOrSent)
{
    AnalyticsController::EnableAnalyticsWithLimitedTracking(true);
    SendRuns(30);
    StepSeconds(2.0f);
    EXPECT_EQ(AnalyticsCollector::Instance().queuedCount(), 0u);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(ReadLines(AnalyticsEventLog::filePath()).size(), 30u)
        << "the local record is kept all the same";
}

TEST_F(AnalyticsCollectorTest, LinesGoInBatchesOfTheConfiguredSize)
{
    server.Script("/collect", {200, "{}"});
    // The batch time of 1000 s is far longer than the steps taken here, so only the third line can
    // release the batch.
    WriteSettings({{"analyticsCollectorUrl", server.Url("/collect")},
                   {"analyticsBatchSize", 3},
                   {"analyticsBatchSeconds", 1000}});
    AnalyticsController::EnableAnalyticsWithLimitedTracking(true);
    SendRuns(2);
    StepSeconds(0.5f);
    EXPECT_EQ(server.RequestCount("/collect"), 0) << "two lines wait for a third";

    SendRuns(1);
    ASSERT_TRUE(StepUntil([this] { return AnalyticsCollector::Instance().queuedCount() == 0; }));
    const std::vector<testing_support::ScriptedHttpServer::Request> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    const engine::Json body = engine::Json::parse(requests[0].body);
    ASSERT_EQ(body["events"].size(), 3u);
    const std::vector<engine::Json> recorded = ReadLines(AnalyticsEventLog::filePath());
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(body["events"][i], recorded[i]) << "the batch holds the recorded lines as they are";
    }
}

TEST_F(AnalyticsCollectorTest, ABatchTheCollectorRefusesIsKeptAndSentAgainAfterTheWait)
{
    server.Script("/collect", {500, "down"});
    WriteSettings({{"analyticsCollectorUrl", server.Url("/collect")},
                   {"analyticsBatchSize", 2},
                   {"analyticsBatchSeconds", 5}});
    AnalyticsController::EnableAnalyticsWithLimitedTracking(true);
    SendRuns(2);
    ASSERT_TRUE(StepUntil([this] { return server.RequestCount("/collect") == 1; }));
    // 4 s stays below the 5 s wait. A retry made on every step would already show up as a second
    // request.
    StepSeconds(4.0f);
    EXPECT_EQ(server.RequestCount("/collect"), 1) << "no second try before the wait";
    EXPECT_EQ(AnalyticsCollector::Instance().queuedCount(), 2u);

    server.Script("/collect", {200, "{}"});
    // The refused batch still has to sit out the rest of its wait, hence the higher limit than in
    // the other calls.
    ASSERT_TRUE(StepUntil([this] { return AnalyticsCollector::Instance().queuedCount() == 0; }, 6000));
    EXPECT_EQ(server.RequestCount("/collect"), 2);
    EXPECT_EQ(engine::Json::parse(server.Requests()[1].body)["events"].size(), 2u);
}

TEST_F(AnalyticsCollectorTest, TheOldestLineWaitsNoLongerThanTheBatchTime)
{
    server.Script("/collect", {200, "{}"});
    // One line never reaches a size of 50, so only its age can release it: nothing at 1.5 s, one
    // request once 2 s have passed.
    WriteSettings({{"analyticsCollectorUrl", server.Url("/collect")},
                   {"analyticsBatchSize", 50},
                   {"analyticsBatchSeconds", 2}});
    AnalyticsController::EnableAnalyticsWithLimitedTracking(true);
    SendRuns(1);
    StepSeconds(1.5f);
    EXPECT_EQ(server.RequestCount("/collect"), 0);
    ASSERT_TRUE(StepUntil([this] { return server.RequestCount("/collect") == 1; }, 6000));
    EXPECT_EQ(engine::Json::parse(server.Requests()[0].body)["events"].size(), 1u);
}
} // namespace
