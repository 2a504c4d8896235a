#pragma once
// A run modifier: changes the rules of a run through the run state's hooks. The plain modifier changes
// nothing and lets every final crash open the continue offer.
class GameState;

class Modifier
{
public:
    virtual ~Modifier() = default;
    // Before the track begins: at every new run and at every continue.
    virtual void OnRunStart(GameState&) {}
    // The last step of every frame of a run that is not over.
    virtual void OnRunTick(GameState&) {}
    // A second after the final crash. True: the run state opens the continue offer; false: the modifier has
    // ended the run itself.
    virtual bool OnRunEnd(GameState&) { return true; }
    // The run state is left for the results, whatever ended the run; the run's numbers are still there.
    virtual void OnRunLeave(GameState&) {}
};
