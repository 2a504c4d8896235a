#pragma once
// The named physics layers and the bit masks built from them. A mask holds bit (1 << layer) for every
// layer it accepts; queries and contacts test an object's layer against such a mask.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine
{

class LayerMask
{
public:
    static constexpr int k_LayerCount = 32;

    static constexpr int k_Default = 0;
    static constexpr int k_UI = 5;
    static constexpr int k_Obstacle = 8; // touching it is a hit
    static constexpr int k_Walkable = 9; // ground the car drives on: ramps, platform tops, the road
    static constexpr int k_Trigger = 10; // boxes that start triggered track content
    static constexpr int k_Collectable = 11;

    static constexpr uint32_t k_Nothing = 0;
    static constexpr uint32_t k_Everything = 0xFFFFFFFFu;

    // The layer number of a name ("Default", "UI", "Obstacle", "Walkable", "Trigger", "Collectable"),
    // or -1 for a name no layer carries.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or an empty view for an unnamed or invalid layer.
    static std::string_view LayerToName(int layer);
    // The mask of the named layers; an unknown name is logged and adds nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);

    // The bit of one layer, or 0 for a number outside 0..31.
    static constexpr uint32_t Bit(int layer)
    {
        return layer >= 0 && layer < k_LayerCount ? (1u << static_cast<uint32_t>(layer)) : 0u;
    }
    static constexpr bool Contains(uint32_t mask, int layer) { return (mask & Bit(layer)) != 0; }
};

} // namespace engine
