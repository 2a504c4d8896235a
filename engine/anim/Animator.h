#pragma once
// Plays an AnimatorController on an object: keeps its parameters, runs the current state's clock, takes
// the transitions whose conditions hold, calls the states' behaviours, and moves the named parts of the
// model with the current state's poses. It advances in LateUpdate with the game's delta time (so it
// stands still while the time scale is 0), after every Update has set its parameters.
//
// Parameters are set and read by name or by the hash StringToHash gives (hash the names once). A name the
// controller lacks, or a parameter of another type, is logged once per animator and otherwise ignored.
// A transition changes the state at once: the old state's behaviours get OnStateExit, then the new one's
// OnStateEnter, and only the poses fade over the transition's duration. A trigger stays set until a
// transition it allows is taken. Copies (Instantiate) share the controller and keep the parameter values;
// they start in the default state.
//
// The parts a state moves are found below the animator's object at its first update, and the placement
// they have then is their rest pose; while the animator plays, those parts are its own. Disabling the
// animator puts them back at rest and sends it back to the default state (its parameters stay).
#include "engine/anim/AnimatorController.h"
#include "engine/anim/PoseRig.h"
#include "engine/core/Component.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine
{

struct AnimatorStateInfo
{
    int nameHash = 0;
    // Passes completed plus the fraction of the current one: 2.5 is halfway through the third pass.
    float normalizedTime = 0.0f;
    float length = 0.0f; // seconds of one pass at speed 1
    bool loop = false;

    bool IsName(std::string_view name) const;
};

class Animator final : public Component
{
public:
    Animator() = default;
    Animator(const Animator& other);

    static int StringToHash(std::string_view name);

    // A controller with problems is refused (they are logged) and the animator keeps the one it had.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return m_Controller; }

    float speed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }

    bool GetBool(std::string_view name) const;
    bool GetBool(int hash) const;
    float GetFloat(std::string_view name) const;
    float GetFloat(int hash) const;
    int GetInteger(std::string_view name) const;
    int GetInteger(int hash) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int hash, bool value);
    void SetFloat(std::string_view name, float value);
    void SetFloat(int hash, float value);
    void SetInteger(std::string_view name, int value);
    void SetInteger(int hash, int value);
    void SetTrigger(std::string_view name) { SetBool(name, true); }
    void SetTrigger(int hash) { SetBool(hash, true); }
    void ResetTrigger(std::string_view name) { SetBool(name, false); }
    void ResetTrigger(int hash) { SetBool(hash, false); }
    bool HasParameter(std::string_view name) const { return HasParameter(StringToHash(name)); }
    bool HasParameter(int hash) const { return FindParameter(hash) >= 0; }

    // Switches to the state at once, with no transition; an unknown state is logged and changes nothing.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    void Play(int stateHash, float normalizedTime = 0.0f);
    // The state playing (the default state before the first update).
    AnimatorStateInfo GetCurrentStateInfo() const;
    bool HasState(int stateHash) const { return FindState(stateHash) >= 0; }
    // While the poses fade after a transition.
    bool IsInTransition() const { return m_Rig.fading(); }

    // The first behaviour of type T in the controller's states.
    template <class T> T* GetBehaviour() const;

    // Puts the parts at rest and finds them again at the next update, taking their placement then as
    // rest: for a model whose parts were rebuilt or moved by hand.
    void Rebind();

    // Advances the animator by `deltaTime` seconds; LateUpdate calls it with the game's delta time.
    void Advance(float deltaTime);

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Parameter
    {
        int hash = 0;
        AnimatorParameterType type = AnimatorParameterType::Bool;
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false;
    };
    struct Condition
    {
        int parameter = -1;
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0.0f;
    };
    struct Transition
    {
        int target = -1;
        std::vector<Condition> conditions;
        const AnimatorTransition* source = nullptr;
    };
    struct Track
    {
        int part = -1;
        int weightParameter = -1;
        const PoseTrack* source = nullptr;
    };
    struct State
    {
        int hash = 0;
        int speedParameter = -1;
        const AnimatorState* source = nullptr;
        std::vector<Transition> transitions;
        std::vector<Track> tracks;
    };

    void Compile();
    Transition CompileTransition(const AnimatorTransition& transition) const;
    void BindParts();
    int FindParameter(int hash) const;
    int FindState(int hash) const;
    // The parameter for a read or write of `type`, or null (logged once) when there is none that fits.
    const Parameter* Find(int hash, AnimatorParameterType type, std::string_view name = {}) const;
    template <class Value>
    Value Read(int hash, std::string_view name, AnimatorParameterType type, Value Parameter::*field) const;
    template <class Value>
    void Write(int hash, std::string_view name, AnimatorParameterType type, Value Parameter::*field,
               Value value);
    void Report(int hash, const std::string& problem) const;
    float ValueOf(int parameter) const;

    bool Holds(const Condition& condition) const;
    bool ExitTimeReached(const Transition& transition, float previousTime) const;
    bool TryTransitions(const std::vector<Transition>& transitions, float previousTime, bool fromAnyState);
    void SwitchTo(int state, float normalizedTime, float fadeSeconds);
    AnimatorStateInfo InfoOf(int state) const;
    void ApplyPose(float deltaTime);

    std::shared_ptr<const AnimatorController> m_Controller;
    float m_Speed = 1.0f;
    std::vector<Parameter> m_Parameters;
    std::vector<State> m_States;
    std::vector<Transition> m_AnyStateTransitions;
    std::vector<std::string> m_PartPaths;
    int m_DefaultState = 0;
    int m_Current = -1;
    float m_NormalizedTime = 0.0f;
    bool m_PartsBound = false;
    PoseRig m_Rig;
    mutable std::vector<int> m_Reported;
};

template <class T> T* Animator::GetBehaviour() const
{
    if (m_Controller == nullptr)
    {
        return nullptr;
    }
    for (const AnimatorState& state : m_Controller->states)
    {
        for (const auto& behaviour : state.behaviours)
        {
            if (auto* typed = dynamic_cast<T*>(behaviour.get()))
            {
                return typed;
            }
        }
    }
    return nullptr;
}

} // namespace engine
