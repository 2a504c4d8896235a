#pragma once
// A random generator of its own for one part of a run (the road's layout, a segment, a row): what the part
// draws then depends on nothing but where its stream started, not on when the part is built nor on what else
// draws meanwhile. The game's code draws through engine::Random; a Use points that at the stream.
#include "engine/core/Random.h"

class RandomStream
{
public:
    // A stream that starts where the engine's generator stands now.
    static RandomStream StartingHere();
    // A new stream seeded by one draw from the engine's generator.
    static RandomStream Split();

    // While alive, engine::Random draws from the stream (with none it is left alone); the stream keeps where
    // it got to, and the engine's generator comes back to where it was.
    class Use
    {
    public:
        explicit Use(RandomStream* stream);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        RandomStream* m_Stream;
        engine::Random::State m_Outside{};
    };

private:
    explicit RandomStream(const engine::Random::State& state) : m_State(state) {}

    engine::Random::State m_State;
};
