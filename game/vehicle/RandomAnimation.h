#pragma once
// On a state with variants: on entering it, sets an integer parameter to a variant drawn at random.
#include "engine/anim/StateMachineBehaviour.h"

#include <string>

class RandomAnimation : public engine::StateMachineBehaviour
{
public:
    std::string parameter; // name of an integer parameter
    int count = 0;         // variants 0 .. count - 1

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info) override;
    // Fields "parameter" (text) and "count" (a whole number of at least 1).
    bool Load(const nlohmann::json& fields, std::string& error) override;
};
