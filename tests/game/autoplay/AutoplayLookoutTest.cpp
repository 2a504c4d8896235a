#include "game/autoplay/AutoplayLookout.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "game/track/placeholders/TriggerableBoosterController.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

namespace
{

constexpr float k_Horizon = 30.0f;

// The car in the left lane at z 0, its box one unit deep: its front at 0.5, its back at -0.5.
class AutoplayLookoutTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        car.position = glm::vec3(AutoplayLookout::LaneX(0), 0.84f, 0.0f);
        car.halfDepth = 0.5f;
    }

    // A trigger box in the middle lane from `fromZ` to `toZ`; a boost pad when `pad`, else a coin.
    void Place(float fromZ, float toZ, bool pad)
    {
        engine::GameObject* holder = engine::GameObject::Create(pad ? "Booster" : "Coin");
        if (pad)
        {
            holder->AddComponent<TriggerableBoosterController>();
        }
        engine::GameObject* box = engine::GameObject::Create("Trigger", &holder->transform());
        box->SetLayer(pad ? engine::LayerMask::k_Trigger : engine::LayerMask::k_Collectable);
        auto* collider = box->AddComponent<engine::BoxCollider>();
        collider->SetIsTrigger(true);
        collider->SetCenter(glm::vec3(AutoplayLookout::LaneX(1), 0.5f, 0.5f * (fromZ + toZ)));
        collider->SetSize(glm::vec3(2.0f, 1.0f, toZ - fromZ));
    }

    // A bar across the middle lane from `fromZ` to `toZ`, high enough to slide under.
    void PlaceBar(float fromZ, float toZ)
    {
        engine::GameObject* bar = engine::GameObject::Create("Bar");
        bar->SetLayer(engine::LayerMask::k_Obstacle);
        auto* collider = bar->AddComponent<engine::BoxCollider>();
        collider->SetCenter(glm::vec3(AutoplayLookout::LaneX(1), 1.5f, 0.5f * (fromZ + toZ)));
        collider->SetSize(glm::vec3(2.0f, 1.0f, toZ - fromZ));
    }

    AutoplayPlanner::Lane Look() { return Look(nullptr); }

    AutoplayPlanner::Lane Look(AutoplayLookout::Obstacle* nearest)
    {
        lookout.Survey(car, k_Horizon);
        AutoplayPlanner::Lane plan;
        const AutoplayLookout::Obstacle seen = lookout.Scan(1, car, k_Horizon, k_Horizon, plan);
        if (nearest != nullptr)
        {
            *nearest = seen;
        }
        return plan;
    }

    AutoplayLookout::Car car;
    AutoplayLookout lookout;
};

TEST_F(AutoplayLookoutTest, APadBesideTheCarsBodyIsStillAvoidedUntilItsBackHasPassed)
{
    // Behind the front but beside the body: a change into the lane now would drive onto it.
    Place(-1.0f, 0.0f, true);
    const AutoplayPlanner::Lane plan = Look();
    EXPECT_TRUE(plan.avoided.Overlaps(0.0f, 0.1f));
    // Half a unit on, the back is past the pad's far end.
    EXPECT_FALSE(plan.avoided.Overlaps(0.55f, k_Horizon));
}

TEST_F(AutoplayLookoutTest, WhatTheCarHasLeftBehindIsNotInThePlan)
{
    Place(-3.0f, -2.0f, true);
    Place(-3.0f, -2.0f, false);
    const AutoplayPlanner::Lane plan = Look();
    EXPECT_EQ(plan.avoided.count, 0);
    EXPECT_EQ(plan.pickups.count, 0);
}

TEST_F(AutoplayLookoutTest, APickUpAheadIsTakenFromTheFrontsArrivalUntilTheBackLeavesIt)
{
    Place(5.0f, 5.5f, false);
    const AutoplayPlanner::Lane plan = Look();
    ASSERT_EQ(plan.pickups.count, 1);
    EXPECT_FLOAT_EQ(plan.pickups.items[0].from, 4.5f);
    EXPECT_FLOAT_EQ(plan.pickups.items[0].to, 6.0f);
    EXPECT_EQ(plan.avoided.count, 0) << "a coin is no pad";
}

// Two bars to slide under with a slide lasting 13 units: the second close enough for one slide to pass both,
// or too far for it. A slide cannot be renewed while it lasts, so the one begun for the first must last to
// the second.
struct SlideCase
{
    const char* name;
    float secondFrom;
    float slidUntil; // the end of the stretch the first slide is timed by, from the car's front
};

