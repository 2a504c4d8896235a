/*
 * Works by swapping the state of the one shared generator, so nested Uses must end in reverse
 * order, as scopes do, and a stream must outlive its Use.
 */
#include "game/track/run/RandomStream.h"

#include <limits>

RandomStream RandomStream::StartingHere()
{
    return RandomStream(engine::Random::state());
}

RandomStream RandomStream::Split()
{
    const auto seed = static_cast<uint32_t>(engine::Random::Range(0, std::numeric_limits<int>::max()));
    // Saved after the seed is drawn, so the next Split draws a fresh seed.
    const engine::Random::State drawing = engine::Random::state();
    engine::Random::InitState(seed);
    const RandomStream stream(engine::Random::state());
    engine::Random::SetState(drawing);
    return stream;
}

RandomStream::Use::Use(RandomStream* stream) : m_Stream(stream)
{
    if (m_Stream != nullptr)
    {
        m_Outside = engine::Random::state();
        engine::Random::SetState(m_Stream->m_State);
    }
}

RandomStream::Use::~Use()
{
    if (m_Stream != nullptr)
    {
        m_Stream->m_State = engine::Random::state();
        engine::Random::SetState(m_Outside);
    }
}
