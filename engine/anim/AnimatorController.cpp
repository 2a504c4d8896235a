/*
 * Builds up a controller's parameters and states, finds them by name and checks that the whole
 * description holds together. Validate gives a Checker the controller and an empty list; the
 * Checker looks at the names first, then at the states with their poses and transitions, then at
 * the transitions from any state. A problem adds a line to the list and the check goes on, so one
 * call can report several faults, and an empty list means that none was found. The lookups the
 * Checker uses are the controller's own FindState and FindParameter.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <set>

namespace engine
{
namespace
{
bool IsNumeric(AnimatorParameterType type)
{
    return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
}

// Equality is left to whole numbers: a condition on a Float parameter has to use Greater or Less,
// while an Int accepts those two as well as Equals and NotEqual.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type)
{
    switch (mode)
    {
    case AnimatorConditionMode::If:
    case AnimatorConditionMode::IfNot:
        return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
        return IsNumeric(type);
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual:
        return type == AnimatorParameterType::Int;
    }
    // The switch names each mode and has no default, so a mode added to the enum without a case
    // here ends up at this line and Validate refuses the conditions that use it.
    return false;
}

// Holds references to the controller and to the caller's list, so it must not outlive either;
// Validate keeps it on the stack for one run. It reads the controller and writes nothing but the
// list.
class Checker
{
public:
    Checker(const AnimatorController& controller, std::vector<std::string>& errors)
        : m_Controller(controller), m_Errors(errors)
    {
    }

    void Fail(const std::string& where, const std::string& what) { m_Errors.push_back(where + ": " + what); }

    void CheckNames()
    {
        if (m_Controller.states.empty())
        {
            Fail("states", "a controller needs at least one state");
        }
        std::set<std::string, std::less<>> states;
        for (const AnimatorState& state : m_Controller.states)
        {
            // The empty name is tested first and so never enters the set: two nameless states are
            // both reported as nameless, not as duplicates. With three states named "Idle" the
            // first is accepted and the other two are reported.
            if (state.name.empty() || !states.insert(state.name).second)
            {
                Fail("state '" + state.name + "'", state.name.empty() ? "has no name" : "is named twice");
            }
        }
        std::set<std::string, std::less<>> parameters;
        for (const AnimatorParameter& parameter : m_Controller.parameters)
        {
            if (parameter.name.empty() || !parameters.insert(parameter.name).second)
            {
                Fail("parameter '" + parameter.name + "'",
                     parameter.name.empty() ? "has no name" : "is named twice");
            }
        }
        if (!m_Controller.defaultState.empty() &&
            m_Controller.FindState(m_Controller.defaultState) == nullptr)
        {
            Fail("defaultState", "no state named '" + m_Controller.defaultState + "'");
        }
    }

    void CheckState(const AnimatorState& state)
    {
        const std::string where = "state '" + state.name + "'";
        // Written as a negated comparison because NaN compares false with everything: `length <=
        // 0` would let it through. Infinity does pass the comparison, hence the second test. The
        // speed below needs only to be finite, so zero and negative speeds are accepted.
        if (!(state.length > 0.0f) || !std::isfinite(state.length))
        {
            Fail(where, "length must be a positive number of seconds");
        }
        if (!std::isfinite(state.speed))
        {
            Fail(where, "speed must be a number");
        }
        CheckNumericParameter(where + " speedParameter", state.speedParameter, false);
        for (size_t i = 0; i < state.poses.size(); ++i)
        {
            CheckPose(where + " pose " + std::to_string(i), state.poses[i]);
        }
        for (const auto& behaviour : state.behaviours)
        {
            if (behaviour == nullptr)
            {
                Fail(where, "has an empty behaviour");
            }
        }
        for (size_t i = 0; i < state.transitions.size(); ++i)
        {
            CheckTransition(where + " transition " + std::to_string(i), state.transitions[i]);
        }
    }

    void CheckTransition(const std::string& where, const AnimatorTransition& transition)
    {
        if (m_Controller.FindState(transition.to) == nullptr)
        {
            Fail(where, "no state named '" + transition.to + "'");
        }
        // The negated form refuses NaN along with negative numbers. Zero is valid for both.
        if (!(transition.exitTime >= 0.0f) || !(transition.duration >= 0.0f))
        {
            Fail(where, "exitTime and duration must not be negative");
        }
        for (const AnimatorCondition& condition : transition.conditions)
        {
            const AnimatorParameter* parameter = m_Controller.FindParameter(condition.parameter);
            if (parameter == nullptr)
            {
                Fail(where, "no parameter named '" + condition.parameter + "'");
            }
            else if (!ModeFits(condition.mode, parameter->type))
            {
                Fail(where,
                     "the condition on '" + condition.parameter + "' does not fit the parameter's type");
            }
        }
    }

private:
    void CheckPose(const std::string& where, const PoseTrack& pose)
    {
        CheckNumericParameter(where + " weightParameter", pose.weightParameter, true);
        // Starts at the second key, so a track with no key or one key passes. Equal times are
        // allowed; times 0, 0.5, 0.3, 0.1 fail at the third key and the break keeps that to one
        // report per pose.
        for (size_t i = 1; i < pose.keys.size(); ++i)
        {
            if (pose.keys[i].time < pose.keys[i - 1].time)
            {
                Fail(where, "keys must be in time order");
                break;
            }
        }
    }

    // An empty name means that no parameter is used and is fine. Float and Int always fit, a Bool
    // only where the caller allows it (pose weights do, state speeds do not), and a Trigger never
    // does.
    void CheckNumericParameter(const std::string& where, const std::string& name, bool boolAllowed)
    {
        if (name.empty())
        {
            return;
        }
        const AnimatorParameter* parameter = m_Controller.FindParameter(name);
        if (parameter == nullptr)
        {
            Fail(where, "no parameter named '" + name + "'");
        }
        else if (!IsNumeric(parameter->type) &&
                 !(boolAllowed && parameter->type == AnimatorParameterType::Bool))
        {
            Fail(where, "parameter '" + name + "' is not a number");
        }
    }

    const AnimatorController& m_Controller;
    std::vector<std::string>& m_Errors;
};
} // namespace

AnimatorParameter& AnimatorController::AddParameter(std::string parameterName, AnimatorParameterType type)
{
    // The new entry lives inside the vector, which may move its elements when it grows; finish
    // with the reference before adding another parameter.
    AnimatorParameter& parameter = parameters.emplace_back();
    parameter.name = std::move(parameterName);
    parameter.type = type;
    return parameter;
}

AnimatorState& AnimatorController::AddState(std::string stateName, float length, bool loop)
{
    AnimatorState& state = states.emplace_back();
    state.name = std::move(stateName);
    state.length = length;
    state.loop = loop;
    return state;
}

// Searches in order and answers the first match, so a second state of the same name could never be
// found this way; CheckNames reports such duplicates. The pointer goes into `states` and does not
// survive a change to that vector.
const AnimatorState* AnimatorController::FindState(std::string_view stateName) const
{
    for (const AnimatorState& state : states)
    {
        if (state.name == stateName)
        {
            return &state;
        }
    }
    return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view parameterName) const
{
    for (const AnimatorParameter& parameter : parameters)
    {
        if (parameter.name == parameterName)
        {
            return &parameter;
        }
    }
    return nullptr;
}

std::vector<std::string> AnimatorController::Validate() const
{
    std::vector<std::string> errors;
    Checker checker(*this, errors);
    checker.CheckNames();
    for (const AnimatorState& state : states)
    {
        checker.CheckState(state);
    }
    for (size_t i = 0; i < anyStateTransitions.size(); ++i)
    {
        checker.CheckTransition("transition " + std::to_string(i) + " from any state",
                                anyStateTransitions[i]);
    }
    return errors;
}

} // namespace engine
