#pragma once
// Lets content give objects animation state machines: the data asset "AnimatorController" and the component
//   {"component": "Animator", "controller": "CarAnimator", "speed": 1}
// whose controller is an AnimatorController asset of the same bundle. The behaviours the controller names
// must be registered (StateMachineBehaviour::Register) before the bundle loads.
namespace engine
{

class AnimatorFactories
{
public:
    static void Register();
};

} // namespace engine
