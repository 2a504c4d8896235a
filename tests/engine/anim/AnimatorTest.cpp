/*
 * Plays a small controller on a car with one child named Body and checks three results: the
 * current state, the list of hook calls and the placement of the child. The fixture builds the car
 * and hands the controller a pointer to its own call list, so the hooks of the animator and the
 * expectations of the test meet in that list. A typical test sets parameters, steps a counted
 * number of 0.05 s frames and compares. Parameters take effect in the next frame, while Play,
 * disabling and Rebind act inside the call. Frame counts are part of the expectations, so a
 * changed step length or state length changes the numbers.
 */
#include "engine/anim/Animator.h"

#include "AnimTestController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace anim_tests;

namespace
{

// The controller is shared by most tests; a test that needs other states builds its own and passes
// it to SetController, which replaces this one.
class AnimatorTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        car = GameObject::Create("car");
        // The controller's poses find this child by its name, so renaming it would leave them with
        // no part to move. Its height of 0.5 is the rest that poses are added to, which lets a
        // test tell a return to rest from a reset to zero.
        body = GameObject::Create("Body", &car->transform());
        body->transform().SetLocalPosition(glm::vec3(0.0f, 0.5f, 0.0f));
        animator = car->AddComponent<Animator>();
        // The recorders keep this pointer and write through it during later updates, so the list
        // has to live as long as the animator can run hooks. Being a fixture member gives it that
        // lifetime.
        animator->SetController(MakeCarController(&calls));
    }

    // Frames of 0.05 s: the animator's clock moves by exactly that in each.
    void Frames(int count) { Step(count, k_Frame); }

    // Works before the first update too, when the default state is answered although its enter
    // hook has not run.
    bool InState(const char* name) const { return animator->GetCurrentStateInfo().IsName(name); }
    glm::vec3 BodyPosition() const { return body->transform().localPosition(); }
    // glm returns radians in the order pitch, yaw, roll. So x shows the flip of a hit and z the
    // lean of a turn, both compared in degrees.
    glm::vec3 BodyEuler() const { return glm::degrees(glm::eulerAngles(body->transform().localRotation())); }

    // Divides the durations in use evenly: 20 frames for a one-second state, 10 for a 0.5 s bounce
    // and 4 for a 0.2 s fade. Another step length would move the checks off those ends.
    static constexpr float k_Frame = 0.05f;
    // Grows through the whole test in call order. Tests compare the complete list, so clear it
    // first when just the later calls matter.
    Calls calls;
    GameObject* car = nullptr;
    GameObject* body = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateOnItsFirstUpdate)
{
    EXPECT_TRUE(InState("Idle")) << "answered before the first update too";
    EXPECT_TRUE(calls.empty());
    // The first update enters Idle and then also moves its clock, so one frame of 0.05 s in a
    // state of length 1 already reads 0.05, not 0.
    Frames(1);
    EXPECT_EQ(calls, (Calls{"Enter Idle"}));
    const AnimatorStateInfo info = animator->GetCurrentStateInfo();
    EXPECT_EQ(info.nameHash, Animator::StringToHash("Idle"));
    EXPECT_NEAR(info.normalizedTime, 0.05f, 1e-5f);
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_TRUE(info.loop);
}

TEST_F(AnimatorTest, BoolParametersDriveTransitionsAndHooksComeInOrder)
{
    Frames(1);
    animator->SetBool("Moving", true);
    EXPECT_TRUE(animator->GetBool("Moving"));
    Frames(1);
    EXPECT_TRUE(InState("Running"));
    // The switch comes after the clock has moved for this frame, so Running has played nothing
    // yet. That differs from the very first state, which does advance in the frame that enters it.
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.0f) << "a new state starts from 0";

    // The hash overload reaches the same parameter as the name; the fall back to Idle below
    // depends on it.
    animator->SetBool(Animator::StringToHash("Moving"), false);
    Frames(1);
    EXPECT_TRUE(InState("Idle"));
    EXPECT_EQ(calls, (Calls{"Enter Idle", "Exit Idle", "Enter Running", "Exit Running", "Enter Idle"}));
}

