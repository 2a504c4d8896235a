/*
 * Drives a car into obstacles, pick-ups and trigger boxes and checks what its collider makes of
 * each contact: lives, sounds, effects, the track's motion and the data kept about a crash.
 * Further tests call the collider directly for sliding, invincibility, boosts and the side probe.
 * Much of this runs over time, so the tests step whole frames and compare just before and just
 * after a period should end. Several cut a period short by disabling something, to check that no
 * flag or colour override is left behind.
 */
#include "game/vehicle/CharacterCollider.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "game/track/placeholders/Triggerable.h"
#include "game/track/placeholders/TriggerableController.h"
#include "game/track/placeholders/WalkableController.h"
#include "game/track/run/MagnetSystem.h"
#include "game/vehicle/EmissionBlink.h"
#include "game/vehicle/VehicleFixture.h"

#include <cmath>

using namespace vehicle_testing;

namespace
{

constexpr float k_Frame = 1.0f / 60.0f;

class CharacterColliderTest : public VehicleFixture
{
protected:
    // Drives into an obstacle placed just ahead; answers the frames it took.
    int DriveIntoObstacle(engine::GameObject** model = nullptr)
    {
        PlaceObstacle(carZ() + 2.0f, model);
        // Each kind of hit plays one of these two sounds, so the wait ends whether the car was
        // harmed or not. The answer is -1 when neither is heard within 120 frames.
        return StepUntil([this] { return !Played("Crash").empty() || !Played("Bump").empty(); }, 120);
    }

    // Puts the collectable one unit ahead of the car and steps until it is taken, answering the
    // frames or -1 after 60. Being taken may mean destroyed or merely deactivated, so the object
    // is held by a Ref that can be asked about either.
    int PickUp(Collectable& collectable)
    {
        collectable.transform().SetPosition(controller->transform().position() + glm::vec3(0.0f, 0.0f, 1.0f));
        engine::Ref<engine::GameObject> object(&collectable.gameObject());
        return StepUntil(
            [object]
            {
                const engine::GameObject* picked = object.Get();
                return picked == nullptr || !picked->activeSelf();
            },
            60);
    }

    // The emission a renderer is drawn with: its property block's over its material's.
    static glm::vec4 DrawnEmission(const engine::MeshRenderer& renderer)
    {
        if (const engine::MaterialPropertyBlock* block = renderer.propertyBlock())
        {
            // A property block may be present without an emission of its own; the material's value
            // then applies.
            if (const glm::vec4* emission = block->FindVector(engine::ShaderIds::k_EmissionColor))
            {
                return *emission;
            }
        }
        return renderer.sharedMaterial()->GetColor(engine::ShaderIds::k_EmissionColor);
    }

    glm::vec4 DriverEmission() const
    {
        return DrawnEmission(*driver->GetComponentInChildren<engine::MeshRenderer>());
    }
    glm::vec4 CarEmission() const { return DrawnEmission(*car->GetComponent<engine::MeshRenderer>()); }

