#pragma once
// Sample arithmetic for backends that can't scale or re-pitch a sound as it plays: 16-bit interleaved
// samples made louder (saturating instead of wrapping) or played faster or slower (linear resampling).
#include <cstdint>
#include <span>
#include <vector>

namespace engine
{

std::vector<int16_t> AmplifySamples(std::span<const int16_t> samples, float gain);
// `rate` above 1 plays faster and higher: the result is that many times shorter.
std::vector<int16_t> ResampleSamples(std::span<const int16_t> samples, int channels, float rate);
// [-1, 1] floats as 16-bit samples.
std::vector<int16_t> ToInt16Samples(std::span<const float> samples);

} // namespace engine
