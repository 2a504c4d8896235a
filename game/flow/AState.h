#pragma once
// Base of every game state of the main scene (the menu hub, the run, the results screen). The
// GameManager owns the states, sets their manager when it registers them and calls them in stack order.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

class GameManager;

class AState : public engine::Component
{
public:
    // Set when the state is registered.
    engine::Ref<GameManager> manager;

    // The state becomes the top of the stack; from is the previous top, or null for the first state.
    virtual void Enter(AState* from) = 0;
    // The state stops being the top; to is the state that takes its place.
    virtual void Exit(AState* to) = 0;
    // One frame while the state is on top.
    virtual void Tick() = 0;
    // The registration name; a constant per state class.
    virtual std::string GetName() = 0;
};
