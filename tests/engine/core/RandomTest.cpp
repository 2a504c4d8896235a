/*
 * Checks the random generator: sequences that repeat from a seed or a saved state, and the bounds
 * of integer and float ranges. The generator has one global state that each draw advances, so
 * tests that depend on particular values set a seed or state first.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace engine;

namespace
{

// Seeds anew on each call, so results do not depend on earlier draws or on the order in which a
// comparison evaluates its two sides.
std::vector<int> Draw(uint32_t seed, int count)
{
    Random::InitState(seed);
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
    {
        values.push_back(Random::Range(0, 1000));
    }
    return values;
}

// The next raw draw of this state has all 24 low bits as given (0 or all ones): s0 = 0 makes the
// xorshift's output s3 ^ (s3 >> 19), and these s3 values invert that.
Random::State StateWhoseNextValueIs(bool one)
{
    // For 0x00FFFFE0 the shift by 19 gives 0x1F, and the XOR of the two is 0x00FFFFFF. The 1 and 2
    // keep the state from being all zero, where a xorshift would stay for good.
    return Random::State{0u, 1u, 2u, one ? 0x00FFFFE0u : 0u};
}

TEST(Random, SameSeedReproducesTheSequence)
{
    EXPECT_EQ(Draw(42, 50), Draw(42, 50));
    EXPECT_NE(Draw(42, 50), Draw(43, 50));
    // A stuck generator would repeat its first number, so fifty draws are compared with fifty
    // copies of the first.
    EXPECT_NE(Draw(0, 50), std::vector<int>(50, Draw(0, 1)[0])) << "seed 0 still gives a working generator";
}

TEST(Random, SavedStateResumesTheSequence)
{
    Random::InitState(7);
    // Moves the state on, so that what is saved differs from the freshly seeded state.
    Random::Range(0, 10);
    const Random::State saved = Random::state();
    const float next = Random::value();
    Random::SetState(saved);
    EXPECT_EQ(Random::value(), next);
}

TEST(Random, IntegerRangeExcludesItsMaximum)
{
    struct Case
    {
        int min;
        int max;
    };
    // The smallest int is written as a subtraction because 2147483648 does not fit an int. That
    // last case has a width of 4294967295, which overflows int.
    for (const Case& test : {Case{0, 3}, Case{-2, 2}, Case{10, 11}, Case{-2147483647 - 1, 2147483647}})
    {
        Random::InitState(1);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i)
        {
            const int value = Random::Range(test.min, test.max);
            ASSERT_GE(value, test.min);
            ASSERT_LT(value, test.max);
            seen.insert(value);
        }
        // Widened before subtracting for that reason. Narrow ranges must show each value, as -2 to
        // 2 gives -2, -1, 0 and 1; 2000 draws cannot cover the full range.
        if (static_cast<long long>(test.max) - test.min <= 4)
        {
            EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(test.max) - test.min)
                << "every value of [" << test.min << ", " << test.max << ") comes up";
        }
    }
}

TEST(Random, EmptyIntegerRangeAnswersItsMinimum)
{
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(Random, FloatRangeIncludesBothEnds)
{
    // Random draws would hardly ever hit an exact end, so the state is set to force it. Each draw
    // changes the state, hence the second SetState.
    Random::SetState(StateWhoseNextValueIs(true));
    EXPECT_FLOAT_EQ(Random::Range(1.0f, 2.0f), 2.0f);
    Random::SetState(StateWhoseNextValueIs(false));
    EXPECT_FLOAT_EQ(Random::Range(1.0f, 2.0f), 1.0f);

    Random::InitState(3);
    for (int i = 0; i < 2000; ++i)
    {
        const float value = Random::value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        const float ranged = Random::Range(-1.5f, 0.5f);
        ASSERT_GE(ranged, -1.5f);
        ASSERT_LE(ranged, 0.5f);
    }
}

} // namespace
