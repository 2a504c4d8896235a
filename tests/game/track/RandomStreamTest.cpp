/*
 * Checks that a RandomStream keeps a sequence of its own while code goes on calling
 * engine::Random. A Use object redirects those calls to the stream for as long as it lives, then
 * the engine's generator resumes where it stood. The tests reseed and compare runs, so they need
 * no fixed expected numbers.
 */
#include "game/track/run/RandomStream.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// A range this wide makes two unrelated draws very unlikely to be equal, so a match means the same
// sequence.
constexpr int k_Wide = 1 << 30;

// Three draws from a stream split off at seed 42, with `outsideDraws` numbers drawn from the engine's
// generator before each of them.
std::vector<int> StreamDraws(int outsideDraws)
{
    engine::Random::InitState(42);
    RandomStream stream = RandomStream::Split();
    std::vector<int> drawn;
    for (int i = 0; i < 3; ++i)
    {
        for (int k = 0; k < outsideDraws; ++k)
        {
            engine::Random::Range(0, 100);
        }
        // Lives for one pass of the loop only, so the next pass's outside draws come from the
        // engine's generator again.
        const RandomStream::Use use(&stream);
        drawn.push_back(engine::Random::Range(0, k_Wide));
    }
    return drawn;
}

TEST(RandomStream, DrawsTheSameWhateverTheEnginesGeneratorDrawsBetween)
{
    const std::vector<int> alone = StreamDraws(0);
    EXPECT_EQ(StreamDraws(5), alone);
    EXPECT_NE(alone[0], alone[1]) << "the stream goes on from where it got to";
}

TEST(RandomStream, TheEnginesGeneratorGoesOnAsIfTheStreamHadNotDrawn)
{
    engine::Random::InitState(42);
    // Split is called in both halves, so whatever it does to the engine's generator is the same in
    // each, and only the four stream draws could make a difference.
    RandomStream::Split();
    const int next = engine::Random::Range(0, k_Wide);

    engine::Random::InitState(42);
    RandomStream stream = RandomStream::Split();
    {
        const RandomStream::Use use(&stream);
        for (int i = 0; i < 4; ++i)
        {
            engine::Random::Range(0, k_Wide);
        }
    }
    EXPECT_EQ(engine::Random::Range(0, k_Wide), next);
}

TEST(RandomStream, WithoutAStreamTheEnginesGeneratorDrawsOn)
{
    engine::Random::InitState(7);
    const int first = engine::Random::Range(0, k_Wide);
    const int second = engine::Random::Range(0, k_Wide);
    engine::Random::InitState(7);
    EXPECT_EQ(engine::Random::Range(0, k_Wide), first);
    {
        const RandomStream::Use use(nullptr);
        EXPECT_EQ(engine::Random::Range(0, k_Wide), second);
    }
}

TEST(RandomStream, AStreamStartedHereDrawsWhatTheEnginesGeneratorWould)
{
    engine::Random::InitState(9);
    const int expected = engine::Random::Range(0, k_Wide);
    engine::Random::InitState(9);
    RandomStream stream = RandomStream::StartingHere();
    // Moves the engine's generator past the expected number; the stream was taken before this and
    // must still give it.
    engine::Random::Range(0, k_Wide);
    const RandomStream::Use use(&stream);
    EXPECT_EQ(engine::Random::Range(0, k_Wide), expected);
}

} // namespace