    engine::ParticleSystem* Effect(const std::string& name) const
    {
        return engine::GameObject::Create(name, &collider->transform())
            ->AddComponent<engine::ParticleSystem>();
    }
};

TEST_F(CharacterColliderTest, AHitWithOneLifeLeftCostsItStopsTheTrackAndRecordsTheCrash)
{
    BeginRun();
    controller->SetCoins(7);
    controller->SetPremium(2);
    engine::GameObject* model = nullptr;
    ASSERT_NE(DriveIntoObstacle(&model), -1);
    // The run starts with a single life here, so one hit takes it from 1 to 0 and nothing sets the
    // track moving again.
    EXPECT_EQ(controller->currentLife(), 0);
    EXPECT_FALSE(track->isMoving());
    EXPECT_FALSE(carAnimator->GetBool("Moving"));
    EXPECT_FALSE(model->activeSelf()) << "the obstacle's Impact hides its model";
    const DeathEvent& death = collider->deathData();
    EXPECT_EQ(death.character, "Lumo");
    EXPECT_EQ(death.coins, 7);
    EXPECT_EQ(death.premium, 2);
    EXPECT_EQ(death.score, track->score());
    EXPECT_FLOAT_EQ(death.worldDistance, track->worldDistance());
    EXPECT_TRUE(death.obstacleType.empty());
    EXPECT_TRUE(death.themeUsed.empty());
    ASSERT_EQ(Played("Crash").size(), 1u);
    EXPECT_FLOAT_EQ(Played("Crash")[0].volume, 5.0f);
}

TEST_F(CharacterColliderTest, OneObstacleCostsAtMostOneLife)
{
    controller->maxLife = 3;
    BeginRun();
    Obstacle* obstacle = PlaceObstacle(carZ() + 0.5f);
    const auto* volume = obstacle->GetComponent<engine::BoxCollider>();
    ASSERT_NE(volume, nullptr);
    Step(3);
    EXPECT_EQ(controller->currentLife(), 2);
    // The hit switches the obstacle's box off. That is what keeps the car from losing another life
    // while it drives on through the same place.
    EXPECT_FALSE(volume->enabled());
    track->StartMove(); // drive on through it
    Step(30);
    EXPECT_EQ(controller->currentLife(), 2);
}

TEST_F(CharacterColliderTest, AHitWithTwoLivesRestartsTheTrackWhenTheHitStateIsLeft)
{
    controller->maxLife = 2;
    BeginRun();
    ASSERT_NE(DriveIntoObstacle(), -1);
    EXPECT_EQ(controller->currentLife(), 1);
    ASSERT_FALSE(track->isMoving());
    // The animator may not have entered the state yet in the frame of the crash; the parameter
    // that leads there is then already set.
    EXPECT_TRUE(driverAnimator->GetCurrentStateInfo().IsName("Hit") || driverAnimator->GetBool("Hit"));

    // The hit state lasts half a second: the track stands until it is left.
    const int restarted = StepUntil([this] { return track->isMoving(); }, 120);
    ASSERT_NE(restarted, -1);
    // Half a second is 30 frames; the margin allows for the frames the animator takes to enter and
    // leave the state.
    EXPECT_GE(restarted, 28);
    EXPECT_LE(restarted, 33);
    EXPECT_FALSE(driverAnimator->GetCurrentStateInfo().IsName("Hit"));
    EXPECT_TRUE(collider->isInvincible());
    EXPECT_TRUE(carAnimator->GetBool("Moving"));

    // Counted from the restart, not from the hit: leaving the hit state grants 2 s of
    // invincibility, about 120 frames.
    const int vulnerable = StepUntil([this] { return !collider->isInvincible(); }, 240);
    EXPECT_NEAR(static_cast<float>(vulnerable) * k_Frame, 2.0f, 2.5f * k_Frame);
}

TEST_F(CharacterColliderTest, ALostRunStaysStoppedWhenTheHitStateIsLeft)
{
    controller->maxLife = 2;
    BeginRun();
    ASSERT_NE(DriveIntoObstacle(), -1);
    driverAnimator->SetBool("Dead", true); // the run state's final crash
    // 60 frames are twice the length of the hit state, so it has surely been left. With Dead set,
    // leaving it neither restarts the track nor grants invincibility.
    Step(60);
    EXPECT_FALSE(driverAnimator->GetCurrentStateInfo().IsName("Hit"));
    EXPECT_FALSE(track->isMoving());
    EXPECT_FALSE(collider->isInvincible());
}

// The two independent ways to be invincible: a running period on the collider, or the cheat. Each
// case sets just one, to show that either suffices alone.
struct BumpCase
{
    bool invincible;
    bool cheat;
};

class InvincibleBumpTest : public CharacterColliderTest, public testing::WithParamInterface<BumpCase>
{
};

TEST_P(InvincibleBumpTest, AnInvincibleCarBumpsThroughObstaclesUnharmed)
{
    BeginRun();
    cheats().invincible = GetParam().cheat;
    if (GetParam().invincible)
    {
        collider->SetInvincible(10.0f);
    }
    engine::GameObject* model = nullptr;
    ASSERT_NE(DriveIntoObstacle(&model), -1);
    ASSERT_EQ(Played("Bump").size(), 1u);
    EXPECT_FLOAT_EQ(Played("Bump")[0].volume, 10.0f);
    EXPECT_TRUE(Played("Crash").empty());
    EXPECT_EQ(controller->currentLife(), 1);
    EXPECT_TRUE(track->isMoving());
    EXPECT_FALSE(model->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(PowerUpOrCheat, InvincibleBumpTest,
                         testing::Values(BumpCase{true, false}, BumpCase{false, true}),
                         [](const testing::TestParamInfo<BumpCase>& named)
                         { return named.param.cheat ? "Cheat" : "PowerUp"; });

TEST_F(CharacterColliderTest, TheCrashSoundIsFollowedByAnOopsOneAndAHalfSecondsLater)
{
    BeginRun();
    ASSERT_NE(DriveIntoObstacle(), -1);
    const double crashAt = Played("Crash")[0].time;
    // The oops is due after 90 frames, so 100 leave some room. It may be either of two clips,
    // hence the joined list, which must hold exactly one sound.
    Step(100);
    std::vector<engine::PlayedSound> oops = Played("Ops01");
    const std::vector<engine::PlayedSound> other = Played("Ops02");
    oops.insert(oops.end(), other.begin(), other.end());
    ASSERT_EQ(oops.size(), 1u);
    EXPECT_NEAR(oops[0].time - crashAt, 1.5, 1.5 * k_Frame);
    EXPECT_FLOAT_EQ(oops[0].volume, 2.0f);
}

// Timeline from the first pick-up: the loud sound at 0 s, one cheer at 1 s, and the flag
// canPlayVoicedSound back at 4 s. A power-up taken in between plays its sound at volume 0.4 and
// brings no second cheer.
TEST_F(CharacterColliderTest, PowerUpsWithinFourSecondsGetOneCheerAndThenTheShortSound)
{
    BeginRun();
    ASSERT_NE(PickUp(*PlaceCollectable<TestMagnet>(0.0f)), -1);
    ASSERT_EQ(Played("Powerup").size(), 1u);
    const engine::PlayedSound first = Played("Powerup")[0];
    EXPECT_FLOAT_EQ(first.volume, 2.0f);
    EXPECT_FALSE(collider->canPlayVoicedSound);

    // 65 frames take the clock just past the cheer's due time of 1 s and stay well short of the 4
    // s.
    Step(65);
    int cheers = 0;
    for (const engine::PlayedSound& sound : audio->played())
    {
        if (sound.clip.starts_with("Awesome") || sound.clip.starts_with("Yay"))
        {
            ++cheers;
            EXPECT_NEAR(sound.time - first.time, 1.0, 1.5 * k_Frame);
            EXPECT_FLOAT_EQ(sound.volume, 2.0f);
        }
    }
    // Counts both families of clips together, so one of each would fail as well.
    EXPECT_EQ(cheers, 1);

    ASSERT_NE(PickUp(*PlaceCollectable<TestInvincibility>(0.0f)), -1);
    ASSERT_EQ(Played("Powerup").size(), 2u);
    EXPECT_FLOAT_EQ(Played("Powerup")[1].volume, 0.4f);

    StepUntil([this] { return collider->canPlayVoicedSound; }, 300);
    EXPECT_NEAR(engine::Time::time() - first.time, 4.0, 2.0 * k_Frame);
    ASSERT_NE(PickUp(*PlaceCollectable<TestGem>(0.0f)), -1);
    EXPECT_FLOAT_EQ(Played("Powerup").back().volume, 2.0f) << "gems count as anything but a coin";
}

TEST_F(CharacterColliderTest, ACoinPlaysTheCoinSoundUnlessItIsASilentClone)
{
    BeginRun();
    ASSERT_NE(PickUp(*PlaceCollectable<TestCoin>(0.0f)), -1);
    ASSERT_EQ(Played("Coin").size(), 1u);
    EXPECT_FLOAT_EQ(Played("Coin")[0].volume, 0.4f);
    auto* clone = PlaceCollectable<TestCoin>(0.0f);
    clone->shouldPlaySound = false;
    ASSERT_NE(PickUp(*clone), -1);
    EXPECT_EQ(Played("Coin").size(), 1u);
    EXPECT_TRUE(Played("Powerup").empty());
    // Silence concerns the sound alone: the clone is still collected and started.
    EXPECT_EQ(clone->started, 1);
}

TEST_F(CharacterColliderTest, APickUpReachesTheControllerAndPlaysThePickUpEffect)
{
    engine::ParticleSystem* sparkle = Effect("Sparkle");
    // Stopped beforehand, so that finding it playing at the end can only come from the pick-up.
    sparkle->Stop();
    collider->collisionCollectable = sparkle;
    BeginRun();
    auto* magnet = PlaceCollectable<TestMagnet>(0.0f);
    ASSERT_NE(PickUp(*magnet), -1);
    EXPECT_EQ(magnet->started, 1);
    ASSERT_EQ(controller->consumables().size(), 1u);
    EXPECT_TRUE(sparkle->isPlaying());
}

TEST_F(CharacterColliderTest, ACollectableWithoutItsComponentIsReportedAndLeftAlone)
{
    BeginRun();
    engine::GameObject* broken =
        MakeBox("Broken", controller->transform().position() + glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0.5f),
                engine::LayerMask::k_Collectable, true);
    engine::LogCapture log;
    Step(10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "'Broken' is on the collectable layer but carries no Collectable"));
    EXPECT_TRUE(broken->activeSelf());
}

TEST_F(CharacterColliderTest, WithoutItsCarTheColliderNamesItselfAndLeavesThePickUp)
{
    BeginRun();
    auto* magnet = PlaceCollectable<TestMagnet>(0.0f);
    // Only the collider loses its reference. The fixture keeps its own pointer to the car, which
    // PickUp needs to place the magnet. The magnet is expected to stay, so PickUp's answer is not
    // looked at.
    collider->controller = nullptr;
    engine::LogCapture log;
    PickUp(*magnet);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "CharacterCollider on '" + collider->gameObject().name() +
                                                  "' has no car controller; '" + magnet->gameObject().name() +
                                                  "' is not picked up"));
    EXPECT_EQ(magnet->started, 0);
}

