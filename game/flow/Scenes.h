#pragma once
// The game's scenes. A scene is loaded by its member's name (ExtensionMethods::GetName); the display
// string (ExtensionMethods::GetStringValue) is what screens compare against the loaded scenes.
// "Settings" and "KonamiRoom" are loaded by their literal names and have no member.
#include "game/util/StringValue.h"

enum class Scenes
{
    SplashScreen,
    Main,
    Shop,
    Garage,
    DressingRoom,
    CustomizablePopup,
    DailyReward,
    Leaderboard,
    InputBlocker,
};

template <> struct EnumMembers<Scenes>
{
    static constexpr EnumMember<Scenes> list[] = {
        {Scenes::SplashScreen, "SplashScreen", StringValue{"SplashScreen"}},
        {Scenes::Main, "Main", StringValue{"Main"}},
        {Scenes::Shop, "Shop", StringValue{"Shop"}},
        {Scenes::Garage, "Garage", StringValue{"Garage"}},
        {Scenes::DressingRoom, "DressingRoom", StringValue{"Dressing Room"}},
        {Scenes::CustomizablePopup, "CustomizablePopup", StringValue{"CustomizablePopup"}},
        {Scenes::DailyReward, "DailyReward", StringValue{"Daily Reward"}},
        {Scenes::Leaderboard, "Leaderboard", StringValue{"Leaderboard"}},
        {Scenes::InputBlocker, "InputBlocker", StringValue{"Input Blocker"}},
    };
};
