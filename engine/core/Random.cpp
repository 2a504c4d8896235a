/*
 * Turns a seed into four state words and draws integers and floats from them; each draw moves the
 * shared state on by one step.
 */
#include "engine/core/Random.h"

namespace engine
{

void Random::InitState(uint32_t seed)
{
    // Spread the seed over the four words; the state must never be all zero.
    uint32_t x = seed;
    auto mix = [&x]()
    {
        x = 1812433253u * (x ^ (x >> 30)) + 1u;
        return x;
    };
    s_State = State{mix(), mix(), mix(), mix()};
    if ((s_State.s0 | s_State.s1 | s_State.s2 | s_State.s3) == 0u)
    {
        s_State.s0 = 1u;
    }
}

uint32_t Random::Next()
{
    uint32_t t = s_State.s0 ^ (s_State.s0 << 11);
    s_State.s0 = s_State.s1;
    s_State.s1 = s_State.s2;
    s_State.s2 = s_State.s3;
    s_State.s3 = s_State.s3 ^ (s_State.s3 >> 19) ^ t ^ (t >> 8);
    return s_State.s3;
}

int Random::Range(int min, int max)
{
    if (max <= min)
    {
        // An empty range draws nothing, so the sequence does not move on.
        return min;
    }
    // Widened to 64 bits, since max - min can overflow an int. For -2 and 3 the span is 5, giving
    // -2 to 2.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

float Random::Range(float min, float max)
{
    return min + (max - min) * value();
}

float Random::value()
{
    return static_cast<float>(Next() & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

} // namespace engine
