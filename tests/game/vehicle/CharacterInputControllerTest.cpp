/*
 * Drives the car controller through a simulated run and checks lanes, slides, jumps, run resets
 * and power-ups. Tests usually begin with BeginRun, feed a key, a swipe or a direct call, step
 * frames, and then read the controller, the track, both animators, the hit box and the recorded
 * sounds. Input takes effect only when a frame is stepped, so Press couples the two, while direct
 * calls such as Jump or Slide act at once. Several expectations rest on 60 frames making one
 * second. Positions that the controller snaps or clamps are compared exactly, and moving ones with
 * a tolerance.
 */
#include "game/vehicle/CharacterInputController.h"

#include "game/vehicle/VehicleFixture.h"

#include <cmath>
#include <string>

using namespace vehicle_testing;
using engine::KeyCode;

namespace
{

class CharacterInputControllerTest : public VehicleFixture
{
protected:
    // Settles the car in a lane without a sound, as the zone transition does.
    void SettleInLane(int lane)
    {
        controller->ForceChangeLane(lane);
        Step(20);
        // Dropping the sounds recorded so far lets JumpSounds count only what the test does after
        // the car has settled.
        audio->ClearPlayed();
    }

    void Press(KeyCode key)
    {
        input->PressKey(key);
        // The key is answered within this one frame, so a test that reads state right after Press
        // sees the car one frame into its move.
        Step();
    }

