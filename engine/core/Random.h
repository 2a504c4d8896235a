#pragma once
// The one global random generator (xorshift128), so a seed reproduces a whole run.
#include <cstdint>

namespace engine
{

class Random
{
public:
    static void InitState(uint32_t seed);
    // Integer in [min, max); answers min when the range is empty.
    static int Range(int min, int max);
    // Float in [min, max].
    static float Range(float min, float max);
    // Float in [0, 1].
    static float value();

    struct State
    {
        uint32_t s0, s1, s2, s3;
    };
    static State state() { return s_State; }
    static void SetState(const State& state) { s_State = state; }

private:
    static uint32_t Next();
    static inline State s_State{123456789u, 362436069u, 521288629u, 88675123u};
};

} // namespace engine