TEST_F(CharacterColliderTest, ASlideHalvesTheBoxKeepingItsBottomAndRestoresItExactly)
{
    hitBox->SetCenter(glm::vec3(0.0f, 0.25f, 0.5f));
    hitBox->SetSize(glm::vec3(1.0f, 1.5f, 2.0f));
    // The box's bottom is at 0.25 - 0.75 = -0.5. Halving the height to 0.75 must lower the centre
    // to -0.125, as -0.125 - 0.375 is -0.5 again. These values are exact in binary, so equality
    // can be tested, and the second round shows that the first one left nothing changed.
    for (int slide = 0; slide < 2; ++slide)
    {
        collider->Slide(true);
        EXPECT_EQ(hitBox->size(), glm::vec3(1.0f, 0.75f, 2.0f));
        EXPECT_EQ(hitBox->center().y - hitBox->size().y * 0.5f, 0.25f - 0.75f) << "the bottom stays";
        collider->Slide(false);
        EXPECT_EQ(hitBox->size(), glm::vec3(1.0f, 1.5f, 2.0f));
        EXPECT_EQ(hitBox->center(), glm::vec3(0.0f, 0.25f, 0.5f));
    }
}

TEST_F(CharacterColliderTest, ManySlidesLeaveAnyBoxWhereItWas)
{
    const glm::vec3 center = hitBox->center();
    const glm::vec3 size = hitBox->size();
    for (int slide = 0; slide < 1000; ++slide)
    {
        collider->Slide(true);
        collider->Slide(false);
    }
    EXPECT_EQ(hitBox->size(), size);
    // The size must come back exactly, while the centre may pick up a little rounding from being
    // moved down and up a thousand times.
    EXPECT_NEAR(hitBox->center().y, center.y, 1e-5f);
}

