/*
 * Checks that adding the settings component is enough to change the sleep timeout, the target
 * frame rate and vertical sync, without a frame being stepped.
 */
#include "game/util/GraphicSettingsController.h"

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/platform/FramePacing.h"
#include "support/EngineTest.h"

namespace
{

class GraphicSettingsControllerTest : public testing_support::EngineTest
{
};

TEST_F(GraphicSettingsControllerTest, ItsCreationKeepsTheScreenAwakeAtSixtyFramesWithoutVerticalSync)
{
    // Asserting the defaults first proves that the values below come from the component.
    ASSERT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting);
    ASSERT_EQ(engine::FramePacing::targetFrameRate(), engine::FramePacing::k_NoTarget);
    ASSERT_EQ(engine::FramePacing::vSyncCount(), 1);

    engine::GameObject::Create("GraphicSettings")->AddComponent<GraphicSettingsController>();
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
    EXPECT_EQ(engine::FramePacing::targetFrameRate(), 60);
    EXPECT_EQ(engine::FramePacing::vSyncCount(), 0);
    // After 4 ms of work about 12.67 ms of the 16.67 ms frame are left to wait.
    EXPECT_NEAR(engine::FramePacing::SecondsToWait(0.004), 1.0 / 60.0 - 0.004, 1e-9)
        << "the frame loop now holds sixty frames a second by itself";
}

} // namespace
