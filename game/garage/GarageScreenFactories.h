#pragma once
// The controllers of the garage's screen layouts, read from the bundle "screens".
class GarageScreenFactories
{
public:
    static void Register();
};