TEST_F(CharacterColliderTest, InvincibilityBlinksBothEmissionsAndRestoresThem)
{
    const glm::vec4 driverColor = DriverEmission();
    const glm::vec4 carColor = CarEmission();
    engine::ParticleSystem* shine = Effect("Shine");
    collider->invicibleParticle = shine;
    BeginRun();
    EXPECT_FALSE(shine->gameObject().activeSelf()) << "Init hides the invincibility effect";
    collider->SetInvincible(1.0f);
    EXPECT_TRUE(shine->gameObject().activeSelf());
    bool blinked = false;
    // A blink rises for 0.2 s and falls for 0.2 s, 24 frames in all, so 50 frames see it bright at
    // least once and still end within the 60 frames of the period. The 20 steps after the loop
    // then pass its end.
    for (int frame = 0; frame < 50; ++frame)
    {
        Step();
        const float f = EmissionBlink::Factor(engine::Time::time());
        blinked = blinked || f > 0.5f;
        EXPECT_TRUE(collider->isInvincible());
    }
    EXPECT_TRUE(blinked);
    EXPECT_NE(DriverEmission(), driverColor);
    Step(20);
    EXPECT_FALSE(collider->isInvincible());
    EXPECT_EQ(DriverEmission(), driverColor);
    EXPECT_EQ(CarEmission(), carColor);
    EXPECT_FALSE(shine->gameObject().activeSelf());
}

