#pragma once
// Sums into the player record stop at the ends of int32 instead of wrapping: a balance at its top stays
// there, it never turns negative.
#include <cstdint>
#include <limits>

class Saturating
{
public:
    static constexpr int32_t Add(int32_t a, int64_t b) { return Clamp(int64_t{a} + Clamp(b)); }
    static constexpr int32_t Multiply(int32_t a, int32_t b) { return Clamp(int64_t{a} * int64_t{b}); }

private:
    static constexpr int32_t Clamp(int64_t value)
    {
        constexpr int64_t k_Min = std::numeric_limits<int32_t>::min();
        constexpr int64_t k_Max = std::numeric_limits<int32_t>::max();
        return static_cast<int32_t>(value < k_Min ? k_Min : value > k_Max ? k_Max : value);
    }
};
