#include "game/ui/ActionStack.h"

void ActionStack::AddAction(Action action)
{
    actions.push_back(std::move(action));
}

void ActionStack::RunLastAction()
{
    if (actions.empty())
    {
        return;
    }
    // A copy: the action may push or pop entries while it runs.
    const Action last = actions.back();
    if (last)
    {
        last();
    }
}

void ActionStack::RemoveLastAction()
{
    if (!actions.empty())
    {
        actions.pop_back();
    }
}

void ActionStack::RunAndRemoveLastAction()
{
    RunLastAction();
    RemoveLastAction();
}