// The blink shows on the car's and the driver's renderers only: the materials, which other models with an
// equal look share, stay as they are.
TEST_F(CharacterColliderTest, TheBlinkLeavesTheSharedMaterialsAndTheirOtherRenderersAlone)
{
    const glm::vec4 carColor = CarEmission();
    auto* wing = engine::GameObject::Create("Wing", &car->transform());
    wing->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(carMaterial);
    // Hidden while the blink starts and shown only afterwards, to check that inactive parts of the
    // car are included too.
    wing->SetActive(false);
    // Uses the car's material but is not part of the car. It would light up as well if the blink
    // wrote to the material instead of to each renderer's property block.
    auto* scenery = engine::GameObject::Create("Scenery")->AddComponent<engine::MeshRenderer>();
    scenery->SetSharedMaterial(carMaterial);
    BeginRun();
    collider->SetInvincible(1.0f);
    wing->SetActive(true);
    bool blinked = false;
    for (int frame = 0; frame < 30; ++frame)
    {
        Step();
        blinked = blinked || CarEmission() != carColor;
        EXPECT_EQ(DrawnEmission(*wing->GetComponent<engine::MeshRenderer>()), CarEmission())
            << "a part of the car shown after the start blinks with it";
        EXPECT_EQ(DrawnEmission(*scenery), carColor);
        EXPECT_EQ(carMaterial->GetColor(engine::ShaderIds::k_EmissionColor), carColor);
    }
    EXPECT_TRUE(blinked);
    Step(40);
    EXPECT_FALSE(collider->isInvincible());
    EXPECT_FALSE(car->GetComponent<engine::MeshRenderer>()->HasPropertyBlock())
        << "the override goes with the blink, so the car shares its draw calls again";
    EXPECT_EQ(CarEmission(), carColor);
}

