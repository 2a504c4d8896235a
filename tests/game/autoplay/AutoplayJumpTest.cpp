#include "game/autoplay/AutoplayJump.h"
#include "game/scenes/MainScene.h"

#include <gtest/gtest.h>

namespace
{

AutoplayJump::Tuning SceneTuning(float speedRatio)
{
    AutoplayJump::Tuning tuning;
    tuning.jumpHeight = MainScene::k_JumpHeight;
    tuning.jumpTime = MainScene::k_JumpTime;
    tuning.gravity = MainScene::k_Gravity;
    tuning.speedRatioJump = speedRatio;
    tuning.forwardSpeed = MainScene::k_CarMinSpeed * speedRatio;
    return tuning;
}

// As the car does, a jump whose first step stays within the probe's reach (short steps, a slow rise) keeps
// its take-off speed until it has left it: it goes as high and as far as with long steps, within a step's
// travel.
TEST(AutoplayJump, AJumpThatCannotLeaveTheProbeInOneStepStillTakesOff)
{
    AutoplayJump shortSteps;
    AutoplayJump::Tuning tuning = SceneTuning(1.0f);
    tuning.frameTime =
        1.0f / 144.0f; // 2.2 x 3 / 144 rises 0.046 in the first step: the probe still finds the road
    shortSteps.Compute(tuning);
    AutoplayJump longSteps;
    tuning.frameTime = 1.0f / 20.0f;
    longSteps.Compute(tuning);
    const float step = tuning.forwardSpeed * tuning.frameTime;
    ASSERT_TRUE(shortSteps.Above(MainScene::k_JumpHeight).reached);
    EXPECT_NEAR(shortSteps.landing(), longSteps.landing(), step);
    EXPECT_NEAR(shortSteps.Above(1.0f).enter, longSteps.Above(1.0f).enter, step);
    EXPECT_NEAR(shortSteps.Above(1.0f).exit, longSteps.Above(1.0f).exit, step);
}

class AutoplayJumpSpeedTest : public ::testing::TestWithParam<float>
{
};

// The guided lesson jumps two rows (eight units) before its hurdle; the car must still be up when it passes
// and be down again before the slide one row after that, at every speed the car reaches.
TEST_P(AutoplayJumpSpeedTest, TheSceneJumpClearsTheLessonsHurdleAndLandsBeforeItsSlide)
{
    AutoplayJump jump;
    jump.Compute(SceneTuning(GetParam()));
    const AutoplayJump::Window hurdle = jump.Above(1.05f); // a 0.9 gate with clearance, over the box's bottom
    ASSERT_TRUE(hurdle.reached);
    EXPECT_LE(hurdle.enter, 7.0f);
    EXPECT_GE(hurdle.exit, 9.7f);
    EXPECT_LT(jump.landing(), 15.0f);
}

INSTANTIATE_TEST_SUITE_P(SpeedRatios, AutoplayJumpSpeedTest, ::testing::Values(1.0f, 1.2f, 1.5f, 1.8f, 2.3f));

TEST(AutoplayJump, HigherMeansAShorterWindow)
{
    AutoplayJump jump;
    jump.Compute(SceneTuning(1.0f));
    const AutoplayJump::Window low = jump.Above(0.5f);
    const AutoplayJump::Window high = jump.Above(2.0f);
    ASSERT_TRUE(low.reached && high.reached);
    EXPECT_LT(low.enter, high.enter);
    EXPECT_GT(low.exit, high.exit);
    EXPECT_FALSE(jump.Above(10.0f).reached);
}

} // namespace
