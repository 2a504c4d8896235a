/*
 * Checks the monitor that asks a test address until it gets one good answer and then keeps its
 * connected flag set. The tests script the address, set the network reachability where it matters,
 * start the monitor and step through its waits. The number of requests the server has seen is the
 * main evidence, since it shows both that the monitor asks and that it holds back.
 */
#include "game/services/connectivity/ConnectionStatusManager.h"

#include "ServicesTest.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace
{
class ConnectionStatusManagerTest : public services_tests::ServicesTest
{
protected:
    void UseServer() { WriteSettings({{"connectionStatusUrl", server.Url("/generate_204")}}); }
    int Checks() const { return server.RequestCount("/generate_204"); }
};

TEST_F(ConnectionStatusManagerTest, AnAnsweringAddressSetsTheFlagAndItStaysSet)
{
    server.Script("/generate_204", {204, ""});
    UseServer();
    ConnectionStatusManager::StartMonitor();
    // A second start must not add a second loop, which the request count of 1 below confirms.
    ConnectionStatusManager::StartMonitor();
    ASSERT_TRUE(StepUntil([] { return ConnectionStatusManager::IsConnected(); }));
    EXPECT_EQ(Checks(), 1);

    // Address and network both turn bad, and 12 s is longer than the 5 s between looks, so a
    // monitor that was still asking would be caught.
    server.Script("/generate_204", {500, ""});
    engine::Application::SetInternetReachabilityOverride(engine::NetworkReachability::NotReachable);
    StepSeconds(12.0f);
    EXPECT_TRUE(ConnectionStatusManager::IsConnected()) << "losing the network later does not clear it";
    EXPECT_EQ(Checks(), 1) << "once connected, nothing is asked again";
}

TEST_F(ConnectionStatusManagerTest, WithoutANetworkNothingIsAskedUntilOneComes)
{
    server.Script("/generate_204", {204, ""});
    UseServer();
    engine::Application::SetInternetReachabilityOverride(engine::NetworkReachability::NotReachable);
    ConnectionStatusManager::StartMonitor();
    StepSeconds(11.0f);
    EXPECT_FALSE(ConnectionStatusManager::IsConnected());
    EXPECT_EQ(Checks(), 0);

    // A returning network is noticed at the next look and not at once, so the count stays 0 for a
    // while.
    engine::Application::SetInternetReachabilityOverride(
        engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    StepSeconds(4.0f);
    EXPECT_EQ(Checks(), 0) << "the next look comes 5 s after the last";
    ASSERT_TRUE(StepUntil([] { return ConnectionStatusManager::IsConnected(); }, 200));
    EXPECT_EQ(Checks(), 1);
}

// A captive portal answering 500 at once must not be asked in a loop.
TEST_F(ConnectionStatusManagerTest, AFailingAddressIsAskedAgainOnlyAfterTheWait)
{
    server.Script("/generate_204", {500, "portal"});
    UseServer();
    ConnectionStatusManager::StartMonitor();
    ASSERT_TRUE(StepUntil([this] { return Checks() == 1; }));
    // Ends half a second before the wait is over. The second request must then come within the
    // next 200 steps.
    StepSeconds(ConnectionStatusManager::failedCheckWait() - 0.5f);
    EXPECT_EQ(Checks(), 1);
    EXPECT_FALSE(ConnectionStatusManager::IsConnected());
    ASSERT_TRUE(StepUntil([this] { return Checks() == 2; }, 200));

    // Two failures do not end the monitor: the third request finds the address working and sets
    // the flag.
    server.Script("/generate_204", {204, ""});
    ASSERT_TRUE(StepUntil([] { return ConnectionStatusManager::IsConnected(); }, 1000));
    EXPECT_EQ(Checks(), 3);
}

TEST_F(ConnectionStatusManagerTest, AnUnreachableAddressLeavesTheFlagFalseAndWaitsTheConfiguredTime)
{
    WriteSettings(
        {{"connectionStatusUrl",
          "http://127.0.0.1:" + std::to_string(testing_support::ScriptedHttpServer::ClosedPort()) + "/"},
         {"connectionRetrySeconds", 2}});
    EXPECT_EQ(ConnectionStatusManager::failedCheckWait(), 2.0f);
    ConnectionStatusManager::StartMonitor();
    StepSeconds(3.0f);
    EXPECT_FALSE(ConnectionStatusManager::IsConnected());
    // The monitor has to outlive the failure, or a later connection would go unnoticed.
    EXPECT_TRUE(ConnectionStatusManager::isMonitorRunning());
}

TEST_F(ConnectionStatusManagerTest, WithoutATestAddressNothingIsAskedAndTheFlagStaysFalse)
{
    engine::LogCapture log;
    ConnectionStatusManager::StartMonitor();
    StepSeconds(6.0f);
    EXPECT_FALSE(ConnectionStatusManager::IsConnected());
    EXPECT_TRUE(server.Requests().empty());
    // One warning in 6 s shows that the missing address is reported once and not again at every
    // look.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("no connectionStatusUrl"));
}
} // namespace
