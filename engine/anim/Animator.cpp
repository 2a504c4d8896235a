/*
 * Plays a controller's states on an object and poses the parts below it. SetController validates
 * the controller and Compile turns its names into indices; each LateUpdate then calls Advance,
 * which moves the normalized time, runs the state's behaviours, tries the transitions and applies
 * the pose. Each change of state goes through SwitchTo, whether it comes from Play, a transition
 * or the first update. Behaviours can change the state in the middle of these steps, so the code
 * compares m_Current with a remembered index after calling them. Compiled data points into the
 * controller, which the shared pointer keeps alive.
 */
#include "engine/anim/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
const char* TypeName(AnimatorParameterType type)
{
    switch (type)
    {
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

// Triggers are read and written like bools.
bool Fits(AnimatorParameterType actual, AnimatorParameterType wanted)
{
    const auto isFlag = [](AnimatorParameterType type)
    { return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger; };
    return actual == wanted || (isFlag(actual) && isFlag(wanted));
}
} // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const
{
    // Only hashes are compared, so two names with the same hash would count as the same state.
    return nameHash == Animator::StringToHash(name);
}

// FNV-1a: stable across runs and platforms, so hashes may be kept in content or tests.
int Animator::StringToHash(std::string_view name)
{
    uint32_t hash = 2166136261u;
    for (const char c : name)
    {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would change the hash between platforms.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

// A copy shares the controller but plays on its own: it binds its own parts and starts in the default state.
Animator::Animator(const Animator& other)
    : Component(other), m_Controller(other.m_Controller), m_Speed(other.m_Speed),
      m_Parameters(other.m_Parameters), m_States(other.m_States),
      m_AnyStateTransitions(other.m_AnyStateTransitions), m_PartPaths(other.m_PartPaths),
      m_DefaultState(other.m_DefaultState)
{
}

// A controller with even one problem is refused and the previous one keeps playing. Null is
// accepted and leaves the animator without states, so Advance does nothing.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller)
{
    if (controller != nullptr)
    {
        const std::vector<std::string> problems = controller->Validate();
        for (const std::string& problem : problems)
        {
            Log::Error("Animator on '" + name() + "': controller '" + controller->name + "': " + problem);
        }
        if (!problems.empty())
        {
            return;
        }
    }
    m_Controller = std::move(controller);
    Compile();
}

// Turns names into indices once, so a frame compares numbers only.
void Animator::Compile()
{
    // Everything derived from the old controller goes first, and m_Current = -1 makes the next
    // Advance enter the default state. Parameters must be compiled before states and transitions,
    // which look up their indices, and the default state comes last because FindState searches
    // m_States.
    m_Parameters.clear();
    m_States.clear();
    m_AnyStateTransitions.clear();
    m_PartPaths.clear();
    m_Rig.Release();
    m_PartsBound = false;
    m_Current = -1;
    m_NormalizedTime = 0.0f;
    if (m_Controller == nullptr)
    {
        return;
    }
    for (const AnimatorParameter& parameter : m_Controller->parameters)
    {
        m_Parameters.push_back(Parameter{StringToHash(parameter.name), parameter.type, parameter.defaultFloat,
                                         parameter.defaultInt, parameter.defaultBool});
    }
    for (const AnimatorState& source : m_Controller->states)
    {
        State& state = m_States.emplace_back();
        state.hash = StringToHash(source.name);
        state.source = &source;
        // An index of -1 means that no parameter scales the speed, and Advance then uses a factor
        // of 1.
        state.speedParameter =
            source.speedParameter.empty() ? -1 : FindParameter(StringToHash(source.speedParameter));
        for (const AnimatorTransition& transition : source.transitions)
        {
            state.transitions.push_back(CompileTransition(transition));
        }
        for (const PoseTrack& pose : source.poses)
        {
            // Tracks that move the same part share one entry, so each part is bound once. With
            // tracks for "arm", "leg" and "arm", the part indices are 0, 1 and 0.
            auto path = std::find(m_PartPaths.begin(), m_PartPaths.end(), pose.part);
            if (path == m_PartPaths.end())
            {
                path = m_PartPaths.insert(m_PartPaths.end(), pose.part);
            }
            const int weight =
                pose.weightParameter.empty() ? -1 : FindParameter(StringToHash(pose.weightParameter));
            state.tracks.push_back(Track{static_cast<int>(path - m_PartPaths.begin()), weight, &pose});
        }
    }
    for (const AnimatorTransition& transition : m_Controller->anyStateTransitions)
    {
        m_AnyStateTransitions.push_back(CompileTransition(transition));
    }
    // Without a named default the first state is used. Index 0 is harmless when there are no
    // states, since Advance and InfoOf both check for that.
    m_DefaultState =
        m_Controller->defaultState.empty() ? 0 : FindState(StringToHash(m_Controller->defaultState));
}

Animator::Transition Animator::CompileTransition(const AnimatorTransition& transition) const
{
    Transition compiled;
    compiled.source = &transition;
    // Searches the controller's states and not m_States, which is still being filled when a
    // state's transitions are compiled. A transition can therefore lead to a state that comes
    // later in the list.
    for (size_t i = 0; i < m_Controller->states.size(); ++i)
    {
        if (m_Controller->states[i].name == transition.to)
        {
            compiled.target = static_cast<int>(i);
        }
    }
    for (const AnimatorCondition& condition : transition.conditions)
    {
        // A parameter that isn't found is stored as -1, and Holds treats such a condition as
        // false.
        compiled.conditions.push_back(
            Condition{FindParameter(StringToHash(condition.parameter)), condition.mode, condition.threshold});
    }
    return compiled;
}

void Animator::BindParts()
{
    // Set before the search, so a missing part is reported once per binding and not in every
    // frame. Parts are bound in the order of m_PartPaths because the tracks use positions in that
    // list as rig indices.
    m_PartsBound = true;
    for (const std::string& path : m_PartPaths)
    {
        const int part = m_Rig.Bind(transform(), path);
        if (!m_Rig.IsBound(part))
        {
            Log::Error("Animator on '" + name() + "': no part named '" + path + "' below it");
        }
    }
}

int Animator::FindParameter(int hash) const
{
    for (size_t i = 0; i < m_Parameters.size(); ++i)
    {
        if (m_Parameters[i].hash == hash)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int Animator::FindState(int hash) const
{
    for (size_t i = 0; i < m_States.size(); ++i)
    {
        if (m_States[i].hash == hash)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Logs the first problem for a hash and drops later ones, so a wrong name used in every frame
// doesn't flood the log. A missing parameter and one of the wrong type share this memory. A copied
// animator starts with an empty list.
void Animator::Report(int hash, const std::string& problem) const
{
    if (std::find(m_Reported.begin(), m_Reported.end(), hash) != m_Reported.end())
    {
        return;
    }
    m_Reported.push_back(hash);
    Log::Error("Animator on '" + name() + "': " + problem);
}

const Animator::Parameter* Animator::Find(int hash, AnimatorParameterType type, std::string_view name) const
{
    const int index = FindParameter(hash);
    if (index < 0)
    {
        // The overloads that take a hash pass an empty name, so the message can only show the
        // number.
        const std::string what =
            name.empty() ? "with hash " + std::to_string(hash) : "named '" + std::string(name) + "'";
        Report(hash, std::string("no ") + TypeName(type) + " parameter " + what);
        return nullptr;
    }
    const Parameter& parameter = m_Parameters[static_cast<size_t>(index)];
    if (!Fits(parameter.type, type))
    {
        // m_Parameters is filled in the controller's order, so the same index finds the readable
        // name.
        Report(hash, "parameter '" + m_Controller->parameters[static_cast<size_t>(index)].name + "' is a " +
                         TypeName(parameter.type) + ", not a " + TypeName(type));
        return nullptr;
    }
    return &parameter;
}

template <class Value>
Value Animator::Read(int hash, std::string_view name, AnimatorParameterType type,
                     Value Parameter::*field) const
{
    const Parameter* parameter = Find(hash, type, name);
    // A missing or mismatched parameter reads as false, 0 or 0.0, after Find has reported it.
    return parameter != nullptr ? parameter->*field : Value{};
}

template <class Value>
void Animator::Write(int hash, std::string_view name, AnimatorParameterType type, Value Parameter::*field,
                     Value value)
{
    if (const Parameter* parameter = Find(hash, type, name))
    {
        // Find returns a pointer to const, so its distance from the start of the vector gives the
        // index for the writable element.
        m_Parameters[static_cast<size_t>(parameter - m_Parameters.data())].*field = value;
    }
}

bool Animator::GetBool(std::string_view name) const
{
    return Read(StringToHash(name), name, AnimatorParameterType::Bool, &Parameter::boolValue);
}
bool Animator::GetBool(int hash) const
{
    return Read(hash, {}, AnimatorParameterType::Bool, &Parameter::boolValue);
}
float Animator::GetFloat(std::string_view name) const
{
    return Read(StringToHash(name), name, AnimatorParameterType::Float, &Parameter::floatValue);
}
float Animator::GetFloat(int hash) const
{
    return Read(hash, {}, AnimatorParameterType::Float, &Parameter::floatValue);
}
int Animator::GetInteger(std::string_view name) const
{
    return Read(StringToHash(name), name, AnimatorParameterType::Int, &Parameter::intValue);
}
int Animator::GetInteger(int hash) const
{
    return Read(hash, {}, AnimatorParameterType::Int, &Parameter::intValue);
}

void Animator::SetBool(std::string_view name, bool value)
{
    // Also sets triggers, since Fits treats them as bools. A trigger set to true stays so until a
    // transition that tests it is taken or false is written.
    Write(StringToHash(name), name, AnimatorParameterType::Bool, &Parameter::boolValue, value);
}
void Animator::SetBool(int hash, bool value)
{
    Write(hash, {}, AnimatorParameterType::Bool, &Parameter::boolValue, value);
}
void Animator::SetFloat(std::string_view name, float value)
{
    Write(StringToHash(name), name, AnimatorParameterType::Float, &Parameter::floatValue, value);
}
void Animator::SetFloat(int hash, float value)
{
    Write(hash, {}, AnimatorParameterType::Float, &Parameter::floatValue, value);
}
void Animator::SetInteger(std::string_view name, int value)
{
    Write(StringToHash(name), name, AnimatorParameterType::Int, &Parameter::intValue, value);
}
void Animator::SetInteger(int hash, int value)
{
    Write(hash, {}, AnimatorParameterType::Int, &Parameter::intValue, value);
}

// Gives any parameter as a float, so ints and flags can serve as speeds or weights too; a flag
// counts as 1 or 0. The index must be valid, so callers rule out -1 first.
float Animator::ValueOf(int index) const
{
    const Parameter& parameter = m_Parameters[static_cast<size_t>(index)];
    switch (parameter.type)
    {
    case AnimatorParameterType::Float:
        return parameter.floatValue;
    case AnimatorParameterType::Int:
        return static_cast<float>(parameter.intValue);
    case AnimatorParameterType::Bool:
    case AnimatorParameterType::Trigger:
        return parameter.boolValue ? 1.0f : 0.0f;
    }
    return 0.0f;
}

void Animator::Play(std::string_view stateName, float normalizedTime)
{
    // Checked here as well as in the overload below, so that the error can show the name instead
    // of its hash.
    if (FindState(StringToHash(stateName)) < 0)
    {
        Log::Error("Animator on '" + name() + "': no state named '" + std::string(stateName) + "'");
        return;
    }
    Play(StringToHash(stateName), normalizedTime);
}

void Animator::Play(int stateHash, float normalizedTime)
{
    const int state = FindState(stateHash);
    if (state < 0)
    {
        Log::Error("Animator on '" + name() + "': no state with hash " + std::to_string(stateHash));
        return;
    }
    // No fade time is given. Playing the state that is already current restarts it, and its exit
    // and enter behaviours run again.
    SwitchTo(state, normalizedTime, 0.0f);
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const
{
    // Before the first update no state has been entered, so the default state is reported, at time
    // 0.
    return InfoOf(m_Current >= 0 ? m_Current : m_DefaultState);
}

AnimatorStateInfo Animator::InfoOf(int state) const
{
    AnimatorStateInfo info;
    if (state < 0 || state >= static_cast<int>(m_States.size()))
    {
        return info;
    }
    const State& playing = m_States[static_cast<size_t>(state)];
    info.nameHash = playing.hash;
    info.normalizedTime = state == m_Current ? m_NormalizedTime : 0.0f;
    info.length = playing.source->length;
    info.loop = playing.source->loop;
    return info;
}

void Animator::LateUpdate()
{
    Advance(Time::deltaTime());
}

void Animator::OnDisable()
{
    // Forgets the state without calling OnStateExit, so the next update binds the parts again and
    // enters the default state. Parameter values are kept.
    Rebind();
    m_Current = -1;
    m_NormalizedTime = 0.0f;
}

// Drops the bound parts and lets the next Advance look them up again, for use after the objects
// below have changed. The state and its time go on.
void Animator::Rebind()
{
    m_Rig.Release();
    m_PartsBound = false;
}

void Animator::Advance(float deltaTime)
{
    if (m_States.empty())
    {
        return;
    }
    if (!m_PartsBound)
    {
        BindParts();
    }
    if (m_Current < 0)
    {
        SwitchTo(m_DefaultState, 0.0f, 0.0f);
    }
    // Remembered because a behaviour may change m_Current below, while this update still works
    // with the state it began with.
    const int playing = m_Current;
    const State& state = m_States[static_cast<size_t>(playing)];
    const float stateSpeed =
        state.source->speed * (state.speedParameter >= 0 ? ValueOf(state.speedParameter) : 1.0f);
    const float previousTime = m_NormalizedTime;
    // Time is counted in passes of the state, not in seconds. With a length of 2 s, a frame of 0.1
    // s and a total speed of 1.5, it grows by 0.1 * 1.5 / 2 = 0.075. It isn't wrapped here, so
    // 2.25 means a quarter into the third pass.
    m_NormalizedTime += deltaTime * m_Speed * stateSpeed / state.source->length;

    const AnimatorStateInfo info = InfoOf(playing);
    for (const auto& behaviour : state.source->behaviours)
    {
        behaviour->OnStateUpdate(*this, info);
    }
    // A behaviour that switched the state has decided this update.
    if (m_Current == playing && !TryTransitions(m_AnyStateTransitions, previousTime, true))
    {
        // The state's own transitions get their turn only when none from any state was taken.
        TryTransitions(state.transitions, previousTime, false);
    }
    // Uses m_Current afresh, so a state entered in this update is posed at once. The rig's time
    // follows the animator's speed but not the state's own.
    ApplyPose(deltaTime * m_Speed);
}

bool Animator::Holds(const Condition& condition) const
{
    if (condition.parameter < 0)
    {
        return false;
    }
    const Parameter& parameter = m_Parameters[static_cast<size_t>(condition.parameter)];
    const float value = ValueOf(condition.parameter);
    switch (condition.mode)
    {
    case AnimatorConditionMode::If:
        return parameter.boolValue;
    case AnimatorConditionMode::IfNot:
        return !parameter.boolValue;
    case AnimatorConditionMode::Greater:
        return value > condition.threshold;
    case AnimatorConditionMode::Less:
        return value < condition.threshold;
    case AnimatorConditionMode::Equals:
        // The threshold is a float, so it is rounded to the nearest whole number first: 2.6
        // compares as 3. Only the int value is read here.
        return parameter.intValue == static_cast<int>(std::lround(condition.threshold));
    case AnimatorConditionMode::NotEqual:
        return parameter.intValue != static_cast<int>(std::lround(condition.threshold));
    }
    return false;
}

// A looping state reaches a fractional exit time once per pass; any other once its time gets there.
bool Animator::ExitTimeReached(const Transition& transition, float previousTime) const
{
    const float exitTime = transition.source->exitTime;
    const bool loop = m_States[static_cast<size_t>(m_Current)].source->loop;
    // An exit time of 1 or more counts whole passes even in a looping state: 2.5 is reached
    // halfway through the third pass and stays reached.
    if (!loop || exitTime >= 1.0f)
    {
        return m_NormalizedTime >= exitTime;
    }
    // Finds the next exit point at or after the previous time. With an exit time of 0.25 and a
    // previous time of 1.7, 1.25 has already passed, so the threshold becomes 2.25.
    float threshold = std::floor(previousTime) + exitTime;
    if (threshold < previousTime)
    {
        threshold += 1.0f;
    }
    return m_NormalizedTime >= threshold;
}

// Takes the first transition in list order that is ready, so the order is the priority. Returns
// whether one was taken.
bool Animator::TryTransitions(const std::vector<Transition>& transitions, float previousTime,
                              bool fromAnyState)
{
    for (const Transition& transition : transitions)
    {
        // Without this check, an any-state transition whose conditions stay true would restart its
        // own target in every update.
        if (fromAnyState && transition.target == m_Current && !transition.source->canTransitionToSelf)
        {
            continue;
        }
        if (transition.source->hasExitTime && !ExitTimeReached(transition, previousTime))
        {
            continue;
        }
        // An empty list counts as holding, so a transition without conditions depends on its exit
        // time alone, or fires at once when it has none.
        const bool allHold = std::all_of(transition.conditions.begin(), transition.conditions.end(),
                                         [this](const Condition& condition) { return Holds(condition); });
        if (!allHold)
        {
            continue;
        }
        // Triggers are used up only when the transition is really taken, so one that waits for
        // another condition or the exit time isn't lost. This comes before SwitchTo, so a
        // behaviour that sets the trigger again while the state changes keeps it set. Holds has
        // already ruled out an index of -1.
        for (const Condition& condition : transition.conditions)
        {
            Parameter& parameter = m_Parameters[static_cast<size_t>(condition.parameter)];
            if (parameter.type == AnimatorParameterType::Trigger)
            {
                parameter.boolValue = false;
            }
        }
        SwitchTo(transition.target, 0.0f, transition.source->duration);
        return true;
    }
    return false;
}

// Behaviours may switch the state themselves; whatever they choose stands.
void Animator::SwitchTo(int state, float normalizedTime, float fadeSeconds)
{
    const int previous = m_Current;
    // Started before any behaviour runs, so a switch made from inside one starts its own fade
    // after this one.
    m_Rig.StartFade(fadeSeconds);
    if (previous >= 0)
    {
        const AnimatorStateInfo leaving = InfoOf(previous);
        for (const auto& behaviour : m_States[static_cast<size_t>(previous)].source->behaviours)
        {
            behaviour->OnStateExit(*this, leaving);
        }
        if (m_Current != previous)
        {
            return;
        }
    }
    // State and time are set before OnStateEnter, so behaviours that ask the animator see the new
    // state.
    m_Current = state;
    m_NormalizedTime = normalizedTime;
    const AnimatorStateInfo entering = InfoOf(state);
    for (const auto& behaviour : m_States[static_cast<size_t>(state)].source->behaviours)
    {
        behaviour->OnStateEnter(*this, entering);
        // Once a behaviour has moved on to another state, the remaining ones of this state must
        // not be told that it was entered.
        if (m_Current != state)
        {
            return;
        }
    }
}

void Animator::ApplyPose(float deltaTime)
{
    if (m_PartPaths.empty())
    {
        return;
    }
    m_Rig.BeginPose();
    const State& state = m_States[static_cast<size_t>(m_Current)];
    // A looping state uses the fraction of its time, so 2.25 gives 0.25, and with a negative speed
    // -0.25 gives 0.75. Any other state holds its first or last pose outside 0 to 1.
    const float t = state.source->loop ? m_NormalizedTime - std::floor(m_NormalizedTime)
                                       : std::clamp(m_NormalizedTime, 0.0f, 1.0f);
    for (const Track& track : state.tracks)
    {
        glm::vec3 offset = track.source->Evaluate(t);
        if (track.weightParameter >= 0)
        {
            // The parameter and the fixed offset are added before scaling: a value of 0.5 with an
            // offset of 0.25 applies three quarters of the movement.
            offset *= ValueOf(track.weightParameter) + track.source->weightOffset;
        }
        m_Rig.Add(track.part, track.source->channel, offset);
    }
    m_Rig.Apply(deltaTime);
}

} // namespace engine
