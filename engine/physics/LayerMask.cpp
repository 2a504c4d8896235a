/*
 * Translates between layer names and numbers by scanning one small table, and builds bit masks
 * from names through the same lookup.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Log.h"

#include <array>
#include <string>

namespace engine
{
namespace
{
struct NamedLayer
{
    std::string_view name;
    int layer;
};

// Both lookups read this table, so a layer missing here has no name and cannot be found by one.
// Names match exactly, case included.
constexpr std::array<NamedLayer, 6> k_NamedLayers{{
    {"Default", LayerMask::k_Default},
    {"UI", LayerMask::k_UI},
    {"Obstacle", LayerMask::k_Obstacle},
    {"Walkable", LayerMask::k_Walkable},
    {"Trigger", LayerMask::k_Trigger},
    {"Collectable", LayerMask::k_Collectable},
}};
} // namespace

int LayerMask::NameToLayer(std::string_view name)
{
    for (const NamedLayer& named : k_NamedLayers)
    {
        if (named.name == name)
        {
            return named.layer;
        }
    }
    return -1;
}

std::string_view LayerMask::LayerToName(int layer)
{
    for (const NamedLayer& named : k_NamedLayers)
    {
        if (named.layer == layer)
        {
            return named.name;
        }
    }
    return {};
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names)
{
    // Obstacle (8) and Walkable (9) give 256 | 512 = 768. A repeated name changes nothing, and an
    // empty list gives k_Nothing.
    uint32_t mask = 0;
    for (std::string_view name : names)
    {
        const int layer = NameToLayer(name);
        if (layer < 0)
        {
            Log::Error("LayerMask: no layer is named '" + std::string(name) + "'");
            continue;
        }
        mask |= Bit(layer);
    }
    return mask;
}

} // namespace engine
