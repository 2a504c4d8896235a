/*
 * Checks a one-off connection test that reports its result through a callback. The tests start it
 * as a detached routine and step the engine until the answer arrives. Only one check runs at a
 * time, and a request made meanwhile is dropped without a callback.
 */
#include "game/services/connectivity/ConnectionUtils.h"

#include "ServicesTest.h"
#include "engine/core/Routine.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
class ConnectionUtilsTest : public services_tests::ServicesTest
{
protected:
    // An empty optional means that the callback has not run, which is different from the answer
    // false. The callback writes through a reference, so the variable has to outlive the routine.
    void Check(std::optional<bool>& answer)
    {
        engine::RoutineScheduler::StartDetached(
            ConnectionUtils::CheckInternetConnection([&answer](bool connected) { answer = connected; }));
    }
};

TEST_F(ConnectionUtilsTest, AnswersWhetherTheAddressAnsweredWithoutError)
{
    for (const int status : {200, 204, 404, 500})
    {
        server.Script("/ping", {status, ""});
        WriteSettings({{"connectionCheckUrl", server.Url("/ping")}});
        std::optional<bool> answer;
        Check(answer);
        ASSERT_TRUE(StepUntil([&answer] { return answer.has_value(); })) << status;
        // Statuses below 400 count as connected: 204 gives true, 404 gives false.
        EXPECT_EQ(*answer, status < 400) << status;
        EXPECT_FALSE(ConnectionUtils::isChecking());
    }
}

TEST_F(ConnectionUtilsTest, ASlowAddressAnswersFalseAfterTheTimeOutAndASecondCheckMeanwhileGetsNoAnswer)
{
    server.Script("/ping", {200, "", 30.0});
    WriteSettings({{"connectionCheckUrl", server.Url("/ping")}});
    std::optional<bool> first;
    std::optional<bool> second;
    Check(first);
    Check(second);
    EXPECT_TRUE(ConnectionUtils::isChecking());
    StepSeconds(ConnectionUtils::TIME_OUT - 0.2f);
    EXPECT_FALSE(first.has_value());
    ASSERT_TRUE(StepUntil([&first] { return first.has_value(); }, 60));
    EXPECT_FALSE(*first);
    EXPECT_FALSE(ConnectionUtils::isChecking());
    // The extra second shows that the second answer is not merely late but never given.
    StepSeconds(1.0f);
    EXPECT_FALSE(second.has_value());
}
} // namespace
