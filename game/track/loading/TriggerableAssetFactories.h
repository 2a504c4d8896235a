#pragma once
// Teaches the asset loader the triggered track content: the placeholder ({"triggerable": "Booster", ...}),
// the five model kinds, the tutorial marker with its swipe hint and the lane-forcing obstacle
// (content/README.md shows the fields).
class TriggerableAssetFactories
{
public:
    // Safe to call more than once.
    static void Register();
};
