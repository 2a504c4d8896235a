#pragma once
// The first screen a player can use: the hub is the game's top state, its run button takes a tap and the
// loading cover no longer catches the pointer. --until-interactive quits on the frame that shows it.
class FirstInteractiveScreen
{
public:
    static bool IsShown();
};
