/*
 * Checks how launch options become the autoplay session's settings and frame limit, first headless
 * and then in a window, by changing one options object and building a new GameApp from it for each
 * question.
 */
#include "app/GameApp.h"

#include "game/autoplay/AutoplaySession.h"

#include <gtest/gtest.h>

namespace
{

TEST(AutoplaySessionSettings, TheCommandLineChoosesRunsTimeLimitAndSeed)
{
    LaunchOptions options;
    options.autoplay = true;
    options.headless = true;
    EXPECT_EQ(GameApp(options).AutoplaySettings().runs, 1) << "headless plays one run unless told";
    EXPECT_EQ(GameApp(options).AutoplaySettings().runSeconds, AutoplaySession::k_DefaultRunSeconds);
    options.runs = 20;
    options.seconds = 30.0;
    options.seed = 7u;
    const AutoplaySession::Settings settings = GameApp(options).AutoplaySettings();
    EXPECT_EQ(settings.runs, 20);
    EXPECT_EQ(settings.runSeconds, 30.0);
    EXPECT_EQ(settings.seed, 7u);
    // The session quits by itself; the frame limit only stops one that never gets going.
    EXPECT_GE(GameApp(options).FrameLimit().value_or(0), static_cast<int>(20 * 30.0 * 60.0));
    // Seconds and seed stay set from here, so the window's 0 runs and missing frame limit follow
    // from these two changes alone.
    options.headless = false;
    options.runs.reset();
    EXPECT_EQ(GameApp(options).AutoplaySettings().runs, 0) << "in a window the bot plays on";
    EXPECT_FALSE(GameApp(options).FrameLimit().has_value());
}

} // namespace
