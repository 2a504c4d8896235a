/*
 * Checks how remote configuration fills the numbered experiment slots, and how the user id and
 * launch count are kept in PlayerPrefs. A test scripts the answer, writes the settings, creates
 * the manager and steps until the request is done. An accepted answer is seen in two places, the
 * slots and the experiment events in the analytics log. A rejected answer must leave both
 * untouched and give one warning.
 */
#include "game/services/remoteconfig/RemoteConfigManager.h"

#include "ServicesTest.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/platform/AnalyticsEventLog.h"
#include "game/services/analytics/AnalyticsController.h"

#include <gtest/gtest.h>

#include <regex>

namespace
{
class RemoteConfigManagerTest : public services_tests::ServicesTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first. Analytics is then enabled because experiment events
        // would otherwise not be recorded, and the checks for their absence would prove nothing.
        services_tests::ServicesTest::SetUp();
        AnalyticsController::EnableAnalyticsWithLimitedTracking(true);
    }

    void UseServer(double timeoutSeconds = 10.0)
    {
        WriteSettings(
            {{"remoteConfigUrl", server.Url("/config")}, {"remoteConfigTimeoutSeconds", timeoutSeconds}});
    }

    // Starts the manager and steps until the server was asked and its answer had a moment to arrive.
    RemoteConfigManager* StartAndFetch()
    {
        RemoteConfigManager* manager = RemoteConfigManager::Instance();
        // EXPECT is used because the ASSERT macros return without a value and so do not compile in
        // a function that returns a pointer.
        EXPECT_TRUE(StepUntil([this] { return server.RequestCount("/config") == 1; }));
        StepSeconds(0.3f);
        return manager;
    }

    // Keeps the order of the file and returns only the parameters, so the tests can compare events
    // with slots by position.
    std::vector<engine::Json> ExperimentEvents()
    {
        std::vector<engine::Json> events;
        for (const engine::Json& line : ReadLines(AnalyticsEventLog::filePath()))
        {
            if (line["event"] == "production_zum_experiment")
            {
                events.push_back(line["parameters"]);
            }
        }
        return events;
    }

    // Slots are numbered from 1, so the loop includes NUMBER_OF_EXPERIMENTS itself. "off" is the
    // value of a slot that no accepted answer has set.
    void ExpectEverySlotOff(const RemoteConfigManager& manager)
    {
        for (int number = 1; number <= RemoteConfigManager::NUMBER_OF_EXPERIMENTS; ++number)
        {
            EXPECT_EQ(manager.GetExperimentVariantByNumber(number), "off") << number;
        }
    }
};

TEST(RemoteConfigNames, SlotsAreNamedWithThreeDigits)
{
    EXPECT_EQ(RemoteConfigManager::ExperimentName(1), "variantExperiment001");
    EXPECT_EQ(RemoteConfigManager::ExperimentName(11), "variantExperiment011");
}

TEST_F(RemoteConfigManagerTest, AFreshAnswerSetsEverySlotAndReportsEachInOrder)
{
    engine::Json config = engine::Json::object();
    for (int number = 1; number <= 11; ++number)
    {
        // Slot 3 is left out on purpose. Of the others, even numbers get "control" and odd ones
        // "variant_1", so neighbouring slots differ and a shift by one would show.
        if (number != 3)
        {
            config[RemoteConfigManager::ExperimentName(number)] = number % 2 == 0 ? "control" : "variant_1";
        }
    }
    config["someOtherKey"] = "ignored";
    server.Script("/config", {200, config.dump()});
    UseServer();
    RemoteConfigManager* manager = StartAndFetch();

    EXPECT_EQ(manager->GetExperimentVariantByNumber(1), "variant_1");
    EXPECT_EQ(manager->GetExperimentVariantByNumber(2), "control");
    EXPECT_EQ(manager->GetExperimentVariantByNumber(3), "") << "a key the server lacks reads empty";
    EXPECT_EQ(manager->GetExperimentVariantByNumber(11), "variant_1");
    // Numbers outside 1 to 11 read as "off", which differs from a valid slot whose key was absent
    // from the answer.
    EXPECT_EQ(manager->GetExperimentVariantByNumber(0), "off");
    EXPECT_EQ(manager->GetExperimentVariantByNumber(12), "off");

    const std::vector<engine::Json> events = ExperimentEvents();
    // The answer holds ten slots but eleven events are expected, because the absent slot 3 is
    // reported too.
    ASSERT_EQ(events.size(), 11u);
    for (int number = 1; number <= 11; ++number)
    {
        // Events count from 0 and slots from 1, so slot 1 is found at index 0.
        const engine::Json& event = events[static_cast<size_t>(number - 1)];
        EXPECT_EQ(event["zum_experiment_name"], RemoteConfigManager::ExperimentName(number));
        EXPECT_EQ(event["zum_experiment_variant"], manager->GetExperimentVariantByNumber(number));
    }
}

