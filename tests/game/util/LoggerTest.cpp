/*
 * Checks that game log texts arrive as debug lines, with a category put in front as "category:
 * text", and that a plain sink at the default level does not receive them.
 */
#include "game/util/Logger.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using engine::LogCapture;
using engine::LogLevel;

namespace
{

TEST(Logger, TextsReachTheLogAtDebugLevelWithTheirCategory)
{
    LogCapture log;
    Logger::Log("Error: no baked head assigned");
    Logger::Log("Error", "VehicleDatabaseHandler: no vehicle found");
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Debug);
    EXPECT_EQ(log.Lines()[0].message, "Error: no baked head assigned");
    EXPECT_EQ(log.Lines()[1].message, "Error: VehicleDatabaseHandler: no vehicle found");
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "the game's notes are not engine errors";
}

TEST(Logger, QuietAtTheDefaultLevel)
{
    std::vector<std::string> seen;
    engine::Log::SetSink([&seen](LogLevel, std::string_view message) { seen.emplace_back(message); });
    Logger::Log("localizations", "missing key");
    // The sink holds a reference to the local list, so it is removed before the list goes away.
    engine::Log::SetSink({});
    EXPECT_TRUE(seen.empty());
}

} // namespace
