/*
 * Checks the fixed table of layer names and numbers and the bit masks built from it. A name that
 * is not in the table must not spoil the rest of a mask.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{

TEST(LayerMask, NamesAndNumbersOfTheLayers)
{
    struct NamedLayer
    {
        const char* name;
        int layer;
    };
    const NamedLayer layers[] = {
        {"Default", 0}, {"UI", 5}, {"Obstacle", 8}, {"Walkable", 9}, {"Trigger", 10}, {"Collectable", 11},
    };
    for (const NamedLayer& named : layers)
    {
        EXPECT_EQ(LayerMask::NameToLayer(named.name), named.layer) << named.name;
        EXPECT_EQ(LayerMask::LayerToName(named.layer), named.name);
    }
    EXPECT_EQ(LayerMask::NameToLayer("obstacle"), -1) << "names are exact";
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    // Layer 3 is a valid number that has no name, while 32 lies beyond the last layer, 31. Both
    // can be asked for.
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
}

TEST(LayerMask, MasksHoldOneBitPerLayer)
{
    EXPECT_EQ(LayerMask::GetMask({"Obstacle"}), 1u << 8);
    EXPECT_EQ(LayerMask::GetMask({"Walkable", "Obstacle"}), (1u << 8) | (1u << 9));
    EXPECT_EQ(LayerMask::GetMask({}), LayerMask::k_Nothing);
    EXPECT_EQ(LayerMask::Bit(31), 0x80000000u);
    // Numbers outside 0 to 31 give no bit at all. Shifting a 32-bit value by them would be
    // undefined in C++.
    EXPECT_EQ(LayerMask::Bit(-1), 0u);
    EXPECT_EQ(LayerMask::Bit(32), 0u);
    EXPECT_TRUE(LayerMask::Contains(LayerMask::GetMask({"Trigger"}), 10));
    EXPECT_FALSE(LayerMask::Contains(LayerMask::GetMask({"Trigger"}), 11));
    EXPECT_TRUE(LayerMask::Contains(LayerMask::k_Everything, 31));
}

TEST(LayerMask, UnknownNamesAreLoggedAndAddNothing)
{
    // Has to exist before GetMask runs to catch its message. The mask still holds the bit of the
    // name that is known.
    LogCapture log;
    EXPECT_EQ(LayerMask::GetMask({"Obstacle", "Lava"}), 1u << 8);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Lava'"));
}

} // namespace