TEST_F(RemoteConfigManagerTest, TheFetchCarriesTheCustomUserIdAndTheEnvironment)
{
    server.Script("/config", {200, "{}"});
    UseServer();
    StartAndFetch();
    // StartAndFetch does not stop the test when no request came. at(0) then throws, where [0]
    // would read past the end of the list.
    const engine::Json body = engine::Json::parse(server.Requests().at(0).body);
    EXPECT_EQ(server.Requests()[0].method, "POST");
    EXPECT_EQ(body["userId"], engine::PlayerPrefs::GetString("CUSTOM_USER_ID_TAG"));
    EXPECT_EQ(body["environmentId"], engine::Settings::GetString("remoteConfigEnvironmentId"));
    // The attributes have to be sent as empty objects, not as null and not left out.
    EXPECT_EQ(body["userAttributes"], engine::Json::object());
    EXPECT_EQ(body["appAttributes"], engine::Json::object());
}

TEST_F(RemoteConfigManagerTest, ABadAnswerKeepsTheVariantsSendsNothingAndLogsOneLine)
{
    struct Case
    {
        const char* name;
        testing_support::ScriptedHttpServer::Answer answer;
        double timeout;
    };
    const std::vector<Case> cases = {
        {"not JSON", {200, "<html>portal</html>"}, 10.0},
        {"not an object", {200, R"(["variantExperiment001"])"}, 10.0},
        {"wrong type", {200, R"({"variantExperiment001": "control", "variantExperiment002": 2})"}, 10.0},
        {"error status", {503, R"({"variantExperiment001": "control"})"}, 10.0},
        {"too slow", {200, R"({"variantExperiment001": "control"})", 5.0}, 0.3},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Set up and torn down for each case so that the manager, the slots and the log file start
        // afresh.
        SetUp();
        server.Script("/config", test.answer);
        UseServer(test.timeout);
        engine::LogCapture log;
        RemoteConfigManager* manager = RemoteConfigManager::Instance();
        ASSERT_TRUE(StepUntil([&log] { return log.Count(engine::LogLevel::Warning) > 0; }, 20000));
        // Leaves time for a second log line or a late event to appear before they are counted.
        StepSeconds(0.2f);
        ExpectEverySlotOff(*manager);
        EXPECT_TRUE(ExperimentEvents().empty());
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("Remote configuration not applied"));
        TearDown();
    }
}

TEST_F(RemoteConfigManagerTest, WithoutAnAddressNothingIsFetchedAndTheSlotsStayOff)
{
    RemoteConfigManager* manager = RemoteConfigManager::Instance();
    StepSeconds(1.0f);
    ExpectEverySlotOff(*manager);
    EXPECT_TRUE(ExperimentEvents().empty());
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(RemoteConfigManagerTest, TheCustomUserIdIsRandomThirteenDigitsAndKeptForTheInstallation)
{
    RemoteConfigManager::Instance();
    // The id is expected in the store after one step and without a configured address, so it does
    // not depend on a fetch.
    Step();
    const std::string id = engine::PlayerPrefs::GetString("CUSTOM_USER_ID_TAG");
    // The first digit is never 0, so the id keeps its 13 digits even when read as a number.
    EXPECT_TRUE(std::regex_match(id, std::regex("[1-9][0-9]{12}"))) << id;
    EXPECT_EQ(RemoteConfigManager::CustomUserId(), id);

    engine::PlayerPrefs::DeleteKey("CUSTOM_USER_ID_TAG");
    // With nine million million possible ids, drawing the same one twice is too unlikely to
    // disturb the test.
    EXPECT_NE(RemoteConfigManager::CustomUserId(), id) << "a new installation draws a new id";
}

TEST_F(RemoteConfigManagerTest, AnIdStoredByAnEarlierVersionIsKept)
{
    // The id is stored before the manager exists, and start-up must then reuse it and not draw
    // another.
    engine::PlayerPrefs::SetString("CUSTOM_USER_ID_TAG", "1700000000123");
    RemoteConfigManager::Instance();
    Step();
    EXPECT_EQ(engine::PlayerPrefs::GetString("CUSTOM_USER_ID_TAG"), "1700000000123");
}

TEST_F(RemoteConfigManagerTest, EachProcessStartCountsOneLaunch)
{
    for (int launch = 1; launch <= 3; ++launch)
    {
        RemoteConfigManager::Instance();
        Step();
        EXPECT_EQ(RemoteConfigManager::ProgressiveAppLaunchNumber(), launch);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("PROGRESSIVE_APP_LAUNCH_NUMBER_TAG"), launch);
        // Resetting the engine ends the simulated process while the preferences remain. The next
        // Instance() therefore counts on from the stored number: 1, 2, 3.
        engine::Engine::Reset();
    }
}
} // namespace
