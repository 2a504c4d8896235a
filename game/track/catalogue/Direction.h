#pragma once
// The four directions of the world bending and of the moves the tutorial asks for.
#include <cstdint>

enum class Direction : int32_t
{
    None = 0,
    Left = 1,
    Right = 2,
    Up = 3,
    Down = 4,
};
