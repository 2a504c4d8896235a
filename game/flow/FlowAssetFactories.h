#pragma once
// The components of the game-flow screens, read from their layouts: the splash, the loading cover, the hub,
// the run's display, the results, the missions panel and the countdown bar.
class FlowAssetFactories
{
public:
    static void Register();
};
