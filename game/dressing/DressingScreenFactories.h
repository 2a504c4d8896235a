#pragma once
// The controllers of the dressing room's screen layout, read from the bundle "screens".
class DressingScreenFactories
{
public:
    static void Register();
};
