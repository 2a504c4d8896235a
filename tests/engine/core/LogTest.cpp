/*
 * Checks how log lines are filtered by level and where they end up: in a LogCapture for as long as
 * it lives, or in a sink. The minimum level and the sink are shared by the whole process, so tests
 * that change them put them back.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{

TEST(LogCapture, CollectsLinesWithTheirLevels)
{
    LogCapture log;
    // Collected as well, so a capture listens down to Debug while it is alive.
    Log::Debug("details");
    Log::Info("Asset Bundles Loading");
    Log::Warning("careful");
    Log::Error("Can't find the state named Garage");
    ASSERT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Debug);
    EXPECT_EQ(log.Lines()[3].message, "Can't find the state named Garage");
    EXPECT_TRUE(log.Contains("Bundles"));
    // Level and text must match on the same line; the same text asked for as a Warning is not
    // found.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "state named"));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "state named"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    log.Clear();
    EXPECT_TRUE(log.Lines().empty());
}

TEST(LogCapture, RestoresTheMinimumLevelAndThePreviousCapture)
{
    Log::SetMinimumLevel(LogLevel::Warning);
    {
        LogCapture outer;
        {
            // Takes over from the outer capture until the end of this block. Without echoing, its
            // lines do not reach the outer one.
            LogCapture inner;
            Log::Error("inner line");
            EXPECT_TRUE(inner.Contains("inner line"));
        }
        Log::Error("outer line");
        EXPECT_TRUE(outer.Contains("outer line")) << "the outer capture listens again";
        EXPECT_FALSE(outer.Contains("inner line"));
    }
    EXPECT_EQ(Log::MinimumLevel(), LogLevel::Warning);
    Log::SetMinimumLevel(LogLevel::Info);
}

TEST(LogCapture, AnEchoingCapturePassesTheLinesOnToTheCaptureAroundIt)
{
    LogCapture outer;
    // Has to follow the construction of outer, which lowers the level to Debug. The echo then uses
    // Info as its limit: the Error passes, the Debug line stays with inner.
    Log::SetMinimumLevel(LogLevel::Info);
    {
        LogCapture inner(true);
        Log::Error("both hear it");
        Log::Debug("below the level the outer one listened at");
        EXPECT_TRUE(inner.Contains("below the level"));
    }
    EXPECT_TRUE(outer.Contains(LogLevel::Error, "both hear it"));
    EXPECT_FALSE(outer.Contains("below the level"));
    Log::SetMinimumLevel(LogLevel::Info);
}

TEST(Log, LinesBelowTheMinimumLevelAreDropped)
{
    std::vector<std::string> seen;
    Log::SetSink([&seen](LogLevel, std::string_view message) { seen.emplace_back(message); });
    Log::SetMinimumLevel(LogLevel::Warning);
    Log::Info("quiet");
    Log::Warning("loud");
    Log::SetMinimumLevel(LogLevel::Info);
    // The sink refers to the local list, so it is removed before that list goes out of scope.
    Log::SetSink({});
    EXPECT_EQ(seen, (std::vector<std::string>{"loud"}));
    EXPECT_STREQ(Log::LevelName(LogLevel::Error), "error");
}

} // namespace
