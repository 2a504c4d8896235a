/*
 * Checks the lane the planner steers to first on small roads written by hand. Most cases start
 * from the same open road, add spans to its three lanes and compare the answer of FirstMove: -1
 * for one lane to the left, 0 to stay, 1 for one lane to the right. Spans are given in units ahead
 * of the car, and as a step is one unit long, a wall at 10 is ten steps away. Two further tests
 * look at a plan past a dead end and at the fixed-size list that holds the spans.
 */
#include "game/autoplay/AutoplayPlanner.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

// A road of 48 steps of one unit; a lane change leaves its lane after one step, reaches the new one after one
// and settles after two.
AutoplayPlanner::Road OpenRoad(int currentLane)
{
    AutoplayPlanner::Road road;
    road.currentLane = currentLane;
    road.stepLength = 1.0f;
    road.leaveSteps = 1;
    road.enterSteps = 1;
    road.changeSteps = 2;
    return road;
}

struct PlanCase
{
    // Becomes part of the test's name, so it has to be unique among the cases and made of letters
    // and digits only.
    std::string name;
    int currentLane;
    // Changes the open road in place; what it does not touch keeps the values OpenRoad gave it.
    std::function<void(AutoplayPlanner::Road&)> build;
    int expected;
};

class AutoplayPlannerTest : public ::testing::TestWithParam<PlanCase>
{
};

TEST_P(AutoplayPlannerTest, FirstMove)
{
    AutoplayPlanner::Road road = OpenRoad(GetParam().currentLane);
    GetParam().build(road);
    EXPECT_EQ(AutoplayPlanner::FirstMove(road), GetParam().expected);
}

// Where both neighbours are equally good the expected answer is the left one, as for the wall far
// ahead and the boost pad. A case that expects 1 therefore has to spoil the left lane, leave no
// lane there, or make the right one better.
INSTANTIATE_TEST_SUITE_P(
    Roads, AutoplayPlannerTest,
    ::testing::Values(PlanCase{"AnOpenRoadKeepsTheLane", 1, [](AutoplayPlanner::Road&) {}, 0},
                      PlanCase{"AWallFarAheadIsLeftSoonerRatherThanLater", 1,
                               [](AutoplayPlanner::Road& r) { r.lanes[1].blocked.Add(30.0f, 32.0f); }, -1},
                      PlanCase{"AWallWithTheLeftLaneBlockedToo", 1,
                               [](AutoplayPlanner::Road& r)
                               {
                                   r.lanes[1].blocked.Add(10.0f, 12.0f);
                                   r.lanes[0].blocked.Add(10.0f, 12.0f);
                               },
                               1},
                      PlanCase{"NoLaneIsChangedIntoAJumpInTheMaking", 1,
                               [](AutoplayPlanner::Road& r)
                               {
                                   r.lanes[1].blocked.Add(6.0f, 8.0f);
                                   // A change begun now would reach lane 0 after one step, inside
                                   // the locked span from 0 to 8, and the wall at 6 comes before
                                   // that span ends. Only the right lane is left.
                                   r.lanes[0].locked.Add(0.0f, 8.0f);
                               },
                               1},
                      PlanCase{"PickUpsDoNotPutAChangeOffToTheLastMomentBeforeAJump", 1,
                               [](AutoplayPlanner::Road& r)
                               {
                                   // Changing at step 4 would still arrive as the jump's run-up begins and
                                   // take two pick-ups on the way; the plan keeps steps in hand instead.
                                   r.lanes[1].blocked.Add(10.0f, 12.0f);
                                   r.lanes[1].pickups.Add(3.0f, 4.0f);
                                   r.lanes[1].pickups.Add(4.0f, 5.0f);
                                   // A change settles after two steps, so one begun at step 4
                                   // settles at 6, just where this span starts.
                                   r.lanes[0].locked.Add(6.0f, 10.0f);
                                   r.lanes[2].blocked.Add(0.0f, 40.0f);
                               },
                               -1},
                      PlanCase{"AJumpInTheOwnLaneIsNoReasonToLeave", 1,
                               [](AutoplayPlanner::Road& r) { r.lanes[1].locked.Add(2.0f, 8.0f); }, 0},
                      PlanCase{"TooLateToChangeIsStillTheLongestWay", 1,
                               [](AutoplayPlanner::Road& r)
                               {
                                   // Every lane ends in a wall, so no plan gets through. Staying
                                   // still gains one unit before the wall, while both neighbours
                                   // are blocked from 0 on.
                                   r.lanes[1].blocked.Add(1.0f, 3.0f);
                                   r.lanes[0].blocked.Add(0.0f, 40.0f);
                                   r.lanes[2].blocked.Add(0.0f, 40.0f);
                               },
                               0},
                      PlanCase{"TheCarDoesNotClimbOntoAPlatformSideways", 1,
                               [](AutoplayPlanner::Road& r)
                               {
                                   r.lanes[1].blocked.Add(5.0f, 7.0f);
                                   // The car is on the ground and lane 0 is raised beside it,
                                   // which rules that lane out as a wall would, though nothing in
                                   // it is blocked.
                                   r.lanes[0].raised.Add(0.0f, 20.0f);
                               },
                               1},
                      PlanCase{"ARampAheadInItsOwnLaneDoesNotLiftItOntoThePlatformBeside", 0,
                               [](AutoplayPlanner::Road& r)
                               {
                                   r.lanes[0].blocked.Add(12.0f, 14.0f);
                                   // The ramp starts at 1, so the car at 0 is still on the ground
                                   // while lane 1 beside it is raised up to 6. The answer is to
                                   // stay for now: the wall in its own lane is not reached until
                                   // 12, which leaves room to change once the platform has ended.
                                   r.lanes[0].raised.Add(1.0f, 10.0f);
                                   r.lanes[1].raised.Add(-4.0f, 6.0f);
                                   r.lanes[2].blocked.Add(0.0f, 40.0f);
                               },
                               0},
                      PlanCase{"ButItDrivesOffOne", 0,
                               [](AutoplayPlanner::Road& r)
                               {
                                   // Here the raised span begins at 0, so the car is already up
                                   // and may go down sideways into lane 1 before the wall at 8.
                                   r.lanes[0].raised.Add(0.0f, 8.0f);
                                   r.lanes[0].blocked.Add(8.0f, 10.0f);
                               },
                               1},
                      PlanCase{"TwoLanesAcrossWhenOnlyTheFarOneIsOpen", 0,
                               [](AutoplayPlanner::Road& r)
                               {
                                   // The answer is a single move, so the way to lane 2 shows only
                                   // as its first change, into lane 1, although that lane is
                                   // blocked at the same place.
                                   r.lanes[0].blocked.Add(20.0f, 22.0f);
                                   r.lanes[1].blocked.Add(20.0f, 22.0f);
                               },
                               1},
                      PlanCase{"AZipperIsCrossedInOneSweep", 2,
                               [](AutoplayPlanner::Road& r)
                               {
                                   // Two lane changes one after the other take too long; the second key
                                   // pressed while the car is still crossing makes it.
                                   r.leaveSteps = 2;
                                   r.changeSteps = 4;
                                   // Two separate changes of 4 steps each would need 8, but lanes
                                   // 1 and 2 are walled from 6 on. The sweep over both lanes is
                                   // done after 6 steps and in the far lane from step 4.
                                   r.crossSteps = 5;
                                   r.farEnterSteps = 4;
                                   r.acrossSteps = 6;
                                   r.lanes[0].blocked.Add(-5.0f, 1.0f);
                                   r.lanes[1].blocked.Add(-5.0f, 1.0f);
                                   r.lanes[1].blocked.Add(6.0f, 8.0f);
                                   r.lanes[2].blocked.Add(6.0f, 8.0f);
                               },
                               -1},
                      PlanCase{"PickUpsDecideBetweenSafeLanes", 1,
                               [](AutoplayPlanner::Road& r)
                               {
                                   // Puts seven pick-ups into lane 2, at 10, 13 and so on up to
                                   // 28. No lane is blocked, so they alone turn the answer from
                                   // staying to going right.
                                   for (float z = 10.0f; z < 30.0f; z += 3.0f)
                                   {
                                       r.lanes[2].pickups.Add(z, z + 1.0f);
                                   }
                               },
                               1},
                      PlanCase{"ABoostPadIsSteeredAround", 1,
                               [](AutoplayPlanner::Road& r) { r.lanes[1].avoided.Add(10.0f, 12.0f); }, -1},
                      PlanCase{"ALessonAheadWantsItsLaneBeforeTheSteeringStops", 2,
                               [](AutoplayPlanner::Road& r)
                               {
                                   r.steeringEnds = 20.0f;
                                   r.preferredLane = 1;
                               },
                               -1},
                      PlanCase{"NoChangeOnceTheSteeringHasStopped", 2,
                               [](AutoplayPlanner::Road& r)
                               {
                                   // With no distance left to steer in, the wish for lane 1 no
                                   // longer counts and the car keeps lane 2.
                                   r.steeringEnds = 0.0f;
                                   r.preferredLane = 1;
                               },
                               0}),
    [](const ::testing::TestParamInfo<PlanCase>& param) { return param.param.name; });

