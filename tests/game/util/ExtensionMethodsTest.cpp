/*
 * Checks how an enum value becomes text through the member list in EnumMembers: GetName gives the
 * member's name, and GetStringValue gives its display text or falls back to that name.
 */
#include "game/util/ExtensionMethods.h"
#include "game/flow/Scenes.h"

#include <gtest/gtest.h>

namespace
{

enum class Fruit
{
    Apple,
    Pear,
    // Leaves a gap after Pear, so a lookup by position in the list instead of by value would miss
    // Plum.
    Plum = 7,
};

} // namespace

// A specialization has to stand in the namespace of its template, so the unnamed namespace is
// closed before it and opened again after.
template <> struct EnumMembers<Fruit>
{
    static constexpr EnumMember<Fruit> list[] = {
        {Fruit::Apple, "Apple", StringValue{"Red apple"}},
        {Fruit::Pear, "Pear"},
        {Fruit::Plum, "Plum"},
    };
};

namespace
{

TEST(ExtensionMethods, StringValueOrTheMemberNameWithoutOne)
{
    struct Case
    {
        Fruit value;
        const char* stringValue;
        const char* name;
    };
    // The value 3 has no member, and both functions then return its number as text.
    for (const Case& test : {Case{Fruit::Apple, "Red apple", "Apple"}, Case{Fruit::Pear, "Pear", "Pear"},
                             Case{Fruit::Plum, "Plum", "Plum"}, Case{static_cast<Fruit>(3), "3", "3"}})
    {
        EXPECT_EQ(ExtensionMethods::GetStringValue(test.value), test.stringValue);
        EXPECT_EQ(ExtensionMethods::GetName(test.value), test.name);
    }
}

TEST(ExtensionMethods, SceneNamesAndDisplayStrings)
{
    struct Case
    {
        Scenes scene;
        const char* name;
        const char* display;
    };
    // Three scenes have a display text with a space in it; the other six, CustomizablePopup among
    // them, show their plain name.
    const Case cases[] = {
        {Scenes::SplashScreen, "SplashScreen", "SplashScreen"},
        {Scenes::Main, "Main", "Main"},
        {Scenes::Shop, "Shop", "Shop"},
        {Scenes::Garage, "Garage", "Garage"},
        {Scenes::DressingRoom, "DressingRoom", "Dressing Room"},
        {Scenes::CustomizablePopup, "CustomizablePopup", "CustomizablePopup"},
        {Scenes::DailyReward, "DailyReward", "Daily Reward"},
        {Scenes::Leaderboard, "Leaderboard", "Leaderboard"},
        {Scenes::InputBlocker, "InputBlocker", "Input Blocker"},
    };
    for (const Case& test : cases)
    {
        EXPECT_EQ(ExtensionMethods::GetName(test.scene), test.name);
        EXPECT_EQ(ExtensionMethods::GetStringValue(test.scene), test.display);
    }
}

} // namespace
