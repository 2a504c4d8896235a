/*
 * Checks how long the main loop should sleep after a frame, given a target rate and a vertical
 * sync count. Both settings are static, so each case sets both before asking.
 */
#include "engine/platform/FramePacing.h"

#include "support/EngineTest.h"

using engine::FramePacing;

namespace
{

class FramePacingTest : public testing_support::EngineTest
{
};

TEST_F(FramePacingTest, TheLoopWaitsOnlyForATargetWithoutVerticalSync)
{
    struct Case
    {
        int target;
        int vSync;
        double frameSeconds;
        double wait;
    };
    // The wait is the frame's time budget minus the time already spent: at 60 fps after 0.005 s,
    // 0.016667 - 0.005 = 0.011667 s.
    const Case cases[] = {
        {60, 0, 0.005, 1.0 / 60.0 - 0.005},
        {30, 0, 0.010, 1.0 / 30.0 - 0.010},
        {60, 0, 0.050, 0.0}, // a slow frame is not made slower
        {60, 1, 0.005, 0.0}, // the display's refresh paces it
        {FramePacing::k_NoTarget, 0, 0.005, 0.0},
    };
    for (const Case& test : cases)
    {
        FramePacing::SetTargetFrameRate(test.target);
        FramePacing::SetVSyncCount(test.vSync);
        EXPECT_NEAR(FramePacing::SecondsToWait(test.frameSeconds), test.wait, 1e-12)
            << test.target << " fps, vsync " << test.vSync;
    }
}

TEST_F(FramePacingTest, OutOfRangeValuesMeanNoTargetAndNoSyncAndTheEngineResetRestoresTheDefaults)
{
    FramePacing::SetTargetFrameRate(0);
    EXPECT_EQ(FramePacing::targetFrameRate(), FramePacing::k_NoTarget);
    FramePacing::SetVSyncCount(-3);
    EXPECT_EQ(FramePacing::vSyncCount(), 0);
    // Moves the target off its default; the sync count is already 0, so the reset has to change
    // both.
    FramePacing::SetTargetFrameRate(60);
    engine::Engine::Reset();
    EXPECT_EQ(FramePacing::targetFrameRate(), FramePacing::k_NoTarget);
    EXPECT_EQ(FramePacing::vSyncCount(), 1);
}

} // namespace