TEST_F(AnimatorTest, UpdateHooksRunEveryFrameTheStatePlays)
{
    auto controller = std::make_shared<AnimatorController>();
    AnimatorState& state = controller->AddState("Only", 1.0f, true);
    auto recorder = std::make_shared<HookRecorder>(&calls, "Only");
    // Update calls are recorded on request. The exact lists in the other tests have no Update
    // entries and would break if these were recorded there.
    recorder->recordUpdates = true;
    state.behaviours.push_back(recorder);
    animator->SetController(controller);
    Frames(3);
    // Three frames give three updates: the frame that enters the state also updates it, after the
    // enter hook.
    EXPECT_EQ(calls, (Calls{"Enter Only", "Update Only", "Update Only", "Update Only"}));
    // The state keeps the very object that was pushed, not a copy, so the pointers match.
    EXPECT_EQ(animator->GetBehaviour<HookRecorder>(), recorder.get());
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionItFires)
{
    Frames(1);
    animator->SetTrigger("Hit");
    Frames(1);
    ASSERT_TRUE(InState("Hit"));
    // GetBool on a trigger tells whether it is still waiting. It reads false here because the move
    // into Hit used it up.
    EXPECT_FALSE(animator->GetBool("Hit")) << "consumed";
    // Five frames are 0.25 s, well inside the one-second hit, so the state cannot have ended and
    // been entered again in between.
    Frames(5);
    EXPECT_TRUE(InState("Hit")) << "not restarted by the same trigger";
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Enter Hit"), 1);
}

// Covers a trigger set when no transition can use it: it is kept, not dropped at the end of the
// frame. From entering Hit the test runs 10 + 11 = 21 frames. The 20th brings the clock to 1.0 and
// leaves for Idle, and the 21st takes the waiting trigger back into Hit. That extra frame is
// needed because the exit and the trigger are not both taken in one update.
TEST_F(AnimatorTest, ATriggerNoTransitionTakesWaitsUntilOneDoes)
{
    Frames(1);
    animator->SetTrigger("Hit");
    Frames(1);
    animator->SetTrigger("Hit"); // in Hit already: from any state to itself is not allowed
    Frames(10);
    EXPECT_TRUE(InState("Hit"));
    EXPECT_TRUE(animator->GetBool("Hit"));
    Frames(11); // the hit ends after its one second, then the waiting trigger fires in the next update
    EXPECT_TRUE(InState("Hit"));
    EXPECT_FALSE(animator->GetBool("Hit"));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Enter Hit"), 2);
    animator->ResetTrigger("Hit");
}

TEST_F(AnimatorTest, ExitTimeLeavesTheStateWhenItsTimeIsUp)
{
    Frames(1);
    animator->SetTrigger("Hit");
    Frames(1);
    Frames(19); // 0.95 s into the one-second hit
    EXPECT_TRUE(InState("Hit"));
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.95f, 1e-4f);
    // The 20th frame brings the clock to 1.0, which satisfies the exit time. No parameter is
    // involved.
    Frames(1);
    EXPECT_TRUE(InState("Idle"));
    EXPECT_EQ(calls.back(), "Enter Idle");
    // The old state's exit hook comes directly before the new state's enter hook, so the last two
    // entries belong to this one switch.
    EXPECT_EQ(calls[calls.size() - 2], "Exit Hit");
}

TEST_F(AnimatorTest, SpeedAndSpeedParameterScaleTheClock)
{
    Frames(1);
    animator->SetSpeed(2.0f);
    // One frame at speed 1 gave 0.05; two frames at speed 2 add 2 × 0.1, which makes 0.25.
    Frames(2);
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.25f, 1e-4f);

    // Back to 1, so that the next figure shows the parameter's factor alone. Two frames of 0.05 s
    // times a JumpSpeed of 3 give 0.3; with the animator's speed still at 2 it would be 0.6.
    animator->SetSpeed(1.0f);
    animator->SetFloat("JumpSpeed", 3.0f);
    animator->SetBool("Sliding", true);
    animator->Play("Slide");
    Frames(2);
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.3f, 1e-4f);
}

