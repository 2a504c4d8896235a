/*
 * Checks how frame lengths turn into scaled, unscaled and real time, and into fixed steps. Tests
 * set the scale, run frames of a chosen length with Step() and read the static state of Time,
 * which Engine::Reset() puts back to its start. FixedCounter is the probe for fixed steps.
 */
#include "engine/core/Time.h"
#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

#include <vector>

using namespace engine;

namespace
{

// Counts FixedUpdate calls per frame and remembers the step each one saw.
class FixedCounter : public Component
{
public:
    std::vector<int> stepsPerFrame;
    std::vector<float> fixedDeltas;

protected:
    void FixedUpdate() override
    {
        ++m_ThisFrame;
        fixedDeltas.push_back(Time::deltaTime());
    }
    // Relies on a frame's FixedUpdate calls coming before its Update. The exchange stores the
    // count and restarts it at 0, so a frame without steps records 0.
    void Update() override { stepsPerFrame.push_back(std::exchange(m_ThisFrame, 0)); }

private:
    int m_ThisFrame = 0;
};

class TimeTest : public testing_support::EngineTest
{
};

TEST_F(TimeTest, ScaledAndUnscaledTimeAdvanceTogether)
{
    Time::SetTimeScale(0.5f);
    // Four frames of 0.1 s make 0.4 s of real time and, at half scale, 0.2 s of game time.
    Step(4, 0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(Time::time(), 0.2, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), 0.4, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.4, 1e-6);
    EXPECT_EQ(Time::frameCount(), 4);
}

TEST_F(TimeTest, TimeScaleZeroFreezesGameTimeButNotRealTime)
{
    Time::SetTimeScale(0.0f);
    Step(10, 0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_DOUBLE_EQ(Time::time(), 0.0);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-6);
    Time::SetTimeScale(-2.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "a negative scale is treated as a stop";
}

TEST_F(TimeTest, LongFramesAreCappedButRealTimeIsNot)
{
    Step(1, 2.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::k_MaximumDeltaTime);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::k_MaximumDeltaTime);
    EXPECT_NEAR(Time::time(), 1.0 / 3.0, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0, 1e-6);
}

TEST_F(TimeTest, FixedStepsFollowTheFrameLength)
{
    struct Case
    {
        float frame;
        float timeScale;
        std::vector<int> expectedSteps;
    };
    // Time that doesn't fill a step carries over. With 0.05 s frames, two steps of 0.02 s leave
    // 0.01 s, so the next frame has 0.06 s and makes three. A 1 s frame is first capped to a third
    // of a second: 16 steps use 0.32 s, and the remainder lifts the next frames to 17.
    const std::vector<Case> cases = {
        {0.02f, 1.0f, {1, 1, 1, 1}}, {0.05f, 1.0f, {2, 3, 2, 3}}, {1.0f / 60.0f, 1.0f, {0, 1, 1, 1, 1, 1, 0}},
        {0.01f, 1.0f, {0, 1, 0, 1}}, {0.02f, 0.5f, {0, 1, 0, 1}}, {0.1f, 0.0f, {0, 0, 0}},
        {1.0f, 1.0f, {16, 17, 17}},
    };
    for (const Case& test : cases)
    {
        // Clears the carried time and the previous counter. The scale must be set afterwards,
        // because Reset() returns it to 1.
        Engine::Reset();
        Time::SetTimeScale(test.timeScale);
        auto* counter = GameObject::Create("counter")->AddComponent<FixedCounter>();
        Step(static_cast<int>(test.expectedSteps.size()), test.frame);
        EXPECT_EQ(counter->stepsPerFrame, test.expectedSteps)
            << "frames of " << test.frame << " s at scale " << test.timeScale;
        for (float delta : counter->fixedDeltas)
        {
            EXPECT_FLOAT_EQ(delta, 0.02f) << "deltaTime inside a fixed step";
        }
    }
}

TEST_F(TimeTest, SixtyFramesOfASixtiethMakeFiftyFixedSteps)
{
    auto* counter = GameObject::Create("counter")->AddComponent<FixedCounter>();
    Step(60, 1.0f / 60.0f);
    int total = 0;
    for (int steps : counter->stepsPerFrame)
    {
        total += steps;
    }
    // One second in steps of 0.02 s; rounding in 1/60 must not lose the last step.
    EXPECT_EQ(total, 50);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f) << "outside a fixed step";
}

TEST_F(TimeTest, ResetStartsTimeAgain)
{
    Time::SetTimeScale(3.0f);
    Step(5);
    Engine::Reset();
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_DOUBLE_EQ(Time::time(), 0.0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

} // namespace
