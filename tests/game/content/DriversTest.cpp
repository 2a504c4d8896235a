// The shipped drivers: each one's accessories are numbered by their place, only the first is worn in the
// template, and every driver carries the five special skins the menu's hidden gestures name, so a gesture
// earns its skin whichever driver is in use.
#include "ShippedContent.h"

#include "engine/render/MeshRenderer.h"
#include "game/vehicle/Character.h"

#include <string>
#include <vector>

namespace
{
const std::vector<std::string> k_SpecialSkins = {"Hologram", "Gold", "SantaHat", "Ice", "Red"};

class Drivers : public ShippedContent
{
};

TEST_F(Drivers, BothDriversAreInTheCatalogue)
{
    ASSERT_TRUE(CharacterDatabase::loaded());
    EXPECT_NE(CharacterDatabase::GetCharacter("Lumo"), nullptr);
    EXPECT_NE(CharacterDatabase::GetCharacter("Tiko"), nullptr);
}

TEST_F(Drivers, AccessoriesAreNumberedByTheirPlaceAndOnlyTheFirstIsWorn)
{
    for (const auto& [name, character] : *CharacterDatabase::dictionary())
    {
        ASSERT_GE(character->accessories.size(), 2u) << name;
        for (size_t i = 0; i < character->accessories.size(); ++i)
        {
            const CharacterAccessories* accessory = character->accessories[i].Get();
            ASSERT_NE(accessory, nullptr) << name << " accessory " << i;
            EXPECT_EQ(accessory->UDID, static_cast<int>(i)) << name << " " << accessory->accessoryName;
            EXPECT_EQ(accessory->gameObject().activeSelf(), i == 0)
                << name << " " << accessory->accessoryName;
        }
    }
}

TEST_F(Drivers, EveryDriverCarriesTheFiveSpecialSkins)
{
    for (const auto& [name, character] : *CharacterDatabase::dictionary())
    {
        for (const std::string& skin : k_SpecialSkins)
        {
            const CharacterAccessories* found = nullptr;
            for (const auto& accessory : character->accessories)
            {
                if (accessory.Get() != nullptr && accessory->accessoryName == skin)
                {
                    EXPECT_EQ(found, nullptr) << name << " has two accessories named " << skin;
                    found = accessory.Get();
                }
            }
            ASSERT_NE(found, nullptr) << name << " has no " << skin;
            EXPECT_TRUE(found->isSpecialSkin) << name << " " << skin;
            EXPECT_EQ(found->cost, 0) << name << " " << skin << " is earned, not bought";
            EXPECT_EQ(found->premiumCost, 0) << name << " " << skin;
            EXPECT_FALSE(found->unlockableWithAd) << name << " " << skin;
            // The head is dressed with the skin's first material.
            EXPECT_NE(found->gameObject().GetComponentInChildren<engine::MeshRenderer>(true), nullptr)
                << name << " " << skin;
        }
    }
}

} // namespace
