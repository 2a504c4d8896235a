#pragma once
// The HUD widgets and button effects of the screen layouts: "BestScoreMessage", "MultiplierPanel",
// "CoinsAndGemsTopBarController", "ShineUI", "AnimatedButton" (a "Button" that pops before it acts),
// "ButtonBounce" and "PointerDownAnimated".
class WidgetAssetFactories
{
public:
    static void Register();
};
