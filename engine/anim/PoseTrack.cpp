/*
 * Turns a track's settings and a normalized time into an offset, through a wave formula or by
 * blending keys; it keeps no state, so the same time gives the same offset.
 */
#include "engine/anim/PoseTrack.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
glm::vec3 EvaluateKeys(const std::vector<PoseKey>& keys, float t)
{
    if (keys.empty())
    {
        return glm::vec3(0.0f);
    }
    if (t <= keys.front().time)
    {
        return keys.front().value;
    }
    for (size_t i = 1; i < keys.size(); ++i)
    {
        const PoseKey& before = keys[i - 1];
        const PoseKey& after = keys[i];
        // Here t is already past the key before. With values 0 at 0.2 and 10 at 0.6, t = 0.3
        // blends by 0.25 to 2.5.
        if (t <= after.time)
        {
            const float span = after.time - before.time;
            const float blend = span > 0.0f ? (t - before.time) / span : 1.0f;
            return glm::mix(before.value, after.value, blend);
        }
    }
    return keys.back().value;
}
} // namespace

// The weight parameter is not applied here; the result is the unweighted offset.
glm::vec3 PoseTrack::Evaluate(float t) const
{
    const float x = cycles * t + phase;
    const float pi = glm::pi<float>();
    switch (wave)
    {
    case PoseWave::Constant:
        return amplitude;
    case PoseWave::Ramp:
        return amplitude * x;
    case PoseWave::Sine:
        return amplitude * std::sin(2.0f * pi * x);
    case PoseWave::Bounce:
        return amplitude * std::abs(std::sin(pi * x));
    case PoseWave::Bump:
        return amplitude * (0.5f - 0.5f * std::cos(2.0f * pi * x));
    case PoseWave::Keys:
        // Keys hold whole offsets, so amplitude, cycles and phase have no effect on them.
        return EvaluateKeys(keys, t);
    }
    return glm::vec3(0.0f);
}

} // namespace engine
