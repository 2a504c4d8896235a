/*
 * Checks the easing curves in three ways: general rules for each listed curve, exact values worked
 * out by hand, and the overshoot that some curves have by design. Sampling in steps of a
 * thousandth stands in for looking at the whole curve.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Ease;
using engine::Easing;

namespace
{
// Written out by hand, so a new curve is covered by the general test only once it is added here.
constexpr Ease k_AllEases[] = {
    Ease::Linear,     Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,
    Ease::InOutCubic, Ease::InSine,    Ease::OutSine,    Ease::InOutSine, Ease::InBack,    Ease::OutBack,
    Ease::InOutBack,  Ease::InElastic, Ease::OutElastic, Ease::InBounce,  Ease::OutBounce, Ease::InOutBounce,
};
} // namespace

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndHasNoJumps)
{
    for (const Ease ease : k_AllEases)
    {
        SCOPED_TRACE(static_cast<int>(ease));
        // Exact comparison, since a tween must land precisely on its end value. Times outside 0 to
        // 1 are clamped to the ends.
        EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f);
        EXPECT_EQ(Easing::Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(ease, 1.5f), 1.0f);
        float previous = 0.0f;
        for (int i = 1; i <= 1000; ++i)
        {
            const float value = Easing::Evaluate(ease, static_cast<float>(i) / 1000.0f);
            ASSERT_TRUE(std::isfinite(value));
            // A limit of 0.05 per thousandth allows steep curves but catches a gap where two
            // pieces of a formula don't meet. The last sample is at t = 1, so the end is covered
            // too.
            ASSERT_LT(std::abs(value - previous), 0.05f) << "at step " << i;
            previous = value;
        }
    }
}

TEST(Easing, KnownValues)
{
    struct Case
    {
        Ease ease;
        float t;
        float expected;
    };
    // For example, OutQuad at 0.5 is 1 - 0.5² = 0.75, and InOutQuad at 0.25 is 2 * 0.25² = 0.125.
    // OutBounce first touches 1 at t = 1 / 2.75, and InBounce is the same curve turned round, so
    // it touches 0 at the mirrored time.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::InBounce, 1.0f - 1.0f / 2.75f, 0.0f},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << static_cast<int>(c.ease) << " at " << c.t;
    }
    EXPECT_EQ(Easing::k_Default, Ease::OutQuad);
}

TEST(Easing, BackAndElasticOvershootTheirEnds)
{
    auto extreme = [](Ease ease, bool highest)
    {
        // Starts well beyond the values the curves reach, so the first sample replaces it.
        float found = highest ? -10.0f : 10.0f;
        for (int i = 1; i < 1000; ++i)
        {
            const float value = Easing::Evaluate(ease, static_cast<float>(i) / 1000.0f);
            found = highest ? std::max(found, value) : std::min(found, value);
        }
        return found;
    };
    EXPECT_GT(extreme(Ease::OutBack, true), 1.05f);
    EXPECT_LT(extreme(Ease::InBack, false), -0.05f);
    EXPECT_GT(extreme(Ease::OutElastic, true), 1.2f);
    EXPECT_LT(extreme(Ease::InElastic, false), -0.2f);
    // A bounce stays below its end value; the small margin is for rounding.
    EXPECT_LE(extreme(Ease::OutBounce, true), 1.0f + 1e-6f);
}
