#pragma once
// A run modifier: changes the rules of a run through the run state's three hooks. The plain modifier
// changes nothing and lets every final crash open the continue offer.
class GameState;

class Modifier
{
public:
    virtual ~Modifier() = default;
    virtual void OnRunStart(GameState&) {}
    virtual void OnRunTick(GameState&) {}
    // True: the run state opens the continue offer; false: the modifier has ended the run itself.
    virtual bool OnRunEnd(GameState&) { return true; }
};
