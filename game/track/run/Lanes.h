#pragma once
// The road's lanes, for the track, its content and the car: three lanes of square-ish tiles side by side, and
// the named places of a row in content (the three lanes, the places half-way between them, the two borders).
#include <array>
#include <string_view>

struct Lanes
{
    static constexpr int k_Count = 3;
    static constexpr float k_TileWidth = 2.5f;
    static constexpr float k_TileDepth = 4.0f;
    static constexpr std::array<std::string_view, 7> k_RowPlaces = {
        "left", "center", "right", "centerLeft", "centerRight", "borderLeft", "borderRight"};
};
