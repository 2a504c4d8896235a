#pragma once
// The scenes of the free rewards, each built from its screen layout: "Shop" and "DailyReward".
class ShopScenes
{
public:
    static void RegisterAll();
};
