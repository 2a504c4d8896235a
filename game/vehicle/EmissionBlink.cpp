/*
 * Computes the blink with two functions that hold no state: Factor turns game time into a weight,
 * and Blend mixes two colours by such a weight in 8-bit steps.
 */
#include "game/vehicle/EmissionBlink.h"

#include <cmath>

namespace
{
float PingPong(float t, float length)
{
    const float wrapped = std::fmod(t, 2.0f * length);
    return wrapped <= length ? wrapped : 2.0f * length - wrapped;
}

int ToByte(float channel)
{
    return static_cast<int>(std::lround(glm::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
} // namespace

float EmissionBlink::Factor(double time)
{
    // The wrap to one period happens in double, before narrowing to float, so a long-running clock
    // keeps its fraction: 100.1 s gives 500.5, wraps to 0.5 and yields 0.5.
    const float wave = PingPong(static_cast<float>(std::fmod(time * k_Frequency, 2.0)), 1.0f);
    return glm::smoothstep(0.0f, 1.0f, wave);
}

glm::vec4 EmissionBlink::Blend(const glm::vec4& from, const glm::vec4& to, float t)
{
    const float clamped = glm::clamp(t, 0.0f, 1.0f);
    glm::vec4 blended;
    for (int i = 0; i < 4; ++i)
    {
        const int a = ToByte(from[i]);
        const int b = ToByte(to[i]);
        // Truncated like a byte cast, so the blend never overshoots the target.
        const int channel = static_cast<int>(static_cast<float>(a) + static_cast<float>(b - a) * clamped);
        blended[i] = static_cast<float>(channel) / 255.0f;
    }
    return blended;
}
