// The secret swipe sequence shared by the test room's detector and the hidden rewards: steps in order, a
// wrong swipe or a long pause starts over, and a wrong swipe is not taken as a first step.
#include "game/vehicle/SwipeSequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using FerroSDK::Swipe;
using FerroSDK::SwipeSequence;

struct SequenceCase
{
    const char* name;
    std::vector<Swipe> swipes;
    std::vector<float> times;
    int completions;
};

class SwipeSequenceTest : public testing::TestWithParam<SequenceCase>
{
};

TEST_P(SwipeSequenceTest, CompletesOnlyWhenEveryStepComesInOrderAndInTime)
{
    const SequenceCase& item = GetParam();
    SwipeSequence sequence;
    sequence.secretCode = {Swipe::Up, Swipe::Up, Swipe::Left};
    int completions = 0;
    for (size_t i = 0; i < item.swipes.size(); ++i)
    {
        completions += sequence.Advance(item.swipes[i], item.times[i]) ? 1 : 0;
    }
    EXPECT_EQ(completions, item.completions);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SwipeSequenceTest,
    testing::Values(SequenceCase{"InOrder", {Swipe::Up, Swipe::Up, Swipe::Left}, {1, 2, 3}, 1},
                    SequenceCase{"TwiceInARow",
                                 {Swipe::Up, Swipe::Up, Swipe::Left, Swipe::Up, Swipe::Up, Swipe::Left},
                                 {1, 2, 3, 4, 5, 6},
                                 2},
                    // The third Up is wrong: it resets and is not the first step of a new try.
                    SequenceCase{"AWrongSwipeIsNoFirstStep",
                                 {Swipe::Up, Swipe::Up, Swipe::Up, Swipe::Up, Swipe::Left},
                                 {1, 2, 3, 4, 5},
                                 0},
                    SequenceCase{"JustInTime", {Swipe::Up, Swipe::Up, Swipe::Left}, {1, 4, 7}, 1},
                    SequenceCase{"APauseOverThreeSecondsStartsOver",
                                 {Swipe::Up, Swipe::Up, Swipe::Left, Swipe::Up, Swipe::Up, Swipe::Left},
                                 {1, 2, 5.5f, 6, 7, 8},
                                 1}),
    [](const testing::TestParamInfo<SequenceCase>& param) { return std::string(param.param.name); });

TEST(SwipeSequenceEmptyTest, AnEmptyCodeNeverCompletes)
{
    SwipeSequence sequence;
    EXPECT_FALSE(sequence.Advance(Swipe::Up, 1.0f));
    EXPECT_EQ(sequence.stepsDone, 0);
}

} // namespace
