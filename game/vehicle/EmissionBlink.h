#pragma once
// The invincibility blink: a smoothed triangle wave over game time, and the blend of an emission colour
// toward the blink colour done per 8-bit channel, as the colours are stored.
#include <glm/glm.hpp>

class EmissionBlink
{
public:
    static constexpr float k_Frequency = 5.0f; // wave units per second: one period every 0.4 s

    // Between 0 and 1: smoothstep(0, 1, pingpong(time x 5, 1)).
    static float Factor(double time);
    // `from` moved toward `to` by `t`, both quantised to 8 bits per channel first.
    static glm::vec4 Blend(const glm::vec4& from, const glm::vec4& to, float t);
};