TEST_F(AnimatorTest, StandsStillWhileTheGameIsPaused)
{
    Frames(2);
    // Two frames have brought the clock to 0.1. With a time scale of 0 the next five frames still
    // run but add no time.
    Time::SetTimeScale(0.0f);
    Frames(5);
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.1f, 1e-4f);
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceWithTheHooks)
{
    Frames(1);
    // The second argument is the starting point as a fraction of the state's length. No frame is
    // stepped before the checks, so the switch and both hooks must happen inside this call.
    animator->Play("Hit", 0.5f);
    EXPECT_TRUE(InState("Hit"));
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.5f);
    EXPECT_EQ(calls, (Calls{"Enter Idle", "Exit Idle", "Enter Hit"}));
}

TEST_F(AnimatorTest, RunningBouncesAndLeansTheBody)
{
    animator->SetBool("Moving", true);
    Frames(1); // enters Idle, then Running
    ASSERT_TRUE(InState("Running"));
    EXPECT_NEAR(BodyPosition().y, 0.5f, 1e-4f) << "a bounce starts on the ground";

    // Half of the pass, where the bounce has its full value of 1. The body stands 0.1 above its
    // rest of 0.5.
    Frames(5); // a quarter... 0.25 s of a 0.5 s pass: the top of the hop
    EXPECT_NEAR(BodyPosition().y, 0.6f, 1e-4f);
    EXPECT_NEAR(BodyEuler().z, 0.0f, 1e-3f) << "TurningDir 1: going straight";

    // In the values tested the lean is (1 − TurningDir) × 10 degrees: 2 gives −10, 1 gives 0 and 0
    // gives 10. The parameter is read again while the state plays, so no new transition is needed.
    animator->SetFloat("TurningDir", 2.0f);
    Frames(5); // the end of the pass: back on the ground
    EXPECT_NEAR(BodyPosition().y, 0.5f, 1e-4f);
    EXPECT_NEAR(BodyEuler().z, -10.0f, 1e-3f) << "leans into a right turn";
    animator->SetFloat("TurningDir", 0.0f);
    Frames(1);
    EXPECT_NEAR(BodyEuler().z, 10.0f, 1e-3f) << "and into a left one";
}

