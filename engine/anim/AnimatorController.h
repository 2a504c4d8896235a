#pragma once
// The description of an animation state machine: parameters, states (with their length, looping, speed,
// procedural poses and behaviours), the transitions between them and the state it starts in. It is plain
// data, built in code or read from JSON, and shared by every Animator that plays it.
//
// JSON form (every member but the names optional):
//   {"name": "car", "defaultState": "Idle",
//    "parameters": [{"name": "Moving", "type": "bool", "default": false}, {"name": "Hit", "type":
//    "trigger"}], "states": [{"name": "Idle", "length": 1, "loop": true, "speed": 1, "speedParameter":
//    "JumpSpeed",
//                "poses": [{"part": "Body", "channel": "position", "wave": "bounce", "amplitude": [0, 0.1,
//                0],
//                           "cycles": 2, "phase": 0, "weightParameter": "TurningDir", "weightOffset": -1}],
//                "behaviours": [{"type": "RandomAnimation", "parameter": "Variant", "count": 3}],
//                "transitions": [{"to": "Running", "conditions": [{"parameter": "Moving", "mode": "if"}],
//                                 "hasExitTime": false, "exitTime": 1, "duration": 0.1}]}],
//    "anyStateTransitions": [{"to": "Hit", "conditions": [{"parameter": "Hit", "mode": "if"}]}]}
// Types: "float", "int", "bool", "trigger". Modes: "if", "ifNot" (bool, trigger), "greater", "less"
// (float, int), "equals", "notEqual" (int). Channels: "position", "rotation", "scale". Waves: "constant",
// "ramp", "sine", "bounce", "bump", "keys" (with "keys": [{"time": 0, "value": [0, 0, 0]}, ...]).
#include "engine/anim/PoseTrack.h"
#include "engine/anim/StateMachineBehaviour.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

enum class AnimatorParameterType
{
    Float,
    Int,
    Bool,
    Trigger, // a bool that the transition it fires resets
};

struct AnimatorParameter
{
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode
{
    If,
    IfNot,
    Greater,
    Less,
    Equals,
    NotEqual,
};

struct AnimatorCondition
{
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition
{
    std::string to;
    std::vector<AnimatorCondition> conditions; // all must hold
    // With an exit time the transition waits until the state's normalized time reaches exitTime (in a
    // looping state: each time its fraction passes it); its conditions must hold then too.
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;            // seconds over which the poses fade from the old state to the new
    bool canTransitionToSelf = false; // for transitions from any state: may restart the state it is in
};

struct AnimatorState
{
    std::string name;
    float length = 1.0f; // seconds of one pass at speed 1
    bool loop = false;
    float speed = 1.0f;
    std::string speedParameter; // when set, a float parameter multiplies the speed
    std::vector<PoseTrack> poses;
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
    std::vector<AnimatorTransition> transitions; // checked in order after the transitions from any state
};

class AnimatorController
{
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    std::string defaultState; // empty: the first state

    // The references answered hold until the next addition of the same kind.
    AnimatorParameter& AddParameter(std::string parameterName, AnimatorParameterType type);
    AnimatorState& AddState(std::string stateName, float length = 1.0f, bool loop = false);
    const AnimatorState* FindState(std::string_view stateName) const;
    const AnimatorParameter* FindParameter(std::string_view parameterName) const;

    // Every problem of the description (unknown states and parameters, conditions that do not fit their
    // parameter, duplicate names, lengths that are not positive), each naming what and where.
    std::vector<std::string> Validate() const;

    // Reads a controller; every bad field is logged with its place ("states[1].poses[0].wave: ...") and
    // the answer is null, so a broken description never replaces a working one.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& json);
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::ordered_json& json);
    // The same, handing the problems ("<place>: <what>") to the caller instead of the log.
    static std::shared_ptr<AnimatorController> Read(const nlohmann::json& json,
                                                    std::vector<std::string>& errors);
};

} // namespace engine
