/*
 * MakeCarController assembles in code a controller whose Bool parameters switch between idling,
 * running and sliding, while a trigger can cut in from any state. The animator's hooks reach the
 * HookRecorder of a state, and each recorder appends to one Calls list supplied by the caller, so
 * the list gives the order of hooks across states. Slide carries no recorder, so passing through
 * it leaves no entry of its own.
 */
#pragma once
// The controller the animator tests play: a car that idles, runs with a bounce, leans by "TurningDir",
// flips on a "Hit" and squashes while sliding; and a behaviour that writes down the hooks it gets.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"

#include <memory>
#include <string>
#include <vector>

namespace anim_tests
{

using Calls = std::vector<std::string>;

// The list is borrowed, not owned: it must not be null and must outlive the controller, whose
// states hold the recorders by shared_ptr. An entry is the call and then the label, such as "Enter
// Idle".
class HookRecorder : public engine::StateMachineBehaviour
{
public:
    HookRecorder(Calls* calls, std::string label) : m_Calls(calls), m_Label(std::move(label)) {}

    void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&) override { Record("Enter"); }
    void OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo&) override
    {
        if (recordUpdates)
        {
            Record("Update");
        }
    }
    void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&) override { Record("Exit"); }

    // Updates stay out of the list unless a test sets this, so a comparison of enters and exits
    // does not depend on the number of frames.
    bool recordUpdates = false;

private:
    void Record(const char* call) { m_Calls->push_back(std::string(call) + " " + m_Label); }

    Calls* m_Calls;
    std::string m_Label;
};

inline engine::PoseTrack Pose(std::string part, engine::PoseChannel channel, engine::PoseWave wave,
                              const glm::vec3& amplitude, float cycles = 1.0f)
{
    engine::PoseTrack track;
    track.part = std::move(part);
    track.channel = channel;
    track.wave = wave;
    track.amplitude = amplitude;
    track.cycles = cycles;
    return track;
}

inline std::shared_ptr<engine::AnimatorController> MakeCarController(Calls* calls)
{
    using namespace engine;
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "car";
    controller->AddParameter("Moving", AnimatorParameterType::Bool);
    controller->AddParameter("Sliding", AnimatorParameterType::Bool);
    controller->AddParameter("Hit", AnimatorParameterType::Trigger);
    controller->AddParameter("JumpSpeed", AnimatorParameterType::Float).defaultFloat = 1.0f;
    controller->AddParameter("TurningDir", AnimatorParameterType::Float).defaultFloat = 1.0f;
    controller->AddParameter("Variant", AnimatorParameterType::Int);

    // Each state is filled in before the next AddState, so no reference is used after the
    // controller's states have grown.
    AnimatorState& idle = controller->AddState("Idle", 1.0f, true);
    idle.behaviours.push_back(std::make_shared<HookRecorder>(calls, "Idle"));
    idle.transitions.push_back(AnimatorTransition{"Running", {{"Moving", AnimatorConditionMode::If, 0.0f}}});

    AnimatorState& running = controller->AddState("Running", 0.5f, true);
    running.behaviours.push_back(std::make_shared<HookRecorder>(calls, "Running"));
    running.poses.push_back(Pose("Body", PoseChannel::Position, PoseWave::Bounce, {0.0f, 0.1f, 0.0f}));
    PoseTrack lean = Pose("Body", PoseChannel::Rotation, PoseWave::Constant, {0.0f, 0.0f, -10.0f});
    lean.weightParameter = "TurningDir";
    // TurningDir defaults to 1, and 1 + -1 = 0, so the offset cancels the default.
    lean.weightOffset = -1.0f;
    running.poses.push_back(lean);
    running.transitions.push_back(
        AnimatorTransition{"Idle", {{"Moving", AnimatorConditionMode::IfNot, 0.0f}}});
    AnimatorTransition toSlide{"Slide", {{"Sliding", AnimatorConditionMode::If, 0.0f}}};
    toSlide.duration = 0.2f;
    running.transitions.push_back(toSlide);

    AnimatorState& slide = controller->AddState("Slide", 1.0f, true);
    slide.speedParameter = "JumpSpeed";
    slide.poses.push_back(Pose("Body", PoseChannel::Scale, PoseWave::Constant, {0.2f, -0.4f, 0.2f}));
    slide.transitions.push_back(
        AnimatorTransition{"Running", {{"Sliding", AnimatorConditionMode::IfNot, 0.0f}}});

    AnimatorState& hit = controller->AddState("Hit", 1.0f, false);
    hit.behaviours.push_back(std::make_shared<HookRecorder>(calls, "Hit"));
    hit.poses.push_back(Pose("Body", PoseChannel::Rotation, PoseWave::Ramp, {360.0f, 0.0f, 0.0f}));
    // No condition is listed, so the exit time alone decides: the flip's single cycle fills the
    // state's length of 1 before the car idles again.
    AnimatorTransition recover{"Idle", {}};
    recover.hasExitTime = true;
    recover.exitTime = 1.0f;
    hit.transitions.push_back(recover);

    // The first "Hit" names the state to enter, the second the trigger that is tested.
    controller->anyStateTransitions.push_back(
        AnimatorTransition{"Hit", {{"Hit", AnimatorConditionMode::If, 0.0f}}});
    controller->defaultState = "Idle";
    return controller;
}

} // namespace anim_tests
