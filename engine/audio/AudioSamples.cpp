/*
 * Works on whole buffers and returns new ones, leaving the input as it was. Computed samples pass
 * through Saturate, which rounds to the nearest integer and holds the result within 16 bits.
 */
#include "engine/audio/AudioSamples.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine
{
namespace
{
// A sample of 20000 at gain 2 becomes 40000 and is held at 32767; a plain cast would wrap it to a
// negative value.
int16_t Saturate(float value)
{
    return static_cast<int16_t>(std::clamp(std::lround(value),
                                           static_cast<long>(std::numeric_limits<int16_t>::min()),
                                           static_cast<long>(std::numeric_limits<int16_t>::max())));
}
} // namespace

std::vector<int16_t> AmplifySamples(std::span<const int16_t> samples, float gain)
{
    std::vector<int16_t> louder(samples.size());
    std::ranges::transform(samples, louder.begin(),
                           [gain](int16_t sample) { return Saturate(static_cast<float>(sample) * gain); });
    return louder;
}

std::vector<int16_t> ResampleSamples(std::span<const int16_t> samples, int channels, float rate)
{
    // Without a usable channel count or rate the samples come back unchanged, which also rules out
    // a division by zero below.
    if (channels <= 0 || rate <= 0.0f)
    {
        return {samples.begin(), samples.end()};
    }
    const size_t inFrames = samples.size() / static_cast<size_t>(channels);
    // 100 frames at rate 2 give 50. Empty input gives 0, so the loop, where `inFrames - 1` would
    // wrap, isn't entered.
    const auto outFrames = static_cast<size_t>(static_cast<double>(inFrames) / rate);
    std::vector<int16_t> out(outFrames * static_cast<size_t>(channels));
    for (size_t frame = 0; frame < outFrames; ++frame)
    {
        const double position = static_cast<double>(frame) * rate;
        const auto first = static_cast<size_t>(position);
        // The last frame has no successor and blends with itself: 4 frames at rate 0.5 give 8, and
        // output frame 7 sits at 3.5, between frame 3 and frame 3 again.
        const size_t second = std::min(first + 1, inFrames - 1);
        const auto t = static_cast<float>(position - static_cast<double>(first));
        for (size_t channel = 0; channel < static_cast<size_t>(channels); ++channel)
        {
            const float a = samples[first * static_cast<size_t>(channels) + channel];
            const float b = samples[second * static_cast<size_t>(channels) + channel];
            out[frame * static_cast<size_t>(channels) + channel] = Saturate(a + (b - a) * t);
        }
    }
    return out;
}

std::vector<int16_t> ToInt16Samples(std::span<const float> samples)
{
    std::vector<int16_t> out(samples.size());
    std::ranges::transform(samples, out.begin(), [](float sample) { return Saturate(sample * 32767.0f); });
    return out;
}

} // namespace engine