TEST_F(AnimatorTest, AHitFlipsTheBodyAndPartsGoBackToRest)
{
    Frames(1);
    animator->SetTrigger("Hit");
    Frames(1);
    // 0.25 s of a one-second turn of 360 degrees is 90 degrees.
    Frames(5); // a quarter of the flip
    EXPECT_NEAR(BodyEuler().x, 90.0f, 0.1f);
    Frames(15); // the hit is over: idle moves nothing
    ASSERT_TRUE(InState("Idle"));
    // The dot product with the identity quaternion is the body's own w. It is 1 for no rotation,
    // while a full 360-degree turn left in place would give −1. So this tells a restored rest pose
    // from a finished flip.
    EXPECT_NEAR(glm::dot(body->transform().localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), 1.0f, 1e-4f);
    EXPECT_NEAR(BodyPosition().y, 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, PosesFadeOverTheTransitionDuration)
{
    animator->SetBool("Moving", true);
    // One frame is enough to enter Idle and go on to Running, whose clock is then at 0. The ten
    // frames below therefore make exactly one pass.
    Frames(1);
    Frames(10); // a whole bounce: the body is at rest height
    animator->SetBool("Sliding", true);
    Frames(1); // into Slide with a 0.2 s fade: a quarter done after this frame
    // The current state is already the target while the pose is still blending, so the state's
    // name alone does not say that the fade is over.
    ASSERT_TRUE(InState("Slide"));
    EXPECT_TRUE(animator->IsInTransition());
    // The fade counts the frame of the switch: 0.05 / 0.2 is a quarter. Slide squashes y to 0.6,
    // which is 0.4 below the rest of 1, so a quarter of the way gives 0.9.
    EXPECT_NEAR(body->transform().localScale().y, 1.0f - 0.4f * 0.25f, 1e-4f);
    // Four frames of 0.05 s in total complete the 0.2 s fade, and Slide's full scale applies.
    Frames(3);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(body->transform().localScale().y, 0.6f, 1e-4f) << "squashed";
    EXPECT_NEAR(body->transform().localScale().x, 1.2f, 1e-4f);
}

TEST_F(AnimatorTest, DisablingPutsThePartsBackAndStartsOverFromTheDefaultState)
{
    animator->SetBool("Moving", true);
    // The first frame reaches Running at 0 and the next five bring it to the top of the hop, 0.6.
    // The assertion below makes sure there is a displacement to undo.
    Frames(6);
    ASSERT_GT(BodyPosition().y, 0.55f);
    animator->SetEnabled(false);
    // No frame lies between the call and this check, so disabling itself has to put the parts
    // back.
    EXPECT_NEAR(BodyPosition().y, 0.5f, 1e-6f);
    // Cleared after disabling, so the list below holds just what the restart calls.
    calls.clear();
    animator->SetEnabled(true);
    Frames(1);
    // Parameters survive disabling but the current state does not. The restart enters Idle, finds
    // Moving still true and goes on to Running in the same frame.
    EXPECT_EQ(calls, (Calls{"Enter Idle", "Exit Idle", "Enter Running"})) << "Moving kept its value";
}

TEST_F(AnimatorTest, RebindTakesTheNewPlacementAsRest)
{
    animator->SetBool("Moving", true);
    Frames(6);
    animator->Rebind();
    EXPECT_NEAR(BodyPosition().y, 0.5f, 1e-6f);
    // Set after Rebind, yet it counts as the new rest. So the rest is taken when the animator next
    // updates, not inside the Rebind call.
    body->transform().SetLocalPosition(glm::vec3(0.0f, 2.0f, 0.0f));
    // Rebind keeps the state and its clock. Running stood at 0.25 s of its 0.5 s pass, and five
    // frames finish it. Had it started over, the body would be in mid-hop here and not at 2.0.
    Frames(5); // to the end of the pass: the bounce is back on its rest
    EXPECT_NEAR(BodyPosition().y, 2.0f, 1e-4f);
}

TEST_F(AnimatorTest, ACopyMovesItsOwnParts)
{
    auto prototype = GameObject::CreateTemplate("car");
    GameObject* prototypeBody = GameObject::Create("Body", &prototype->transform());
    // This controller records into the same list as the fixture's car, which runs in the same
    // frames. The order of hooks would be mixed, so the test looks at states and positions
    // instead.
    prototype->AddComponent<Animator>()->SetController(MakeCarController(&calls));
    prototype->GetComponent<Animator>()->SetBool("Moving", true);

    GameObject* copy = Instantiate(*prototype);
    Animator* copied = copy->GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->GetBool("Moving")) << "the parameter values are copied";
    Frames(6);
    EXPECT_TRUE(copied->GetCurrentStateInfo().IsName("Running"));
    // The copy's body rests at height 0 and is near the top of its 0.1 hop after six frames. It
    // moves only if the copy has found its own child and not the template's.
    EXPECT_GT(copy->Find("Body")->transform().localPosition().y, 0.05f);
    EXPECT_EQ(prototypeBody->transform().localPosition().y, 0.0f) << "the template stays untouched";
}