class AutoplayLookoutSlideTest : public AutoplayLookoutTest, public ::testing::WithParamInterface<SlideCase>
{
};

TEST_P(AutoplayLookoutSlideTest, TheFirstSlideIsTimedByTheLastBarItCanPass)
{
    car.slideLength = 13.0f;
    PlaceBar(6.0f, 6.5f);
    PlaceBar(GetParam().secondFrom, GetParam().secondFrom + 0.5f);
    AutoplayLookout::Obstacle nearest;
    const AutoplayPlanner::Lane plan = Look(&nearest);
    ASSERT_EQ(nearest.need, AutoplayLookout::Need::Slide);
    EXPECT_FLOAT_EQ(nearest.distance, 5.5f);
    EXPECT_FLOAT_EQ(nearest.distance + nearest.depth, GetParam().slidUntil);
    EXPECT_EQ(plan.blocked.count, 0) << "both bars can be slid under";
}

INSTANTIATE_TEST_SUITE_P(Bars, AutoplayLookoutSlideTest,
                         ::testing::Values(SlideCase{"CloseBehindInOneSlide", 12.0f, 12.0f},
                                           SlideCase{"FarBehindInTwo", 20.0f, 6.0f}),
                         [](const ::testing::TestParamInfo<SlideCase>& param) { return param.param.name; });

// A slide already running: a bar it reaches over needs nothing more, even one too near to begin a slide for;
// a bar behind its end needs a new slide, which can be under way only a rearm after the running one is over.
struct RunningSlideCase
{
    const char* name;
    float slideLeft;
    float barFrom;
    bool blocked;
};

class AutoplayLookoutRunningSlideTest : public AutoplayLookoutTest,
                                        public ::testing::WithParamInterface<RunningSlideCase>
{
};

TEST_P(AutoplayLookoutRunningSlideTest, ABarIsSlidUnderByTheRunningSlideOrANewOneInTime)
{
    car.slideLength = 13.0f;
    car.slideLeft = GetParam().slideLeft;
    car.rearm = 1.0f;
    PlaceBar(GetParam().barFrom, GetParam().barFrom + 0.5f);
    AutoplayLookout::Obstacle nearest;
    const AutoplayPlanner::Lane plan = Look(&nearest);
    ASSERT_EQ(nearest.need, AutoplayLookout::Need::Slide);
    EXPECT_EQ(plan.blocked.count > 0, GetParam().blocked);
    EXPECT_EQ(plan.locked.count > 0, !GetParam().blocked) << "the lane keeps the slide it passes with";
}

INSTANTIATE_TEST_SUITE_P(Bars, AutoplayLookoutRunningSlideTest,
                         ::testing::Values(RunningSlideCase{"AlreadyOverTheCarsFront", 8.0f, 1.0f, false},
                                           RunningSlideCase{"AheadWithinTheRunningSlide", 8.0f, 5.0f, false},
                                           RunningSlideCase{"JustBehindItsEnd", 4.0f, 5.0f, true},
                                           RunningSlideCase{"FarEnoughBehindForANewSlide", 2.0f, 5.0f,
                                                            false}),
                         [](const ::testing::TestParamInfo<RunningSlideCase>& param)
                         { return param.param.name; });

// The ground under a place asked about again is measured anew once it changed: a platform raised, then
// taken away.
TEST_F(AutoplayLookoutTest, TheGroundAskedAboutAgainIsMeasuredAnewOnceItChanged)
{
    engine::GameObject* platform = engine::GameObject::Create("Platform");
    platform->SetLayer(engine::LayerMask::k_Walkable);
    platform->transform().SetPosition(glm::vec3(0.0f, 0.5f, 10.0f));
    platform->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(2.0f, 1.0f, 4.0f));
    EXPECT_NEAR(lookout.GroundHeight(0.0f, 10.0f), 1.0f, 0.02f);
    EXPECT_NEAR(lookout.GroundHeight(0.0f, 10.0f), 1.0f, 0.02f) << "asked again";

    platform->transform().SetPosition(glm::vec3(0.0f, 1.5f, 10.0f));
    EXPECT_NEAR(lookout.GroundHeight(0.0f, 10.0f), 2.0f, 0.02f) << "raised";
    platform->SetActive(false);
    EXPECT_EQ(lookout.GroundHeight(0.0f, 10.0f), 0.0f) << "taken away: the road";
}

} // namespace