// In frames: the first period would end at 60, but the renewal at 45 moves the end to 105. The
// checks fall at 95, when only the renewed period can still hold, and at 110, when that is over
// too.
TEST_F(CharacterColliderTest, RenewedInvincibilityStartsItsPeriodAgain)
{
    BeginRun();
    collider->SetInvincible(1.0f);
    Step(45);
    collider->SetInvincible(1.0f);
    Step(50);
    EXPECT_TRUE(collider->isInvincible()) << "1.6 s after the first start, 0.8 s into the renewed period";
    Step(15);
    EXPECT_FALSE(collider->isInvincible());
}

TEST_F(CharacterColliderTest, ClearingTheFlagFromOutsideEndsThePeriodAtTheNextFrame)
{
    BeginRun();
    const glm::vec4 driverColor = DriverEmission();
    collider->SetInvincible(10.0f);
    Step(5);
    // Clears only the flag. The blink already under way has to notice this in a later frame and
    // restore the colours, though 10 s were asked for.
    collider->SetInvincibleExplicit(false);
    Step(2);
    EXPECT_FALSE(collider->isInvincible());
    EXPECT_EQ(DriverEmission(), driverColor);
}

TEST_F(CharacterColliderTest, DisablingTheColliderStopsTheBlinkButKeepsTheFlagUntilInit)
{
    BeginRun();
    const glm::vec4 driverColor = DriverEmission();
    collider->SetInvincible(10.0f);
    Step(10);
    collider->SetEnabled(false);
    // Checked without a step in between: the colours must come back in the disabling call itself,
    // since a stopped blink has no later frame in which to restore them.
    EXPECT_EQ(DriverEmission(), driverColor);
    EXPECT_EQ(CarEmission(), carMaterial->GetColor(engine::ShaderIds::k_EmissionColor));
    EXPECT_FALSE(car->GetComponent<engine::MeshRenderer>()->HasPropertyBlock());
    Step(5);
    EXPECT_EQ(DriverEmission(), driverColor);
    // Colours and flag part ways here. With the blink stopped nothing counts the period down any
    // more, so the collider stays invincible until Init clears the flag.
    EXPECT_TRUE(collider->isInvincible());
    collider->Init();
    EXPECT_FALSE(collider->isInvincible());
}

// Blend works in whole steps of 1/255 and drops the fraction: halfway from 0 to 1 is 127.5, which
// becomes 127. Factor goes from 0 up to 1 at 0.2 s and back to 0 at 0.4 s, passing 0.5 at 0.1 s.
TEST_F(CharacterColliderTest, TheBlinkBlendsPerEightBitChannelTowardYellow)
{
    EXPECT_EQ(EmissionBlink::Blend(glm::vec4(0.0f), glm::vec4(1.0f, 0.921569f, 0.0156863f, 1.0f), 1.0f),
              glm::vec4(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f));
    EXPECT_EQ(EmissionBlink::Blend(glm::vec4(0.0f), glm::vec4(1.0f), 0.5f), glm::vec4(127.0f / 255.0f));
    EXPECT_EQ(EmissionBlink::Factor(0.0), 0.0f);
    EXPECT_EQ(EmissionBlink::Factor(0.2), 1.0f);
    EXPECT_EQ(EmissionBlink::Factor(0.4), 0.0f);
    EXPECT_FLOAT_EQ(EmissionBlink::Factor(0.1), 0.5f);
}