TEST_F(AnimatorTest, UnknownParametersAndWrongTypesAreLoggedOnce)
{
    LogCapture log;
    animator->SetBool("Jumping", true);
    // The same unknown name is used three times here, twice to set and once to read, and still
    // gives a single error. Without that, a call made in every frame would flood the log.
    animator->SetBool("Jumping", true);
    EXPECT_FALSE(animator->GetBool("Jumping"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'car'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Jumping'"));

    animator->SetFloat("Moving", 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Moving' is a bool, not a float"));
    // A write of the wrong type is refused as a whole: the 1.0 is not converted to true.
    EXPECT_FALSE(animator->GetBool("Moving"));
    animator->SetTrigger("Hit");
    EXPECT_TRUE(animator->GetBool("Hit")) << "a trigger reads like a bool";
    // One error for Jumping and one for Moving. Reading the trigger as a bool adds none.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(AnimatorTest, UnknownStatesAndPartsAreLogged)
{
    LogCapture log;
    animator->Play("Fly");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no state named 'Fly'"));
    // A failed Play leaves the current state as it was.
    EXPECT_TRUE(InState("Idle"));

    // No frame has run yet, so the part is already gone when the first update looks for it. The
    // body pointer must not be used after this, which rules out BodyPosition and BodyEuler.
    DestroyImmediate(body);
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no part named 'Body'"));
}

TEST_F(AnimatorTest, ABrokenControllerIsRefused)
{
    auto broken = std::make_shared<AnimatorController>();
    // A transition with no conditions whose target is not in the controller. SetController checks
    // such names up front, so the mistake shows before the transition is ever taken.
    broken->AddState("Idle").transitions.push_back(AnimatorTransition{"Nowhere", {}});
    LogCapture log;
    animator->SetController(broken);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no state named 'Nowhere'"));
    EXPECT_EQ(animator->controller()->name, "car") << "the working one stays";
}

// Sets an integer parameter on entering its state, as a random-variant behaviour would, and may send the
// animator on to another state from its hook.
class EnterAction : public StateMachineBehaviour
{
public:
    // An empty name means the behaviour just counts and stays in the state.
    explicit EnterAction(std::string next = {}) : m_Next(std::move(next)) {}

    void OnStateEnter(Animator& animator, const AnimatorStateInfo&) override
    {
        // Adding to the old value makes Variant a count of entries over the states that carry this
        // behaviour.
        animator.SetInteger("Variant", animator.GetInteger("Variant") + 1);
        if (!m_Next.empty())
        {
            animator.Play(m_Next);
        }
    }

private:
    std::string m_Next;
};

TEST_F(AnimatorTest, HooksMayChangeParametersAndTheState)
{
    auto controller = MakeCarController(&calls);
    // Appended behind the recorder that is already in the state, so the entry is recorded before
    // the action moves the animator on. In front of it, Enter Running would be listed before Enter
    // Idle.
    controller->states[0].behaviours.push_back(std::make_shared<EnterAction>("Running"));
    controller->states[1].behaviours.push_back(std::make_shared<EnterAction>());
    animator->SetController(controller);
    // Running is left again when Moving is false, so it has to be true for the state to hold. It
    // also makes Idle's own transition to Running ready, and the single Enter Running below shows
    // that it is not taken a second time.
    animator->SetBool("Moving", true);
    Frames(1);
    EXPECT_TRUE(InState("Running"));
    // One entry into Idle and one into Running, each adding 1.
    EXPECT_EQ(animator->GetInteger("Variant"), 2);
    EXPECT_EQ(calls, (Calls{"Enter Idle", "Exit Idle", "Enter Running"}));
}

TEST_F(AnimatorTest, ALoopingStateReachesAFractionalExitTimeEveryPass)
{
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("Go", AnimatorParameterType::Bool);
    AnimatorState& loop = controller->AddState("Loop", 1.0f, true);
    AnimatorTransition leave{"Other", {{"Go", AnimatorConditionMode::If, 0.0f}}};
    leave.hasExitTime = true;
    // A fraction of one pass: in this looping state it comes due at 0.5, 1.5, 2.5 and so on.
    leave.exitTime = 0.5f;
    loop.transitions.push_back(leave);
    controller->AddState("Other", 1.0f, true).transitions.push_back(AnimatorTransition{"Loop", {}});
    // Other goes back to Loop just when Go is off. Without this condition it would leave at once,
    // and the last check could find Loop again.
    controller->states[1].transitions[0].conditions.push_back({"Go", AnimatorConditionMode::IfNot, 0.0f});
    animator->SetController(controller);

    Frames(14); // 0.7 of the first pass: past the exit time, but Go was not set when it passed
    animator->SetBool("Go", true);
    Frames(15);
    EXPECT_TRUE(InState("Loop")) << "waits for the next pass";
    // 14 + 15 = 29 frames of 0.05 s. The time counts finished passes and is not wrapped to 0.45,
    // which is how the second exit point at 1.5 can be told from the first.
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 1.45f, 1e-4f);
    // Frame 30 lands right on 1.5, where rounding may fall to either side. Frame 31 at 1.55 is
    // past it for certain.
    Frames(2);
    EXPECT_TRUE(InState("Other"));
}

TEST_F(AnimatorTest, StateHashesAreStable)
{
    EXPECT_EQ(Animator::StringToHash("Hit"), Animator::StringToHash(std::string("Hit")));
    // Names are case-sensitive: "hit" is a different state from "Hit".
    EXPECT_NE(Animator::StringToHash("Hit"), Animator::StringToHash("hit"));
    EXPECT_TRUE(animator->HasState(Animator::StringToHash("Slide")));
    EXPECT_TRUE(animator->HasParameter("Variant"));
    EXPECT_FALSE(animator->HasParameter("Nope"));
}

} // namespace