TEST(AutoplayPlanner, ADeadEndDoesNotStopThePlanFromLookingFurther)
{
    // Lane 1 is walled in ahead; lane 2 is open but for a wall further on that lane 0 does not have.
    AutoplayPlanner::Road road = OpenRoad(1);
    road.lanes[1].blocked.Add(6.0f, 8.0f);
    road.lanes[2].blocked.Add(16.0f, 18.0f);
    // With this wall each lane is blocked somewhere within the 48 steps, so staying in one lane is
    // never enough. Lane 0 is clear up to 30 and lane 2 only up to 16, and the first move goes
    // left.
    road.lanes[0].blocked.Add(30.0f, 31.0f);
    road.lanes[1].blocked.Add(30.0f, 31.0f);
    EXPECT_EQ(AutoplayPlanner::FirstMove(road), -1);
}

TEST(AutoplayPlanner, SpansKeepTheFirstOnesWhenFull)
{
    AutoplayPlanner::Spans<2> spans;
    spans.Add(0.0f, 1.0f);
    spans.Add(5.0f, 6.0f);
    // The list has room for two, so this span is dropped without an error: the count stays 2 and
    // the last check finds nothing at 10 to 11.
    spans.Add(10.0f, 11.0f);
    EXPECT_EQ(spans.count, 2);
    EXPECT_TRUE(spans.Overlaps(0.5f, 0.6f));
    EXPECT_TRUE(spans.Overlaps(4.0f, 5.5f));
    // Touching is not overlapping: 1 to 5 fills the gap between the two spans exactly and meets
    // both at their ends.
    EXPECT_FALSE(spans.Overlaps(1.0f, 5.0f));
    EXPECT_FALSE(spans.Overlaps(10.0f, 11.0f));
}

} // namespace
