#pragma once
// Code hooked to an animator state: told when the state is entered, on every update while it plays, and
// when it is left. A behaviour belongs to its controller and is shared by every animator that plays it,
// so it keeps no per-animator state of its own: it gets the animator in every call.
//
// Content names behaviours by type ({"type": "RandomAnimation", "parameter": "VictoryRandom", "count": 3});
// the types are registered once for the process (game code registers its own) before controllers load.
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour
{
public:
    using Factory = std::function<std::shared_ptr<StateMachineBehaviour>()>;

    virtual ~StateMachineBehaviour() = default;

    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&) {}

    // Reads the behaviour's own fields (every member but "type"). Answers false with `error` naming the
    // field when one is missing or wrong. The base takes no fields.
    virtual bool Load(const nlohmann::json& fields, std::string& error);

    // A later registration under the same name replaces the earlier one.
    static void Register(std::string type, Factory factory);
    template <class T> static void Register(std::string type)
    {
        Register(std::move(type), [] { return std::make_shared<T>(); });
    }
    // A new behaviour of the registered type, or null when no type has that name.
    static std::shared_ptr<StateMachineBehaviour> Create(std::string_view type);
};

} // namespace engine
