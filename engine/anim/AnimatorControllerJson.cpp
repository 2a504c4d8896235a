/*
 * Turns JSON into an AnimatorController, or answers null when something in it is wrong. FromJson
 * calls Read, where a ControllerReader walks the tree from the root and wraps the objects it reads
 * in Fields, which know their place and add problems to one shared list. A bad member is replaced
 * by a fallback so that the walk can go on and collect further problems. If the walk adds none,
 * the controller goes through Validate, whose findings join the same list. FromJson logs the list,
 * while Read leaves it with the caller.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace engine
{
namespace
{
using Json = nlohmann::json;

// N must equal the number of entries in the table. Too small does not compile, but too large fills
// the rest with blank entries, and Enum would then match an empty string to the enum's first
// value.
template <class E, size_t N> using Names = std::array<std::pair<std::string_view, E>, N>;

constexpr Names<AnimatorParameterType, 4> k_ParameterTypes{{
    {"float", AnimatorParameterType::Float},
    {"int", AnimatorParameterType::Int},
    {"bool", AnimatorParameterType::Bool},
    {"trigger", AnimatorParameterType::Trigger},
}};
constexpr Names<AnimatorConditionMode, 6> k_Modes{{
    {"if", AnimatorConditionMode::If},
    {"ifNot", AnimatorConditionMode::IfNot},
    {"greater", AnimatorConditionMode::Greater},
    {"less", AnimatorConditionMode::Less},
    {"equals", AnimatorConditionMode::Equals},
    {"notEqual", AnimatorConditionMode::NotEqual},
}};
constexpr Names<PoseChannel, 3> k_Channels{{
    {"position", PoseChannel::Position},
    {"rotation", PoseChannel::Rotation},
    {"scale", PoseChannel::Scale},
}};
constexpr Names<PoseWave, 6> k_Waves{{
    {"constant", PoseWave::Constant},
    {"ramp", PoseWave::Ramp},
    {"sine", PoseWave::Sine},
    {"bounce", PoseWave::Bounce},
    {"bump", PoseWave::Bump},
    {"keys", PoseWave::Keys},
}};

// Reads the members of one JSON object; every problem is added to the shared list with the member's place.
class Fields
{
public:
    // Keeps a reference to the node, which must outlive this object. A node that is not an object
    // is reported once, here; afterwards Find answers null, so the readers give their fallbacks
    // without adding more errors for the same mistake.
    Fields(const Json& node, std::string path, std::vector<std::string>& errors)
        : m_Node(node), m_Path(std::move(path)), m_Errors(errors)
    {
        if (!m_Node.is_object())
        {
            Fail(m_Path, "expected an object");
        }
    }

    bool valid() const { return m_Node.is_object(); }

    // Reports the members no reader asked for: in hand-written content they are nearly always typos.
    void OnlyKnown(std::initializer_list<std::string_view> known)
    {
        // Without this, items() would walk a list too, with the indices as keys, and each element
        // would be reported as an unknown field on top of the constructor's error.
        if (!valid())
        {
            return;
        }
        for (const auto& item : m_Node.items())
        {
            bool isKnown = false;
            for (std::string_view key : known)
            {
                isKnown = isKnown || item.key() == key;
            }
            if (!isKnown)
            {
                Fail(Place(item.key()), "unknown field");
            }
        }
    }

    // The pointer goes into the JSON tree and is null when the member is absent. A member that is
    // present with the value null is still found, so the typed readers report it as the wrong kind
    // instead of using the fallback quietly.
    const Json* Find(std::string_view key) const
    {
        if (!valid())
        {
            return nullptr;
        }
        const auto found = m_Node.find(key);
        return found != m_Node.end() ? &*found : nullptr;
    }

    std::string String(std::string_view key, bool required)
    {
        const Json* value = Find(key);
        if (value == nullptr)
        {
            // The valid() test keeps a node that is not an object from also being reported for
            // each required name it lacks.
            if (required && valid())
            {
                Fail(Place(key), "missing");
            }
            return {};
        }
        if (!value->is_string())
        {
            Fail(Place(key), "expected a string");
            return {};
        }
        return value->get<std::string>();
    }

    float Float(std::string_view key, float fallback)
    {
        // is_number accepts whole numbers too, so "length": 1 and "length": 1.5 both work.
        return Value(key, fallback, &Json::is_number, "a number");
    }
    bool Bool(std::string_view key, bool fallback)
    {
        return Value(key, fallback, &Json::is_boolean, "true or false");
    }
    int Int(std::string_view key, int fallback)
    {
        // Goes by how the number is written: 3 is accepted, while 3.0 is stored as a
        // floating-point value and reported.
        return Value(key, fallback, &Json::is_number_integer, "a whole number");
    }

    glm::vec3 Vec3(std::string_view key, const glm::vec3& fallback)
    {
        const Json* value = Find(key);
        if (value == nullptr)
        {
            return fallback;
        }
        // The order matters: the elements are indexed only once the value is known to be a list of
        // three. Whole and fractional numbers may be mixed, as in [0, 0.1, 0].
        if (!value->is_array() || value->size() != 3 || !(*value)[0].is_number() ||
            !(*value)[1].is_number() || !(*value)[2].is_number())
        {
            Fail(Place(key), "expected three numbers [x, y, z]");
            return fallback;
        }
        return {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>()};
    }

    // A missing member gives the fallback without an error; a value outside the table gives the
    // fallback and an error, which makes Read answer null in the end.
    template <class E, size_t N> E Enum(std::string_view key, E fallback, const Names<E, N>& names)
    {
        const Json* value = Find(key);
        if (value == nullptr)
        {
            return fallback;
        }
        // A value that is not a string is turned into its JSON text, so a number such as 3 matches
        // no name and still shows up readably in the message.
        const std::string text = value->is_string() ? value->get<std::string>() : value->dump();
        for (const auto& [name, item] : names)
        {
            if (name == text)
            {
                return item;
            }
        }
        std::string expected;
        for (size_t i = 0; i < N; ++i)
        {
            // Joins the names with commas and puts "or" before the last: the channels give
            // "position, rotation or scale".
            expected += (i == 0 ? "" : (i + 1 == N ? " or " : ", ")) + std::string(names[i].first);
        }
        Fail(Place(key), "unknown value '" + text + "' (expected " + expected + ")");
        return fallback;
    }

    // Calls read(element, place) for each element of an array member.
    template <class Read> void Each(std::string_view key, Read read)
    {
        const Json* value = Find(key);
        if (value == nullptr)
        {
            return;
        }
        if (!value->is_array())
        {
            Fail(Place(key), "expected a list");
            return;
        }
        for (size_t i = 0; i < value->size(); ++i)
        {
            // The place handed on becomes the path of the element's own Fields, and so places grow
            // with depth: "states[1]" for a state, "states[1].poses[0]" for its pose,
            // "states[1].poses[0].wave" for a member of that pose.
            read((*value)[i], Place(key) + "[" + std::to_string(i) + "]");
        }
    }

    // Shared by Float, Bool and Int: `isKind` is the JSON test the value must pass before get<T>
    // converts it, and `kind` is the wording for the error. A missing member is not an error here,
    // as these members are all optional.
    template <class T>
    T Value(std::string_view key, T fallback, bool (Json::*isKind)() const noexcept, const char* kind)
    {
        const Json* value = Find(key);
        if (value == nullptr)
        {
            return fallback;
        }
        if (!(value->*isKind)())
        {
            Fail(Place(key), std::string("expected ") + kind);
            return fallback;
        }
        return value->get<T>();
    }

    void Fail(const std::string& place, const std::string& what)
    {
        // The path is empty only at the root, so a document that is not an object reads "the
        // description: expected an object".
        m_Errors.push_back((place.empty() ? std::string("the description") : place) + ": " + what);
    }

    std::string Place(std::string_view key) const
    {
        return m_Path.empty() ? std::string(key) : m_Path + "." + std::string(key);
    }

private:
    const Json& m_Node;
    std::string m_Path;
    std::vector<std::string>& m_Errors;
};

// Each Read function lists its members in OnlyKnown and then reads them. A new member has to be
// added in both places: when it is missing from the list, a description that uses it is refused
// for an unknown field.
class ControllerReader
{
public:
    explicit ControllerReader(std::vector<std::string>& errors) : m_Errors(errors) {}

    void Read(const Json& json, AnimatorController& controller)
    {
        Fields fields(json, "", m_Errors);
        fields.OnlyKnown({"name", "defaultState", "parameters", "states", "anyStateTransitions"});
        controller.name = fields.String("name", false);
        controller.defaultState = fields.String("defaultState", false);
        fields.Each("parameters", [&](const Json& node, const std::string& place)
                    { controller.parameters.push_back(ReadParameter(node, place)); });
        fields.Each("states", [&](const Json& node, const std::string& place)
                    { controller.states.push_back(ReadState(node, place)); });
        fields.Each("anyStateTransitions", [&](const Json& node, const std::string& place)
                    { controller.anyStateTransitions.push_back(ReadTransition(node, place)); });
    }

private:
    AnimatorParameter ReadParameter(const Json& node, const std::string& place)
    {
        Fields fields(node, place, m_Errors);
        fields.OnlyKnown({"name", "type", "default"});
        AnimatorParameter parameter;
        parameter.name = fields.String("name", true);
        parameter.type = fields.Enum("type", AnimatorParameterType::Bool, k_ParameterTypes);
        // The type must be read before the default because it decides which kind the default has
        // to be: 3 fits an "int" and 3.5 does not. An unknown type falls back to Bool, so {"type":
        // "flot", "default": 0.5} reports the type and then the default as well.
        switch (parameter.type)
        {
        case AnimatorParameterType::Float:
            parameter.defaultFloat = fields.Float("default", 0.0f);
            break;
        case AnimatorParameterType::Int:
            parameter.defaultInt = fields.Int("default", 0);
            break;
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger:
            parameter.defaultBool = fields.Bool("default", false);
            break;
        }
        return parameter;
    }

    AnimatorState ReadState(const Json& node, const std::string& place)
    {
        Fields fields(node, place, m_Errors);
        fields.OnlyKnown(
            {"name", "length", "loop", "speed", "speedParameter", "poses", "behaviours", "transitions"});
        AnimatorState state;
        state.name = fields.String("name", true);
        state.length = fields.Float("length", 1.0f);
        state.loop = fields.Bool("loop", false);
        state.speed = fields.Float("speed", 1.0f);
        state.speedParameter = fields.String("speedParameter", false);
        fields.Each("poses", [&](const Json& item, const std::string& where)
                    { state.poses.push_back(ReadPose(item, where)); });
        fields.Each("behaviours",
                    [&](const Json& item, const std::string& where)
                    {
                        // A behaviour that could not be made has already put its error on the
                        // list; leaving it out keeps null pointers from entering the state.
                        if (auto behaviour = ReadBehaviour(item, where))
                        {
                            state.behaviours.push_back(std::move(behaviour));
                        }
                    });
        fields.Each("transitions", [&](const Json& item, const std::string& where)
                    { state.transitions.push_back(ReadTransition(item, where)); });
        return state;
    }

    PoseTrack ReadPose(const Json& node, const std::string& place)
    {
        Fields fields(node, place, m_Errors);
        fields.OnlyKnown({"part", "channel", "wave", "amplitude", "cycles", "phase", "keys",
                          "weightParameter", "weightOffset"});
        PoseTrack pose;
        pose.part = fields.String("part", false);
        pose.channel = fields.Enum("channel", PoseChannel::Position, k_Channels);
        pose.wave = fields.Enum("wave", PoseWave::Constant, k_Waves);
        pose.amplitude = fields.Vec3("amplitude", glm::vec3(0.0f));
        pose.cycles = fields.Float("cycles", 1.0f);
        pose.phase = fields.Float("phase", 0.0f);
        pose.weightParameter = fields.String("weightParameter", false);
        pose.weightOffset = fields.Float("weightOffset", 0.0f);
        fields.Each(
            "keys",
            [&](const Json& item, const std::string& where)
            {
                // The key gets its own Fields, and with it its own place, such as
                // "states[0].poses[1].keys[2]". The braces below evaluate from left to right, so a
                // bad time is reported before a bad value.
                Fields key(item, where, m_Errors);
                key.OnlyKnown({"time", "value"});
                pose.keys.push_back(PoseKey{key.Float("time", 0.0f), key.Vec3("value", glm::vec3(0.0f))});
            });
        // Checked here because Validate looks only at the order of the keys and accepts a track
        // without any. Keys given with another wave are read and kept without an error.
        if (pose.wave == PoseWave::Keys && pose.keys.empty())
        {
            fields.Fail(fields.Place("keys"), "the wave 'keys' needs at least one key");
        }
        return pose;
    }

    // Has no OnlyKnown call: the members besides "type" depend on the behaviour, which gets the
    // whole node in Load. Null means that the behaviour is to be left out.
    std::shared_ptr<StateMachineBehaviour> ReadBehaviour(const Json& node, const std::string& place)
    {
        Fields fields(node, place, m_Errors);
        const std::string type = fields.String("type", true);
        if (type.empty())
        {
            return nullptr;
        }
        auto behaviour = StateMachineBehaviour::Create(type);
        if (behaviour == nullptr)
        {
            fields.Fail(fields.Place("type"), "no behaviour type named '" + type + "'");
            return nullptr;
        }
        std::string error;
        // The behaviour words its own error; the place and type are added here so that the message
        // can be traced back to the JSON.
        if (!behaviour->Load(node, error))
        {
            fields.Fail(place, "behaviour '" + type + "': " + error);
            return nullptr;
        }
        return behaviour;
    }

    AnimatorTransition ReadTransition(const Json& node, const std::string& place)
    {
        Fields fields(node, place, m_Errors);
        // Neither the target state nor the condition's parameter is looked up while reading, since
        // a transition may name a state that comes later in the list. Validate resolves these
        // names once everything has been read.
        fields.OnlyKnown({"to", "conditions", "hasExitTime", "exitTime", "duration", "canTransitionToSelf"});
        AnimatorTransition transition;
        transition.to = fields.String("to", true);
        transition.hasExitTime = fields.Bool("hasExitTime", false);
        transition.exitTime = fields.Float("exitTime", 1.0f);
        transition.duration = fields.Float("duration", 0.0f);
        transition.canTransitionToSelf = fields.Bool("canTransitionToSelf", false);
        fields.Each("conditions",
                    [&](const Json& item, const std::string& where)
                    {
                        Fields condition(item, where, m_Errors);
                        condition.OnlyKnown({"parameter", "mode", "threshold"});
                        transition.conditions.push_back(
                            AnimatorCondition{condition.String("parameter", true),
                                              condition.Enum("mode", AnimatorConditionMode::If, k_Modes),
                                              condition.Float("threshold", 0.0f)});
                    });
        return transition;
    }

    std::vector<std::string>& m_Errors;
};
} // namespace

std::shared_ptr<AnimatorController> AnimatorController::Read(const nlohmann::json& json,
                                                             std::vector<std::string>& errors)
{
    auto controller = std::make_shared<AnimatorController>();
    // The caller's list may already hold entries, so success is judged by growth, not by
    // emptiness: with two earlier errors, the controller is returned if there are still two at the
    // end.
    const size_t before = errors.size();
    ControllerReader(errors).Read(json, *controller);
    // Validate runs only after a clean read, because fallbacks would cause misleading follow-up
    // errors: a parameter whose type was misspelt has become a Bool, and a "greater" condition on
    // it would be reported as not fitting.
    if (errors.size() == before)
    {
        const std::vector<std::string> problems = controller->Validate();
        errors.insert(errors.end(), problems.begin(), problems.end());
    }
    return errors.size() == before ? controller : nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json)
{
    std::vector<std::string> errors;
    auto controller = Read(json, errors);
    // The name is taken from the JSON because the controller is null in the case where the log
    // needs it. The tests run in this order since operator[] on a const object requires the key to
    // exist; a description without a usable name is logged with an empty one.
    const std::string name = json.is_object() && json.contains("name") && json["name"].is_string()
                                 ? json["name"].get<std::string>()
                                 : std::string();
    for (const std::string& error : errors)
    {
        Log::Error("Animator controller '" + name + "': " + error);
    }
    return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::ordered_json& json)
{
    // The copy sorts the members of objects by key but leaves lists in their order, so the first
    // state, which is the default when none is named, stays the same. The temporary lives until
    // the call returns, long enough for the Fields that refer to it.
    return FromJson(nlohmann::json(json));
}

} // namespace engine
