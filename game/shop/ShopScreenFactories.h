#pragma once
// The controllers of the shop's and the daily rewards' screen layouts, read from the bundle "screens", and
// of the hub's timed reward and shop marker.
class ShopScreenFactories
{
public:
    static void Register();
};
