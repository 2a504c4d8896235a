/*
 * Compares the answers of AutoplayStepIndex with those of a plain loop over the same spans. A case
 * gives a step length, an offset for the far ends and the spans; Boundaries turns the first two
 * into near and far positions, and the index is built from all of it once before it is asked. The
 * test then goes through the pairs of boundary numbers, including those whose end lies before
 * their start. Spans are written by hand for the edge cases or drawn from a fixed seed, so a
 * failing random case comes back on the next run.
 */
#include "game/autoplay/AutoplayStepIndex.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{

constexpr int k_Bounds = 20;
using Index = AutoplayStepIndex<k_Bounds>;

// Nothing orders the two ends: cases also use backwards and NaN spans, and the index has to agree
// with the loop on those too.
struct Span
{
    float from = 0.0f;
    float to = 0.0f;
};

struct IndexCase
{
    std::string name;
    float stepLength;
    float farOffset; // the far ends lie this far beyond the step boundaries
    std::vector<Span> spans;
};

// Boundaries as the planner measures them: the step's number times the step's length, in float.
Index::Positions Boundaries(float stepLength, float offset)
{
    Index::Positions positions{};
    for (size_t step = 0; step < positions.size(); ++step)
    {
        positions[step] = static_cast<float>(step) * stepLength + offset;
    }
    return positions;
}

class AutoplayStepIndexTest : public ::testing::TestWithParam<IndexCase>
{
};

// Every stretch between two boundaries gets the answer a pass over the spans gives.
TEST_P(AutoplayStepIndexTest, AnswersAsThePassOverTheSpans)
{
    const IndexCase& param = GetParam();
    const Index::Positions near = Boundaries(param.stepLength, 0.0f);
    const Index::Positions far = Boundaries(param.stepLength, param.farOffset);
    Index index;
    index.Index(std::span<const Span>(param.spans), near, far);
    for (int i = 0; i < k_Bounds; ++i)
    {
        for (int j = 0; j < k_Bounds; ++j)
        {
            bool overlaps = false;
            bool covers = false;
            for (const Span& span : param.spans)
            {
                // Strict on both sides, so touching is no overlap: {2, 5} does not overlap stretch
                // 5 to 6, because 5 > 5 is false. A NaN end makes its comparison false, so such a
                // span adds nothing here or below.
                overlaps = overlaps || (span.from < far[static_cast<size_t>(j)] &&
                                        span.to > near[static_cast<size_t>(i)]);
                // Ends may coincide here, and one span must reach over the whole stretch alone:
                // {2, 5} covers 2 to 5. The backwards span {8, 3} covers the backwards stretch 8
                // to 3.
                covers = covers || (span.from <= near[static_cast<size_t>(i)] &&
                                    span.to >= far[static_cast<size_t>(j)]);
            }
            EXPECT_EQ(index.Overlaps(i, j), overlaps) << "stretch " << i << " to " << j;
            EXPECT_EQ(index.Covers(i, j), covers) << "stretch " << i << " to " << j;
        }
    }
}

// Spans whose ends fall on the boundaries themselves, between them and beyond the last, in any order.
std::vector<Span> RandomSpans(unsigned seed, float stepLength, int count)
{
    std::mt19937 random(seed);
    // Reaches past both ends of the boundaries 0 to 19, so some spans start before the first or
    // end after the last.
    std::uniform_int_distribution<int> step(-2, k_Bounds + 2);
    std::uniform_int_distribution<int> nudge(-1, 1);
    std::vector<Span> spans;
    for (int i = 0; i < count; ++i)
    {
        const auto end = [&]
        {
            const float at = static_cast<float>(step(random)) * stepLength;
            // The product of the two nudges is 0 in five of nine draws, which leaves the end
            // exactly on a step. Otherwise it moves 0.37 of a step to either side.
            return at +
                   static_cast<float>(nudge(random)) * 0.37f * stepLength * static_cast<float>(nudge(random));
        };
        spans.push_back(Span{end(), end()});
    }
    return spans;
}

constexpr float k_OddStep = 30.0f / 96.0f; // not a binary fraction: boundaries are rounded
constexpr float k_NaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Spans, AutoplayStepIndexTest,
    ::testing::Values(
        IndexCase{"NoSpans", 1.0f, 0.0f, {}},
        IndexCase{"EndsOnBoundaries", 1.0f, 0.0f, {{2.0f, 5.0f}, {5.0f, 5.0f}, {11.0f, 30.0f}}},
        IndexCase{"EndsBetweenBoundaries", k_OddStep, 0.0f, {{0.4f, 1.1f}, {-3.0f, 0.2f}}},
        IndexCase{"BackwardsAndNaNSpans", 1.0f, 0.0f, {{8.0f, 3.0f}, {k_NaN, 4.0f}, {1.0f, k_NaN}}},
        IndexCase{"RandomSpans", k_OddStep, 0.0f, RandomSpans(7, k_OddStep, 16)},
        IndexCase{"RandomSpansFarEndsWithSpare", k_OddStep, 2.0f * k_OddStep, RandomSpans(11, k_OddStep, 16)},
        IndexCase{"ManyRandomSpans", 1.0f, 0.0f, RandomSpans(13, 1.0f, 40)}),
    [](const ::testing::TestParamInfo<IndexCase>& info) { return info.param.name; });

} // namespace
