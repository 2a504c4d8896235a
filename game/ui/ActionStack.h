#pragma once
// The back key's stack of operations: a screen that answers the back key pushes its close operation when it
// opens and pops one entry when it closes; the back key runs the newest entry and leaves it for the screen's
// own close to pop. Running or popping an empty stack does nothing.
#include <functional>
#include <vector>

class ActionStack
{
public:
    using Action = std::function<void()>;

    std::vector<Action> actions;

    void AddAction(Action action);
    void RunLastAction();
    void RemoveLastAction();
    void RunAndRemoveLastAction();
};