    // Lane changes and jumps play the same "Jump" clip, so this count covers both. A test that
    // wants only one of them must not trigger the other.
    int JumpSounds() const { return static_cast<int>(Played("Jump").size()); }
};

TEST_F(CharacterInputControllerTest, ARunStartsInTheMiddleLaneOnTheFloor)
{
    BeginRun();
    Step(5);
    EXPECT_EQ(controller->GetCurrentLane(), 1);
    EXPECT_EQ(carX(), 0.0f);
    EXPECT_EQ(carY(), CharacterInputController::k_StartingPosition.y);
    EXPECT_EQ(controller->currentLife(), controller->maxLife);
}

// One row of the lane table. A press towards the outside of an edge lane keeps expectedLane equal
// to startLane and has sound false, because a refused change is silent.
struct LaneCase
{
    int startLane;
    KeyCode key;
    int expectedLane;
    bool sound;
};

class LaneChangeTest : public CharacterInputControllerTest, public testing::WithParamInterface<LaneCase>
{
};

TEST_P(LaneChangeTest, MovesOneLaneAndStopsAtTheEdges)
{
    const LaneCase& lane = GetParam();
    BeginRun();
    SettleInLane(lane.startLane);
    Press(lane.key);
    // Together with the frame inside Press this gives the car 21 frames to reach the lane, so the
    // position check sees the finished move and not a point on the way.
    Step(20);
    EXPECT_EQ(controller->GetCurrentLane(), lane.expectedLane);
    EXPECT_FLOAT_EQ(carX(), CharacterInputController::LaneX(lane.expectedLane));
    EXPECT_EQ(JumpSounds(), lane.sound ? 1 : 0);
}

// Covers both refused edge presses, both moves out of the middle and one move back in. The lambda
// turns a row into a readable test name: lane 0 with the right arrow becomes FromLane0Right. Start
// lane and key must differ between rows, or two tests would share a name.
INSTANTIATE_TEST_SUITE_P(Lanes, LaneChangeTest,
                         testing::Values(LaneCase{0, KeyCode::LeftArrow, 0, false},
                                         LaneCase{2, KeyCode::RightArrow, 2, false},
                                         LaneCase{1, KeyCode::LeftArrow, 0, true},
                                         LaneCase{1, KeyCode::RightArrow, 2, true},
                                         LaneCase{0, KeyCode::RightArrow, 1, true}),
                         [](const testing::TestParamInfo<LaneCase>& named)
                         {
                             const LaneCase& lane = named.param;
                             return "FromLane" + std::to_string(lane.startLane) +
                                    (lane.key == KeyCode::LeftArrow ? "Left" : "Right");
                         });

// The lane centre follows from the index as 2.5 times (lane - 1): lane 0 gives -2.5, lane 1 gives
// 0 and lane 2 gives 2.5. The other tests rely on these numbers when they compare carX.
TEST_F(CharacterInputControllerTest, LanesLieOneTileApartAroundTheMiddle)
{
    EXPECT_EQ(CharacterInputController::LaneX(0), -2.5f);
    EXPECT_EQ(CharacterInputController::LaneX(1), 0.0f);
    EXPECT_EQ(CharacterInputController::LaneX(2), 2.5f);
}

TEST_F(CharacterInputControllerTest, ASwipeChangesLaneLikeTheArrowKey)
{
    BeginRun();
    Swipe(glm::vec2(-1.0f, 0.0f));
    Step(30);
    EXPECT_EQ(controller->GetCurrentLane(), 0);
    EXPECT_EQ(carX(), -2.5f);
    ASSERT_EQ(JumpSounds(), 1);
    EXPECT_FLOAT_EQ(Played("Jump")[0].volume, 0.25f);
}

// TurningDir carries the direction and not the target lane. Going right from lane 1 gives 2, and
// going left from lane 2 gives 0 although the car is then heading for lane 1.
TEST_F(CharacterInputControllerTest, ALaneChangeSetsTheTurningParametersOnBothAnimators)
{
    BeginRun();
    Press(KeyCode::RightArrow);
    for (engine::Animator* animator : {carAnimator, driverAnimator})
    {
        EXPECT_TRUE(animator->GetBool("Turning"));
        EXPECT_EQ(animator->GetFloat("TurningDir"), 2.0f);
    }
    // The first change has to finish before the left arrow is pressed, so that the second value
    // comes from a separate move and not from a reversal halfway.
    Step(20);
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(driverAnimator->GetFloat("TurningDir"), 0.0f);
}

TEST_F(CharacterInputControllerTest, AReversalHalfwayHeadsStraightBackAndSnaps)
{
    BeginRun();
    Press(KeyCode::RightArrow);
    // Three frames after the key, counting the one in Press, the car must still be between the
    // lanes. The two asserts below stop the test if tuning ever makes the change faster than that,
    // since there would be no reversal left to check.
    Step(2);
    const float turnedAt = carX();
    ASSERT_GT(turnedAt, 0.0f);
    ASSERT_LT(turnedAt, 2.5f);
    Press(KeyCode::LeftArrow);
    float previous = carX();
    float farthest = previous;
    for (int frame = 0; frame < 20; ++frame)
    {
        Step();
        EXPECT_LE(carX(), previous + 1e-5f) << "frame " << frame; // the snap may undo a sliver of overshoot
        farthest = std::max(farthest, carX());
        previous = carX();
    }
    EXPECT_EQ(controller->GetCurrentLane(), 1);
    EXPECT_EQ(carX(), 0.0f);
    // Had the car finished the first change before turning back, farthest would have reached 2.5,
    // the centre of lane 2.
    EXPECT_LT(farthest, 2.5f);
}

TEST_F(CharacterInputControllerTest, APlatformBesideTheCarRefusesTheLaneChangeWithoutASound)
{
    BeginRun();
    // The box is centred on lane 2 and covers x from 1.5 to 3.5 and z from 1 to 9 units ahead of
    // the car, so it stands beside the car's path without blocking lane 1.
    MakeBox("Platform", glm::vec3(2.5f, 0.5f, carZ() + 5.0f), glm::vec3(2.0f, 2.0f, 8.0f),
            engine::LayerMask::k_Walkable, true);
    Press(KeyCode::RightArrow);
    Step(10);
    EXPECT_EQ(controller->GetCurrentLane(), 1);
    EXPECT_EQ(carX(), 0.0f);
    EXPECT_EQ(JumpSounds(), 0);
    // IsValidLane takes a step relative to the current lane, not a lane index: 1 asks about the
    // right neighbour, which the platform fills, and -1 about the free left one.
    EXPECT_FALSE(controller->IsValidLane(1));
    EXPECT_TRUE(controller->IsValidLane(-1));

    Press(KeyCode::LeftArrow);
    EXPECT_EQ(controller->GetCurrentLane(), 0);
    EXPECT_EQ(JumpSounds(), 1);
}

TEST_F(CharacterInputControllerTest, AStoppedTrackFreezesTheControls)
{
    BeginRun();
    // Stopping the track is all this test does to the controller's surroundings. Keys, swipe and
    // forward drive must then have no effect, and no sound may have been recorded since the test
    // began.
    track->StopMove();
    const float z = carZ();
    for (KeyCode key : {KeyCode::LeftArrow, KeyCode::UpArrow, KeyCode::DownArrow})
    {
        Press(key);
    }
    Swipe(glm::vec2(1.0f, 0.0f));
    Step(20);
    EXPECT_EQ(controller->GetCurrentLane(), 1);
    EXPECT_FALSE(controller->isSliding());
    EXPECT_EQ(carY(), CharacterInputController::k_StartingPosition.y);
    EXPECT_EQ(carZ(), z);
    EXPECT_TRUE(audio->played().empty());
}

// Differs from a stopped track in that only the player's input is cut off: the lane stays at 1
// while z keeps growing.
TEST_F(CharacterInputControllerTest, BlockedInputIgnoresThePlayerButTheCarStillDrives)
{
    BeginRun();
    controller->SetBlockInput(true);
    const float z = carZ();
    Press(KeyCode::LeftArrow);
    Step(10);
    EXPECT_EQ(controller->GetCurrentLane(), 1);
    EXPECT_GT(carZ(), z);
}

TEST_F(CharacterInputControllerTest, TheCarDrivesForwardAtTheTrackSpeedPlusTheBoost)
{
    BeginRun(12.0f);
    // The boost is set after the run has begun because Begin puts speedBoost back to 0. Track
    // speed 12 plus boost 6 gives 18 units over the 60 frames, which make one second.
    controller->speedBoost = 6.0f;
    const float z = carZ();
    Step(60);
    EXPECT_NEAR(carZ() - z, 18.0f, 0.01f);
}

struct SlideCase
{
    float speed;
    float expectedDistance;
};

class SlideLengthTest : public CharacterInputControllerTest, public testing::WithParamInterface<SlideCase>
{
};

// The slide length grows linearly with speed, from 1.5 at speed 10 to 3.0 at speed 30. Speed 20
// lies halfway, which gives 1.5 * (1 + 0.5) = 2.25.
TEST_P(SlideLengthTest, ASlideLastsItsLengthAtMinimumSpeedAndTwiceAtMaximum)
{
    BeginRun(GetParam().speed);
    Press(KeyCode::DownArrow);
    ASSERT_TRUE(controller->isSliding());
    const float start = track->worldDistance();
    // StepUntil answers -1 when the condition is not met within its frame limit, so a slide that
    // does not end fails here instead of giving a meaningless distance.
    ASSERT_NE(StepUntil([this] { return !controller->isSliding(); }), -1);
    const float slid = track->worldDistance() - start;
    const float frameStep = GetParam().speed / 60.0f;
    EXPECT_GE(slid, GetParam().expectedDistance - 1e-4f);
    // A slide can only end on a frame boundary, so it may overshoot by up to one frame's travel.
    // At speed 30 a frame covers 0.5 units, and any distance from 3.0 up to 3.5 passes.
    EXPECT_LT(slid, GetParam().expectedDistance + frameStep + 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SlideLengthTest,
                         testing::Values(SlideCase{10.0f, 1.5f}, SlideCase{30.0f, 3.0f},
                                         SlideCase{20.0f, 2.25f}),
                         [](const testing::TestParamInfo<SlideCase>& named)
                         { return "AtSpeed" + std::to_string(static_cast<int>(named.param.speed)); });

TEST_F(CharacterInputControllerTest, ASlideHalvesTheHitBoxPlaysItsSoundAndPicksAVariant)
{
    BeginRun();
    // Taken as a copy before the key, since the slide changes the hit box itself and the check
    // needs the standing height to compare with.
    const glm::vec3 size = hitBox->size();
    Press(KeyCode::DownArrow);
    EXPECT_TRUE(controller->isSliding());
    EXPECT_FLOAT_EQ(hitBox->size().y, size.y * 0.5f);
    ASSERT_EQ(Played("Slide").size(), 1u);
    EXPECT_FLOAT_EQ(Played("Slide")[0].volume, 0.25f);
    for (engine::Animator* animator : {carAnimator, driverAnimator})
    {
        EXPECT_TRUE(animator->GetBool("Sliding"));
        // Slides and jumps share the JumpSpeed parameter. For a slide it is the speed divided by
        // the slide length, times 0.9: 10 / 1.5 * 0.9 = 6.
        EXPECT_FLOAT_EQ(animator->GetFloat("JumpSpeed"), 10.0f / 1.5f * 0.9f);
        const float variant = animator->GetFloat("DriftRandom");
        EXPECT_TRUE(variant == 0.0f || variant == 1.0f);
    }
}

TEST_F(CharacterInputControllerTest, ALockedSlideKeepsTheVariantOfTheSlideBefore)
{
    BeginRun();
    controller->Slide();
    const float first = driverAnimator->GetFloat("DriftRandom");
    controller->lockRandomSlide = true;
    // One repeat could match by chance, because there are only two variants. Twelve matches in a
    // row would come up about once in 4096 runs if each slide made a fair new pick.
    for (int i = 0; i < 12; ++i)
    {
        controller->StopSliding();
        controller->Slide();
        EXPECT_EQ(driverAnimator->GetFloat("DriftRandom"), first);
    }
}

// The slide is cancelled by the jump itself, in the same frame, so the box must be whole again at
// once. The size has to match exactly, while the centre is compared with room for float rounding.
TEST_F(CharacterInputControllerTest, AJumpWhileSlidingEndsTheSlideAndRestoresTheBox)
{
    BeginRun();
    const glm::vec3 size = hitBox->size();
    const glm::vec3 center = hitBox->center();
    Press(KeyCode::DownArrow);
    ASSERT_TRUE(controller->isSliding());
    Press(KeyCode::UpArrow);
    EXPECT_FALSE(controller->isSliding());
    EXPECT_TRUE(controller->isJumping());
    EXPECT_EQ(hitBox->size(), size);
    EXPECT_FLOAT_EQ(hitBox->center().y, center.y);
    EXPECT_FALSE(driverAnimator->GetBool("Sliding"));
    EXPECT_TRUE(driverAnimator->GetBool("Jumping"));
    EXPECT_FLOAT_EQ(driverAnimator->GetFloat("JumpSpeed"), 10.0f * 0.6f);
}

TEST_F(CharacterInputControllerTest, ASlideWhileJumpingEndsTheJump)
{
    BeginRun();
    // Jump and Slide are called directly, with no frame in between. The jump flag lasts only until
    // the next frame's ground probe, so stepping here would clear it before Slide had a jump to
    // end.
    controller->Jump();
    ASSERT_TRUE(controller->isJumping());
    controller->Slide();
    EXPECT_FALSE(controller->isJumping());
    EXPECT_TRUE(controller->isSliding());
    EXPECT_FALSE(carAnimator->GetBool("Jumping"));
}

TEST_F(CharacterInputControllerTest, AJumpRisesAtConstantSpeedToTheApexAndLandsOnTheFloor)
{
    BeginRun();
    Press(KeyCode::UpArrow);
    ASSERT_EQ(Played("Jump").size(), 1u);
    const float floor = CharacterInputController::k_StartingPosition.y;
    // What one frame adds while the car climbs: jump height times jump time, spread over 60
    // frames. After one frame the car is one such step above the floor, and after two frames two
    // steps.
    const float rise = controller->jumpHeight * k_JumpTime / 60.0f;
    EXPECT_NEAR(carY() - floor, rise, 1e-4f) << "the key is answered before the frame's move";
    EXPECT_TRUE(controller->isJumping());
    Step();
    EXPECT_NEAR(carY() - floor, 2.0f * rise, 1e-4f);
    EXPECT_FALSE(controller->isJumping())
        << "the jump flag is a pulse: the next frame's probe still finds ground";
    float highest = carY();
    float lowest = carY();
    const int landed = StepUntil(
        [&]
        {
            highest = std::max(highest, carY());
            lowest = std::min(lowest, carY());
            // An exact comparison works because landing puts the car on the floor height itself
            // and not merely close to it. The extremes are updated first, so the landing frame
            // counts too.
            return carY() == floor;
        });
    ASSERT_NE(landed, -1);
    EXPECT_GE(highest, floor + controller->jumpHeight);
    EXPECT_GE(lowest, floor);
    Step(10);
    EXPECT_EQ(carY(), floor);
}

// The second press comes while the car is still off the ground. A refused jump plays nothing, so
// the sound count stays at 1.
TEST_F(CharacterInputControllerTest, AJumpInTheAirIsIgnored)
{
    BeginRun();
    Press(KeyCode::UpArrow);
    Step(3);
    Press(KeyCode::UpArrow);
    EXPECT_EQ(Played("Jump").size(), 1u);
}

// The parameter is true for a down swipe and false for a held down arrow. Both must lead to the
// same drop.
class QuickDropTest : public CharacterInputControllerTest, public testing::WithParamInterface<bool>
{
};

TEST_P(QuickDropTest, DownInTheAirDropsAtTheJumpSpeed)
{
    const bool bySwipe = GetParam();
    BeginRun();
    Press(KeyCode::UpArrow);
    Step(3);
    if (bySwipe)
    {
        Swipe(glm::vec2(0.0f, -1.0f));
    }
    else
    {
        input->HoldKey(KeyCode::DownArrow, 30);
    }
    float previous = carY();
    const int falling = StepUntil(
        [&]
        {
            const bool down = carY() < previous;
            if (!down)
            {
                // The height is remembered only while the car is not falling. When the loop stops,
                // previous is the height just before the first falling frame, so previous - carY()
                // is exactly one frame's drop.
                previous = carY();
            }
            return down;
        },
        10);
    ASSERT_NE(falling, -1) << "without the drop the car would still be rising";
    const float drop = controller->jumpHeight * k_JumpTime / 60.0f;
    EXPECT_NEAR(previous - carY(), drop, 1e-4f);
    EXPECT_FALSE(controller->isSliding()) << "a down swipe in the air is no slide";
    StepUntil([this] { return carY() == CharacterInputController::k_StartingPosition.y; }, 30);
    EXPECT_EQ(carY(), CharacterInputController::k_StartingPosition.y);
}

INSTANTIATE_TEST_SUITE_P(SwipeOrHeldKey, QuickDropTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& named)
                         { return named.param ? "Swipe" : "HeldKey"; });

TEST_F(CharacterInputControllerTest, TheCarNeverSinksBelowTheFloor)
{
    // Init and Begin are called by hand instead of through BeginRun, because the test has to see
    // the height between the two.
    controller->Init();
    EXPECT_FLOAT_EQ(carY(), 0.7f) << "Init places the car below the floor";
    controller->Begin();
    track->SetSpeed(10.0f);
    track->StartMove();
    // Starts far above any height the car reaches, so the first frame replaces it. Ending exactly
    // at the floor proves two things: the car came back down and it did not go lower on any of the
    // frames.
    float lowestAfterClamp = 100.0f;
    Step(3);
    EXPECT_EQ(carY(), CharacterInputController::k_StartingPosition.y);
    for (int jump = 0; jump < 3; ++jump)
    {
        controller->Jump();
        for (int frame = 0; frame < 120; ++frame)
        {
            Step();
            lowestAfterClamp = std::min(lowestAfterClamp, carY());
        }
    }
    EXPECT_EQ(lowestAfterClamp, CharacterInputController::k_StartingPosition.y);
}

TEST_F(CharacterInputControllerTest, TheGroundLockAnswersGroundWithoutProbing)
{
    BeginRun();
    // At height 30 the ground probe finds nothing, so the later true can only come from the lock.
    controller->transform().SetPosition(glm::vec3(0.0f, 30.0f, 0.0f));
    EXPECT_FALSE(controller->IsGrounded());
    controller->SetLockIsGround(true);
    EXPECT_TRUE(controller->IsGrounded());
}

TEST_F(CharacterInputControllerTest, StartAndStopMovingSetTheFlagOnBothAnimators)
{
    BeginRun();
    EXPECT_TRUE(carAnimator->GetBool("Moving"));
    EXPECT_TRUE(driverAnimator->GetBool("Moving"));
    controller->StopMoving();
    EXPECT_FALSE(track->isMoving());
    EXPECT_FALSE(carAnimator->GetBool("Moving"));
    EXPECT_FALSE(driverAnimator->GetBool("Moving"));
}

TEST_F(CharacterInputControllerTest, WithoutTheCarAnimatorMovingIsLeftAlone)
{
    // Without a vehicle the controller has no car animator to reach. The Moving flag then stays
    // unset on the driver too, yet StopMoving must still stop the track.
    driver->vehicle = nullptr;
    BeginRun();
    EXPECT_FALSE(driverAnimator->GetBool("Moving"));
    controller->StopMoving();
    EXPECT_FALSE(track->isMoving());
}

// A crash in the middle of a slide: the next run starts on its wheels with the whole hit box.
TEST_F(CharacterInputControllerTest, BeginEndsASlideCutShort)
{
    BeginRun();
    const glm::vec3 size = hitBox->size();
    const glm::vec3 center = hitBox->center();
    input->PressKey(KeyCode::DownArrow);
    Step();
    ASSERT_TRUE(controller->isSliding());
    // A slide ends after a covered distance, and a stopped track covers none. Only Begin can end
    // this one.
    track->StopMove();
    controller->Begin();
    EXPECT_FALSE(controller->isSliding());
    EXPECT_FALSE(carAnimator->GetBool("Sliding"));
    EXPECT_EQ(hitBox->size(), size);
    EXPECT_NEAR(hitBox->center().y, center.y, 1e-5f);
}

TEST_F(CharacterInputControllerTest, BeginResetsTheRunAndCopiesTheSpeedsToTheTrack)
{
    // The values below are set or dirtied before Begin, so each check shows either a copy to the
    // track or a reset.
    controller->minSpeed = 8.0f;
    controller->maxSpeed = 24.0f;
    controller->accelleration = 0.5f;
    driverAnimator->SetBool("Dead", true);
    controller->speedBoost = 3.0f;
    // The magnet goes straight into the list without UseCollectable, which is enough to show that
    // Begin empties it.
    controller->consumables().emplace_back(MakeCollectable<TestMagnet>());
    controller->SetBlockInput(true); // a crash between a lesson's Start and End markers
    controller->Begin();
    EXPECT_FALSE(controller->blockInput()) << "the steering is the player's again";
    EXPECT_EQ(track->minSpeed, 8.0f);
    EXPECT_EQ(track->maxSpeed, 24.0f);
    EXPECT_EQ(track->accelleration, 0.5f);
    EXPECT_FALSE(driverAnimator->GetBool("Dead"));
    EXPECT_EQ(controller->speedBoost, 0.0f);
    EXPECT_TRUE(controller->consumables().empty());
    EXPECT_EQ(controller->GetCurrentLane(), 1);
}

// Power-ups and pick-ups.

TEST_F(CharacterInputControllerTest, ASecondPowerUpOfOneKindRenewsTheFirstInsteadOfStacking)
{
    BeginRun();
    auto* first = MakeCollectable<TestMagnet>("Magnet1");
    auto* second = MakeCollectable<TestMagnet>("Magnet2");
    auto* shield = MakeCollectable<TestInvincibility>("Shield");
    // The second magnet meets a running one of its own kind: the first is renewed and keeps its
    // place, and the second is thrown away. The shield is of another kind and gets its own entry,
    // so the list holds first and then shield.
    controller->UseCollectable(*first);
    controller->UseCollectable(*second);
    controller->UseCollectable(*shield);
    Step();
    ASSERT_EQ(controller->consumables().size(), 2u);
    EXPECT_EQ(controller->consumables()[0].Get(), first);
    EXPECT_EQ(controller->consumables()[1].Get(), shield);
    EXPECT_EQ(first->started, 1);
    EXPECT_EQ(first->renewed, 1);
    EXPECT_EQ(shield->started, 1);
    EXPECT_EQ(engine::Ref<TestMagnet>(second), nullptr) << "the second magnet is destroyed";
    EXPECT_EQ(first->transform().parent(), &controller->transform());
    EXPECT_FALSE(first->gameObject().activeSelf());
}

TEST_F(CharacterInputControllerTest, CoinsAndGemsAreStartedButNeverListed)
{
    BeginRun();
    auto* coin = MakeCollectable<TestCoin>("Coin");
    auto* gem = MakeCollectable<TestGem>("Gem");
    // The handle is taken while the coin exists and the counters are read before Step, because the
    // coin is gone once that frame has run.
    engine::Ref<TestCoin> coinRef(coin);
    controller->UseCollectable(*coin);
    controller->UseCollectable(*gem);
    EXPECT_EQ(coin->started, 1);
    EXPECT_EQ(gem->started, 1);
    EXPECT_TRUE(controller->consumables().empty());
    Step();
    EXPECT_EQ(coinRef, nullptr) << "a paid-out coin does not pile up under the car";
}

TEST_F(CharacterInputControllerTest, CleanConsumableEndsAndDestroysEveryRunningPowerUp)
{
    BeginRun();
    auto* magnet = MakeCollectable<TestMagnet>();
    auto* shield = MakeCollectable<TestInvincibility>();
    controller->UseCollectable(*magnet);
    controller->UseCollectable(*shield);
    controller->End();
    EXPECT_EQ(magnet->ended, 1);
    EXPECT_EQ(shield->ended, 1);
    EXPECT_TRUE(controller->consumables().empty());
    engine::Ref<TestMagnet> magnetRef(magnet);
    Step();
    EXPECT_EQ(magnetRef, nullptr);
}

// Declines use but inherits the counters of TestMagnet, so a test can see that it was not started.
class RefusingMagnet : public TestMagnet
{
public:
    bool CanBeUsed(CharacterInputController&) override { return false; }
};

TEST_F(CharacterInputControllerTest, UseInventoryFiresTheHeldConsumableOnceAndOnlyWhenItAgrees)
{
    BeginRun();
    controller->UseInventory(); // empty: nothing happens
    EXPECT_TRUE(controller->consumables().empty());

    auto* refusing = MakeCollectable<RefusingMagnet>();
    controller->inventory = refusing;
    controller->UseInventory();
    // A refusal costs the player nothing: the item stays in its slot and does not start. Only an
    // accepted item empties the slot and joins the running list, which is why that list ends with
    // one entry.
    EXPECT_EQ(controller->inventory.Get(), refusing);
    EXPECT_EQ(refusing->started, 0);

    auto* held = MakeCollectable<TestMagnet>();
    controller->inventory = held;
    controller->UseInventory();
    EXPECT_EQ(controller->inventory, nullptr);
    EXPECT_EQ(held->started, 1);
    ASSERT_EQ(controller->consumables().size(), 1u);
}

} // namespace
