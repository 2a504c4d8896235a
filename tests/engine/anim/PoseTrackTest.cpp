/*
 * Checks how a pose track turns a time into an offset vector. For a wave, the wave's value at that
 * time is multiplied by the amplitude of each axis; for keys, the value is interpolated between
 * neighbours. The track holds plain fields that a test fills in before calling Evaluate, so no
 * animator or scene is needed.
 */
#include "engine/anim/PoseTrack.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{

struct WaveCase
{
    // The expected value is that of the bare wave, before the amplitude is applied.
    PoseWave wave;
    float cycles;
    float t;
    float expected;
};

TEST(PoseTrack, WavesAtKnownTimes)
{
    // Cycles fit several waves into the time from 0 to 1: a sine with 2 cycles peaks at 0.125. A
    // ramp is not wrapped, so 2 cycles end at 2.
    const WaveCase cases[] = {
        {PoseWave::Constant, 1.0f, 0.3f, 1.0f}, {PoseWave::Ramp, 1.0f, 0.25f, 0.25f},
        {PoseWave::Ramp, 2.0f, 1.0f, 2.0f},     {PoseWave::Sine, 1.0f, 0.25f, 1.0f},
        {PoseWave::Sine, 1.0f, 0.75f, -1.0f},   {PoseWave::Sine, 2.0f, 0.125f, 1.0f},
        {PoseWave::Bounce, 1.0f, 0.5f, 1.0f},   {PoseWave::Bounce, 1.0f, 0.0f, 0.0f},
        {PoseWave::Bounce, 2.0f, 0.75f, 1.0f},  {PoseWave::Bump, 1.0f, 0.5f, 1.0f},
        {PoseWave::Bump, 1.0f, 0.0f, 0.0f},     {PoseWave::Bump, 1.0f, 0.25f, 0.5f},
    };
    for (const WaveCase& waveCase : cases)
    {
        SCOPED_TRACE(testing::Message() << static_cast<int>(waveCase.wave) << " cycles " << waveCase.cycles
                                        << " at " << waveCase.t);
        PoseTrack track;
        track.wave = waveCase.wave;
        track.cycles = waveCase.cycles;
        // A different factor for each axis, one of them negative: a sine of −1 must give x −2 and
        // z 1.
        track.amplitude = glm::vec3(2.0f, 0.0f, -1.0f);
        const glm::vec3 value = track.Evaluate(waveCase.t);
        EXPECT_NEAR(value.x, 2.0f * waveCase.expected, 1e-5f);
        EXPECT_NEAR(value.z, -waveCase.expected, 1e-5f);
    }
}

TEST(PoseTrack, PhaseShiftsTheWave)
{
    PoseTrack track;
    track.wave = PoseWave::Sine;
    track.amplitude = glm::vec3(1.0f);
    // Time 0 now reads what the sine has at a quarter of its cycle, its peak of 1.
    track.phase = 0.25f;
    EXPECT_NEAR(track.Evaluate(0.0f).x, 1.0f, 1e-5f);
}

TEST(PoseTrack, KeysInterpolateAndHoldAtTheEnds)
{
    PoseTrack track;
    track.wave = PoseWave::Keys;
    track.keys = {
        {0.2f, glm::vec3(0.0f)}, {0.6f, glm::vec3(4.0f)}, {0.6f, glm::vec3(10.0f)}, {1.0f, glm::vec3(2.0f)}};
    EXPECT_FLOAT_EQ(track.Evaluate(0.0f).y, 0.0f);
    // Halfway from 0.2 to 0.6, so halfway from 0 to 4. At 0.8 it is halfway from 10 to 2, which is
    // 6.
    EXPECT_FLOAT_EQ(track.Evaluate(0.4f).y, 2.0f);
    EXPECT_FLOAT_EQ(track.Evaluate(0.8f).y, 6.0f) << "after a jump at 0.6 the second key of that time counts";
    EXPECT_FLOAT_EQ(track.Evaluate(1.5f).y, 2.0f);
    // A track without keys yields zero, so it adds no offset.
    track.keys.clear();
    EXPECT_FLOAT_EQ(track.Evaluate(0.5f).y, 0.0f);
}

} // namespace