// The first boost's timer alone decides when the fade begins. It is due at frame 60; the second
// boost at frame 30 doubles the surplus to 10 but does not move that to frame 90. The checks at
// frames 58 and 68 lie on either side of it.
TEST_F(CharacterColliderTest, ABoostDuringABoostRaisesTheSurplusWithoutExtendingTheWait)
{
    BeginRun();
    collider->Boost(5.0f, 1.0f);
    EXPECT_EQ(controller->speedBoost, 5.0f);
    EXPECT_TRUE(CharacterCollider::isBoosting);
    EXPECT_TRUE(driverAnimator->GetBool("Boost"));
    Step(30);
    collider->Boost(5.0f, 1.0f);
    EXPECT_EQ(controller->speedBoost, 10.0f);
    Step(28); // just before the first timer's second is up
    EXPECT_EQ(controller->speedBoost, 10.0f);
    Step(10); // the fade has begun on the first timer's clock
    EXPECT_LT(controller->speedBoost, 10.0f);
    // At most about ten frames of fading have passed, so the surplus has lost less than 1 of its
    // 10.
    EXPECT_GT(controller->speedBoost, 9.0f);
    const int gone = StepUntil([] { return !CharacterCollider::isBoosting; }, 1200);
    ASSERT_NE(gone, -1);
    EXPECT_EQ(controller->speedBoost, 0.0f);
    // The fade began during the ten steps taken before the wait, so those are added to its length.
    EXPECT_LE(static_cast<float>(gone + 10) * k_Frame, 10.0f + 2.0f * k_Frame)
        << "gone within 10 s of fading";
}

TEST_F(CharacterColliderTest, ABoostLastsTheCarsBoostBarsAndItsBoughtOnes)
{
    BeginRun();
    car->unlockedStats.boostBars = 5; // 1.5 s of the car's own plus 1.5 s bought
    collider->Boost(4.0f);
    // The 3 s in total are 180 frames: still at full power after 178, fading after 184.
    Step(178);
    EXPECT_EQ(controller->speedBoost, 4.0f);
    Step(6);
    EXPECT_LT(controller->speedBoost, 4.0f);
}

// The flag isBoosting is static and so does not go away with a deactivated car. If it stayed set,
// the next boost would take itself for an addition to a running one, start no timer and never
// fade.
TEST_F(CharacterColliderTest, ABoostTimerCutShortLeavesNoStaleFlagBehind)
{
    BeginRun();
    collider->Boost(5.0f, 1.0f);
    ASSERT_TRUE(CharacterCollider::isBoosting);
    controller->gameObject().SetActive(false); // the run is torn down mid-boost
    EXPECT_FALSE(CharacterCollider::isBoosting);

    controller->gameObject().SetActive(true);
    BeginRun();
    // Starts from a clean flag, so it gets a timer of its own and the surplus must return to 0.
    collider->Boost(5.0f, 0.5f);
    EXPECT_TRUE(CharacterCollider::isBoosting);
    ASSERT_NE(StepUntil([] { return !CharacterCollider::isBoosting; }, 1200), -1);
    EXPECT_EQ(controller->speedBoost, 0.0f) << "a later boost still finds a timer to fade it";
}

// The flag normally comes back at the end of the four-second sequence. Deactivating the car ends
// that sequence early, so the flag has to be given back then, or no later power-up would be
// cheered.
TEST_F(CharacterColliderTest, AVoicedSequenceCutShortAllowsTheNextCheer)
{
    BeginRun();
    ASSERT_NE(PickUp(*PlaceCollectable<TestMagnet>(0.0f)), -1);
    ASSERT_FALSE(collider->canPlayVoicedSound);
    controller->gameObject().SetActive(false);
    EXPECT_TRUE(collider->canPlayVoicedSound);
}

TEST_F(CharacterColliderTest, InitHidesTheEffectsAndTheMagnetCheatShowsTheMagnet)
{
    engine::ParticleSystem* knockOut = Effect("KO");
    engine::ParticleSystem* magnetGlow = Effect("MagnetGlow");
    collider->koParticle = knockOut;
    collider->magnetParticle = magnetGlow;
    engine::GameObject* magnetObject = engine::GameObject::Create("Magnet", &collider->transform());
    magnetObject->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    collider->magnetSystem = magnetObject->AddComponent<MagnetSystem>();
    magnetObject->SetActive(false);

    collider->Init();
    EXPECT_FALSE(knockOut->gameObject().activeSelf());
    EXPECT_FALSE(magnetGlow->gameObject().activeSelf());
    EXPECT_FALSE(magnetObject->activeSelf());

    // The cheat is looked at when Init runs, so the magnet appears only after this second call.
    cheats().magnet = true;
    collider->Init();
    EXPECT_TRUE(magnetObject->activeSelf());
}

