/*
 * AnimatorController::FromJson is fed one good description, k_CarJson, and then copies of it with
 * a single field spoiled. The good one must come back with its values in place; a spoiled one must
 * give null and an error that says where the trouble is. The fixture registers the "Counting"
 * behaviour first, because the description names that type and an unregistered type is an error.
 * The last tests go round the JSON: Validate checks a controller built in code, and behaviours are
 * created by name.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace engine;
using nlohmann::json;

namespace
{

// A behaviour with one field, registered under a name as content would use it.
class CountingBehaviour : public StateMachineBehaviour
{
public:
    // The type is checked before get<int>, which would otherwise quietly cut 2.5 down to 2. The
    // text put into error comes out in the log behind the behaviour's type name, as the "behaviour
    // field wrong" case expects.
    bool Load(const json& fields, std::string& error) override
    {
        if (!fields.contains("count") || !fields["count"].is_number_integer())
        {
            error = "'count' must be a whole number";
            return false;
        }
        count = fields["count"].get<int>();
        return true;
    }

    int count = 0;
};

// The order of the lists matters: the bad-field cases reach into them by index, so /states/1 is
// Running, /states/2 is Hit and /parameters/3 is Variant. Moving an entry means changing those
// pointers and the indexed messages too.
const char* const k_CarJson = R"({
  "name": "car",
  "defaultState": "Idle",
  "parameters": [
    {"name": "Moving", "type": "bool"},
    {"name": "Hit", "type": "trigger"},
    {"name": "JumpSpeed", "type": "float", "default": 1.5},
    {"name": "Variant", "type": "int", "default": 2}
  ],
  "states": [
    {"name": "Idle", "loop": true,
     "transitions": [{"to": "Running", "conditions": [{"parameter": "Moving", "mode": "if"}], "duration": 0.1}]},
    {"name": "Running", "length": 0.5, "loop": true, "speedParameter": "JumpSpeed",
     "poses": [{"part": "Body", "channel": "position", "wave": "bounce", "amplitude": [0, 0.1, 0], "cycles": 2},
               {"part": "Body/Driver", "channel": "rotation", "wave": "keys",
                "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 20]}]}],
     "behaviours": [{"type": "Counting", "count": 3}],
     "transitions": [{"to": "Idle", "conditions": [{"parameter": "Variant", "mode": "greater", "threshold": 4}]}]},
    {"name": "Hit", "length": 1.2,
     "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 0.9}]}
  ],
  "anyStateTransitions": [{"to": "Hit", "conditions": [{"parameter": "Hit", "mode": "if"}],
                           "canTransitionToSelf": true}]
})";

class AnimatorControllerTest : public ::testing::Test
{
protected:
    // Runs before each test of the fixture, so the same name is registered repeatedly when the
    // tests share a process.
    void SetUp() override { StateMachineBehaviour::Register<CountingBehaviour>("Counting"); }
};

TEST_F(AnimatorControllerTest, ReadsEveryPartOfTheDescription)
{
    // The capture has to exist before FromJson runs, or the count of errors below would miss what
    // the reading logs.
    LogCapture log;
    const auto controller = AnimatorController::FromJson(json::parse(k_CarJson));
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(controller->name, "car");
    EXPECT_EQ(controller->defaultState, "Idle");

    ASSERT_EQ(controller->parameters.size(), 4u);
    EXPECT_EQ(controller->FindParameter("Hit")->type, AnimatorParameterType::Trigger);
    EXPECT_FLOAT_EQ(controller->FindParameter("JumpSpeed")->defaultFloat, 1.5f);
    EXPECT_EQ(controller->FindParameter("Variant")->defaultInt, 2);

    const AnimatorState* running = controller->FindState("Running");
    ASSERT_NE(running, nullptr);
    EXPECT_FLOAT_EQ(running->length, 0.5f);
    EXPECT_TRUE(running->loop);
    EXPECT_EQ(running->speedParameter, "JumpSpeed");
    ASSERT_EQ(running->poses.size(), 2u);
    EXPECT_EQ(running->poses[0].wave, PoseWave::Bounce);
    EXPECT_FLOAT_EQ(running->poses[0].cycles, 2.0f);
    EXPECT_EQ(running->poses[1].part, "Body/Driver");
    EXPECT_EQ(running->poses[1].channel, PoseChannel::Rotation);
    ASSERT_EQ(running->poses[1].keys.size(), 2u);
    EXPECT_FLOAT_EQ(running->poses[1].keys[1].value.z, 20.0f);
    ASSERT_EQ(running->behaviours.size(), 1u);
    // A count of 3 shows that the behaviour's own Load was handed the fields of its entry; the
    // cast is needed because the state holds behaviours by their base type.
    EXPECT_EQ(dynamic_cast<CountingBehaviour*>(running->behaviours[0].get())->count, 3);
    EXPECT_EQ(running->transitions[0].conditions[0].mode, AnimatorConditionMode::Greater);
    EXPECT_FLOAT_EQ(running->transitions[0].conditions[0].threshold, 4.0f);

    const AnimatorState* hit = controller->FindState("Hit");
    // Hit gives no "loop" in the description, so this checks the default.
    EXPECT_FALSE(hit->loop);
    EXPECT_TRUE(hit->transitions[0].hasExitTime);
    EXPECT_FLOAT_EQ(hit->transitions[0].exitTime, 0.9f);
    EXPECT_FLOAT_EQ(controller->FindState("Idle")->transitions[0].duration, 0.1f);
    ASSERT_EQ(controller->anyStateTransitions.size(), 1u);
    EXPECT_TRUE(controller->anyStateTransitions[0].canTransitionToSelf);
}

TEST_F(AnimatorControllerTest, ContentInMemberOrderReadsTheSame)
{
    // Plain json sorts an object's members by key, while ordered_json keeps them as written: a
    // behaviour's "count" comes before its "type" in the first and after it in the second. The
    // reading must depend on neither order.
    const auto controller = AnimatorController::FromJson(nlohmann::ordered_json::parse(k_CarJson));
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->states.size(), 3u);
}

// One way to spoil the good description. The value is JSON text, so a string keeps its inner
// quotes: R"("long")" is a string, while 0 is a number.
struct BadField
{
    const char* name;
    const char* pointer; // where the change goes
    const char* value;   // the JSON put there
    const char* message; // a piece of the logged error
};

TEST_F(AnimatorControllerTest, BadFieldsAreNamedAndNothingIsAnswered)
{
    // Some cases break a field's form, such as a length of "long"; others are well formed but
    // break a rule, such as a length of 0, or "greater" on the Bool "Moving". Naming state 2
    // "Idle" makes a duplicate and also leaves the any-state transition without its target "Hit",
    // so the test looks for a message among those logged and does not count them.
    const BadField cases[] = {
        {"unknown wave", "/states/1/poses/0/wave", R"("bonce")",
         "states[1].poses[0].wave: unknown value 'bonce' (expected constant, ramp, sine, bounce, bump or "
         "keys)"},
        {"unknown channel", "/states/1/poses/0/channel", R"("colour")",
         "states[1].poses[0].channel: unknown value"},
        {"amplitude not three numbers", "/states/1/poses/0/amplitude", "[0, 1]",
         "states[1].poses[0].amplitude: expected three numbers"},
        {"keys without keys", "/states/1/poses/1/keys", "[]", "the wave 'keys' needs at least one key"},
        {"length not a number", "/states/2/length", R"("long")", "states[2].length: expected a number"},
        {"loop not a bool", "/states/0/loop", "1", "states[0].loop: expected true or false"},
        {"unknown parameter type", "/parameters/0/type", R"("vector")", "parameters[0].type: unknown value"},
        {"int default not whole", "/parameters/3/default", "2.5",
         "parameters[3].default: expected a whole number"},
        {"unknown mode", "/states/0/transitions/0/conditions/0/mode", R"("when")",
         "conditions[0].mode: unknown value"},
        {"typo in a field name", "/states/0/lop", "true", "states[0].lop: unknown field"},
        {"missing state name", "/states/2/name", "null", "states[2].name: expected a string"},
        {"unknown behaviour", "/states/1/behaviours/0/type", R"("Dance")", "no behaviour type named 'Dance'"},
        {"behaviour field wrong", "/states/1/behaviours/0/count", R"("three")",
         "behaviour 'Counting': 'count' must be a whole number"},
        {"states not a list", "/states", "{}", "states: expected a list"},
        {"transition to nowhere", "/states/0/transitions/0/to", R"("Flying")", "no state named 'Flying'"},
        {"condition on an unknown parameter", "/states/0/transitions/0/conditions/0/parameter", R"("Speed")",
         "no parameter named 'Speed'"},
        {"condition unfit for its parameter", "/states/0/transitions/0/conditions/0/mode", R"("greater")",
         "the condition on 'Moving' does not fit the parameter's type"},
        {"speed parameter not a number", "/states/1/speedParameter", R"("Moving")",
         "parameter 'Moving' is not a number"},
        {"default state missing", "/defaultState", R"("Parked")", "defaultState: no state named 'Parked'"},
        {"zero length", "/states/2/length", "0", "length must be a positive number of seconds"},
        {"state named twice", "/states/2/name", R"("Idle")", "state 'Idle': is named twice"},
        {"negative exit time", "/states/2/transitions/0/exitTime", "-1",
         "exitTime and duration must not be negative"},
    };
    for (const BadField& bad : cases)
    {
        SCOPED_TRACE(bad.name);
        // Parsed afresh for each case, so that one case's damage does not carry into the next.
        json description = json::parse(k_CarJson);
        // Writing through a JSON pointer creates a member that is not there, which is how the
        // misspelt "lop" gets in beside the real "loop".
        description[json::json_pointer(bad.pointer)] = json::parse(bad.value);
        LogCapture log;
        EXPECT_EQ(AnimatorController::FromJson(description), nullptr);
        // On failure the first logged line is shown; the check for an empty log keeps the index
        // within range.
        EXPECT_TRUE(log.Contains(LogLevel::Error, bad.message))
            << (log.Lines().empty() ? "" : log.Lines()[0].message);
        // The error must also name the controller, which works for all the cases since none of
        // them touches the top-level "name".
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Animator controller 'car'"));
    }
}

TEST_F(AnimatorControllerTest, NotAnObjectAtAll)
{
    LogCapture log;
    EXPECT_EQ(AnimatorController::FromJson(json::array()), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the description: expected an object"));
}

// Validate answers a list of problems, empty when the controller is fit to use. One state is
// enough, even with defaultState left unset and a transition back to itself. "If" suits the Bool
// "Dead", but "Less" compares numbers, so adding it brings exactly one problem, named by the
// transition's index.
TEST_F(AnimatorControllerTest, ControllersBuiltInCodeAreCheckedAlike)
{
    AnimatorController controller;
    EXPECT_EQ(controller.Validate(),
              (std::vector<std::string>{"states: a controller needs at least one state"}));
    controller.AddParameter("Dead", AnimatorParameterType::Bool);
    controller.AddState("Idle").transitions.push_back(
        AnimatorTransition{"Idle", {{"Dead", AnimatorConditionMode::If, 0.0f}}});
    EXPECT_TRUE(controller.Validate().empty());
    controller.anyStateTransitions.push_back(
        AnimatorTransition{"Idle", {{"Dead", AnimatorConditionMode::Less, 1.0f}}});
    const std::vector<std::string> problems = controller.Validate();
    // Stops the test here if the list is empty, since the next line reads its first entry.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0],
              "transition 0 from any state: the condition on 'Dead' does not fit the parameter's type");
}

// An unregistered name gives null. The base class's Load accepts "type", which sits in the same
// object as the fields, and refuses "speed" by name; a behaviour with fields of its own therefore
// overrides Load, as CountingBehaviour does.
TEST_F(AnimatorControllerTest, BehaviourTypesAreCreatedByName)
{
    EXPECT_NE(dynamic_cast<CountingBehaviour*>(StateMachineBehaviour::Create("Counting").get()), nullptr);
    EXPECT_EQ(StateMachineBehaviour::Create("Nobody"), nullptr);
    StateMachineBehaviour plain;
    std::string error;
    EXPECT_TRUE(plain.Load(json{{"type", "Plain"}}, error));
    EXPECT_FALSE(plain.Load(json{{"type", "Plain"}, {"speed", 2}}, error));
    EXPECT_EQ(error, "unknown field 'speed'");
}

} // namespace
