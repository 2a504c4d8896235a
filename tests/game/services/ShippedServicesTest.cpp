/*
 * Starts the main scene as shipped and checks that its services come up, survive a second scene
 * load and ask for no web address. A responder takes the place of the network and notes each
 * address, so an empty list is the proof of silence. A second fixture reads the analytics record
 * back from its file and checks the order of events over two starts, along with the child flags on
 * each line.
 */
#include "engine/core/SceneManager.h"
#include "engine/platform/WebRequest.h"
#include "game/autoplay/MainSceneFixture.h"
#include "game/persistence/PlayerPrivacySettings.h"
#include "game/platform/AnalyticsEventLog.h"
#include "game/scenes/GameScenes.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/services/analytics/CloudAnalyticsManager.h"
#include "game/services/connectivity/ConnectionStatusManager.h"
#include "game/services/remoteconfig/RemoteConfigManager.h"
#include "support/EngineTest.h"

#include <fstream>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
// The main scene over the shipped content and settings.
class ShippedServicesTest : public testing_support::EngineTest
{
protected:
    // The responder has to be in place before the scene loads, since a service may send its first
    // request while starting.
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::WebRequest::SetResponder(
            [this](const std::string& url) -> std::optional<engine::WebRequest::Response>
            {
                // Noted before answering, so a request counts even though it gets status 0 and an
                // error.
                m_Asked.push_back(url);
                return engine::WebRequest::Response{0, "", "No network in tests"};
            });
        GameScenes::RegisterAll();
        engine::SceneManager::LoadScene("Main");
        Step(3);
    }

    // Addresses in the order they were asked for. The responder captures this fixture and appends
    // here.
    std::vector<std::string> m_Asked;
};

TEST_F(ShippedServicesTest, TheMainSceneStartsEveryServiceAndNothingLeavesTheDevice)
{
    EXPECT_NE(engine::SceneManager::FindObjectOfType<AnalyticsController>(), nullptr);
    EXPECT_TRUE(CloudAnalyticsManager::Instance()->IsInitialized());
    EXPECT_TRUE(ConnectionStatusManager::isMonitorRunning());
    EXPECT_EQ(RemoteConfigManager::ProgressiveAppLaunchNumber(), 1);
    for (int number = 1; number <= RemoteConfigManager::NUMBER_OF_EXPERIMENTS; ++number)
    {
        // With no remote answer to assign a variant, each experiment must report "off".
        EXPECT_EQ(RemoteConfigManager::Instance()->GetExperimentVariantByNumber(number), "off");
    }
    // A long stretch of frames, so that a request sent on a delay or repeated by a timer would
    // show up too.
    Step(600);
    // GoogleTest evaluates the streamed message when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(m_Asked.empty()) << "no address is set by default; first asked: " << m_Asked.front();
    EXPECT_FALSE(ConnectionStatusManager::IsConnected());
}

TEST_F(ShippedServicesTest, TheServicesOutliveASceneLoad)
{
    // The pointers are kept to compare identity: a service rebuilt by the second load would have
    // lost its state even if it looked the same.
    RemoteConfigManager* remote = RemoteConfigManager::Instance();
    CloudAnalyticsManager* cloud = CloudAnalyticsManager::Instance();
    engine::SceneManager::LoadScene("Main");
    Step(3);
    EXPECT_EQ(RemoteConfigManager::Instance(), remote);
    EXPECT_EQ(CloudAnalyticsManager::Instance(), cloud);
    EXPECT_EQ(RemoteConfigManager::ProgressiveAppLaunchNumber(), 1) << "one launch per process";
    EXPECT_TRUE(ConnectionStatusManager::isMonitorRunning());
}

class ShippedAnalyticsTest : public MainSceneFixture
{
protected:
    // Reads the whole file from its start on each call, so a later call returns the earlier events
    // again, followed by the new ones. Lines without an event name are left out of the result, but
    // their flags are checked as well. A missing file gives an empty list.
    std::vector<std::string> SentEvents()
    {
        std::vector<std::string> events;
        std::ifstream file(AnalyticsEventLog::filePath());
        for (std::string line; std::getline(file, line);)
        {
            const engine::Json entry = engine::Json::parse(line);
            EXPECT_EQ(entry["childDirected"], true) << line;
            EXPECT_EQ(entry["limitedTracking"], true) << line;
            if (entry.contains("event"))
            {
                events.push_back(entry["event"].get<std::string>());
            }
        }
        return events;
    }
};

// Starts the main scene twice over one record. The first start adds three events and the second
// adds two, giving five in order.
TEST_F(ShippedAnalyticsTest, EveryStartRecordsAChildAndTheRecordHoldsTheInstallOnceAndEachRunStart)
{
    ASSERT_NE(LoadMain(), nullptr);
    // The test enters no age: the start itself must have stored it, together with the ad settings
    // that go with a child.
    EXPECT_EQ(PlayerPrivacySettings::Age(), 10);
    EXPECT_TRUE(PlayerPrivacySettings::IsAgeCollected());
    EXPECT_TRUE(PlayerPrivacySettings::AdsForChildrenSetting());
    EXPECT_EQ(PlayerPrivacySettings::AdsForBelowAgeOfConsentSetting(), "true");
    EXPECT_EQ(PlayerPrivacySettings::NonPersonalizedAdsSetting(), "1");
    // The record is in its onboarding: the hub's play also tells the cloud service the lesson begins.
    EXPECT_EQ(SentEvents(), (std::vector<std::string>{"production_zum_install", "tutorial_begin",
                                                      "production_zum_run_start"}));

    ASSERT_NE(LoadMain(), nullptr);
    EXPECT_EQ(SentEvents(), (std::vector<std::string>{"production_zum_install", "tutorial_begin",
                                                      "production_zum_run_start", "tutorial_begin",
                                                      "production_zum_run_start"}))
        << "the second start reports no second installation";
}
} // namespace
