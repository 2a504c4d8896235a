/*
 * Runs a slide with a Slide state added to the car's animator and checks that the controller's
 * variant lock is set during that state and released after it.
 */
#include "game/vehicle/SlideBehaviour.h"

#include "game/vehicle/VehicleFixture.h"

using namespace vehicle_testing;

namespace
{

class SlideBehaviourTest : public VehicleFixture
{
};

TEST_F(SlideBehaviourTest, TheSlideStateLocksTheVariantWhileItPlays)
{
    // Starts from the shared run controller, whose states[0] is Run, and adds a way into Slide and
    // back. Neither transition waits for an exit time, so the state follows the Sliding parameter.
    auto controllerDescription = std::make_shared<engine::AnimatorController>(*RunController(false));
    engine::AnimatorState& slide = controllerDescription->AddState("Slide", 0.5f, false);
    slide.behaviours.push_back(std::make_shared<SlideBehaviour>());
    slide.transitions.push_back(engine::AnimatorTransition{
        "Run", {{"Sliding", engine::AnimatorConditionMode::IfNot, 0.0f}}, false, 1.0f, 0.0f, false});
    controllerDescription->states[0].transitions.push_back(engine::AnimatorTransition{
        "Slide", {{"Sliding", engine::AnimatorConditionMode::If, 0.0f}}, false, 1.0f, 0.0f, false});
    driverAnimator->SetController(controllerDescription);

    BeginRun();
    controller->Slide();
    Step();
    EXPECT_TRUE(controller->lockRandomSlide);
    ASSERT_NE(StepUntil([this] { return !controller->isSliding(); }), -1);
    // One more frame lets the animator see that Sliding is off and leave the state, which releases
    // the lock.
    Step();
    EXPECT_FALSE(controller->lockRandomSlide);
}

} // namespace