// Adds nothing of its own, so the wasTriggered read in the test below is what Triggerable itself
// records.
class TestTriggerable : public Triggerable
{
};

class TriggerContactTest : public CharacterColliderTest
{
protected:
    // A trigger box just ahead of the car, under `parent`, and the frames to drive through it.
    void DriveThroughTriggerUnder(engine::GameObject& parent)
    {
        MakeBox("Trigger", glm::vec3(0.0f, 0.5f, carZ() + 1.0f), glm::vec3(6.0f, 2.0f, 0.5f),
                engine::LayerMask::k_Trigger, true)
            ->transform()
            .SetParent(&parent.transform(), true);
        Step(15);
    }

    engine::LogCapture log; // placeholders in no segment find no model of their own
};

TEST_F(TriggerContactTest, ATriggerBoxFiresTheTriggeredModelOfItsPlaceholder)
{
    // The box carries neither controller; both sit on its parent, from which the contact must find
    // them. The placeholder has both kinds so that the order of preference shows: the model is
    // triggered and the ramp left alone.
    BeginRun();
    engine::GameObject* placeholder = engine::GameObject::Create("Booster");
    placeholder->AddComponent<TriggerableController>();
    auto* model =
        engine::GameObject::Create("Model", &placeholder->transform())->AddComponent<TestTriggerable>();
    auto* ramp = placeholder->AddComponent<WalkableController>();
    DriveThroughTriggerUnder(*placeholder);
    EXPECT_TRUE(model->wasTriggered);
    EXPECT_FALSE(ramp->triggered()) << "a triggerable wins over a walkable";
}

TEST_F(TriggerContactTest, AMovingRampStartsWhenTheCarReachesItsTrigger)
{
    BeginRun();
    engine::GameObject* ramp = engine::GameObject::Create("Ramp");
    auto* walkable = ramp->AddComponent<WalkableController>();
    DriveThroughTriggerUnder(*ramp);
    EXPECT_TRUE(walkable->triggered());
}

TEST_F(CharacterColliderTest, TheSideProbeFindsWalkablesOnlyWithinItsReach)
{
    BeginRun();
    // The boxes are placed relative to the car, so it must stand still for their distances to
    // hold.
    track->StopMove();
    const glm::vec3 at = collider->transform().position();
    // Every box lies to the side and forward of the car. Near is 2.25 away, within the reach of
    // 2.5. Far is about 4.36 away, beyond 2.5 but within 5. Wall is only 1.5 away but on the
    // obstacle layer, so it must not count.
    MakeBox("Near", at + glm::vec3(-1.8f, 0.0f, 1.35f), glm::vec3(0.4f), engine::LayerMask::k_Walkable, true);
    MakeBox("Far", at + glm::vec3(3.5f, 0.0f, 2.6f), glm::vec3(0.4f), engine::LayerMask::k_Walkable, true);
    MakeBox("Wall", at + glm::vec3(1.2f, 0.0f, 0.9f), glm::vec3(0.4f), engine::LayerMask::k_Obstacle, true);
    EXPECT_TRUE(collider->IsWalkableNear(glm::vec3(-1.0f, 0.0f, 0.0f), 2.5f));
    EXPECT_FALSE(collider->IsWalkableNear(glm::vec3(1.0f, 0.0f, 0.0f), 2.5f))
        << "too far, and a wall is no walkable";
    EXPECT_TRUE(collider->IsWalkableNear(glm::vec3(1.0f, 0.0f, 0.0f), 5.0f));
}

} // namespace
