#pragma once
// Teaches the asset loader the collectables: the placeholder ({"collectable": "Jump", ...}), the six
// collectable kinds, the car's magnet and multiplier zones and the "ConsumableDatabase" data asset
// (content/README.md shows the fields).
class CollectableAssetFactories
{
public:
    // Safe to call more than once.
    static void Register();
};
