#pragma once
// Lets screen layouts carry the house ad card's controller: {"component": "HouseAdCard", ...} with the paths
// of its widgets and its texts.
class HouseAdAssetFactories
{
public:
    static void Register();
};
