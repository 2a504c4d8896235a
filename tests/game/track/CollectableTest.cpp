/*
 * Checks what collectables do to the car and the player record, from the fixed facts of a kind to
 * the running time of a power-up. Coins and gems pay at once through Started. A power-up goes
 * through Run, which puts it on the car's list and starts it; then Step advances frames, and the
 * ticker on the car calls Tick and, when the time is up, Ended. Bars must be set on the vehicle
 * before Run, because the duration is worked out from them at the start. Steps of 0.25 s add up
 * exactly in a float, so a test can check the very frame a period ends.
 */
#include "CollectableFixture.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"

#include <memory>
#include <string>

namespace
{
using Type = Collectable::CollectableType;

// One row of the kind table. It holds a factory rather than a ready unique_ptr, since test
// parameters must be copyable and a unique_ptr is not.
struct KindCase
{
    std::function<std::unique_ptr<Collectable>()> make;
    Type type;
    std::string name;
    int price;
    int premiumCost;
};

// Turns a collectable class into a factory that captures nothing; the unique_ptr to T converts to
// the base pointer the table stores.
template <class T> std::function<std::unique_ptr<Collectable>()> Maker()
{
    return [] { return std::make_unique<T>(); };
}

class CollectableKindTest : public testing::TestWithParam<KindCase>
{
};

// The object is built bare, without a game object or a scene, so the checked values are those the
// class itself gives.
TEST_P(CollectableKindTest, KindNameAndPrices)
{
    const std::unique_ptr<Collectable> collectable = GetParam().make();
    EXPECT_EQ(collectable->GetConsumableType(), GetParam().type);
    EXPECT_EQ(collectable->GetConsumableName(), GetParam().name);
    EXPECT_EQ(collectable->GetPrice(), GetParam().price);
    EXPECT_EQ(collectable->GetPremiumCost(), GetParam().premiumCost);
    EXPECT_TRUE(collectable->shouldPlaySound);
    EXPECT_TRUE(collectable->active());
    EXPECT_FALSE(collectable->isClone());
}

// A fat coin answers the same name as a plain one, so the type is what tells the two apart. Coins
// and gems cost nothing, and the multiplier alone has a premium cost.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CollectableKindTest,
    testing::Values(
        KindCase{Maker<CollectableCoinController>(), Type::COIN, "Coin", 0, 0},
        KindCase{Maker<CollectableFatCoinController>(), Type::FAT_COIN, "Coin", 0, 0},
        KindCase{Maker<CollectablePremiumController>(), Type::PREMIUM, "test", 0, 0},
        KindCase{Maker<CollectableMagnetController>(), Type::MAGNET, "Magnet", 100, 0},
        KindCase{Maker<CollectableMultiplierController>(), Type::MULTIPLIER, "Multiplier", 100, 100},
        KindCase{Maker<CollectableInvincibilityController>(), Type::INVINCIBILITY, "Invincibility", 100, 0}));

// Pins the numeric values of the enum. A new kind put in the middle without a number of its own
// would shift the ones after it and fail here.
TEST(Collectable, KindsKeepTheRecordsNumbers)
{
    EXPECT_EQ(static_cast<int>(Type::COIN), 0);
    EXPECT_EQ(static_cast<int>(Type::PREMIUM), 1);
    EXPECT_EQ(static_cast<int>(Type::MAGNET), 2);
    EXPECT_EQ(static_cast<int>(Type::MULTIPLIER), 3);
    EXPECT_EQ(static_cast<int>(Type::INVINCIBILITY), 4);
    EXPECT_EQ(static_cast<int>(Type::FAT_COIN), 5);
}

class CollectableTest : public CollectableFixture
{
};

// The amount paid is written out rather than computed, so the test does not repeat the formula it
// checks.
struct PayCase
{
    bool fat;
    int coinValue;
    int coinMultiplier;
    int paid;
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second testing::Test
// base beside the one of the fixture.
class CollectablePayTest : public CollectableFixture, public testing::WithParamInterface<PayCase>
{
};

// Both totals start above zero, so a payment that overwrote instead of adding would show. A fat
// coin worth 5 with a multiplier of 2 pays 10: the record goes from 300 to 310 and the run from 7
// to 17.
TEST_P(CollectablePayTest, CoinPaysValueTimesTheRecordsCoinMultiplierToRecordAndRun)
{
    TestCar car = MakeCar();
    record().coins = 300;
    record().coinMultiplier = GetParam().coinMultiplier;
    car.controller->SetCoins(7);
    if (GetParam().fat)
    {
        auto* coin = Copy<CollectableFatCoinController>(m_Data.superCoinTemplate);
        coin->coinValue = GetParam().coinValue;
        coin->Started(*car.controller);
    }
    else
    {
        auto* coin = Copy<CollectableCoinController>(m_Data.coinTemplate);
        coin->coinValue = GetParam().coinValue;
        coin->Started(*car.controller);
    }
    EXPECT_EQ(record().coins, 300 + GetParam().paid);
    EXPECT_EQ(car.controller->coins(), 7 + GetParam().paid);
}

INSTANTIATE_TEST_SUITE_P(Coins, CollectablePayTest,
                         testing::Values(PayCase{false, 1, 1, 1}, PayCase{false, 1, 2, 2},
                                         PayCase{false, 3, 2, 6}, PayCase{true, 5, 1, 5},
                                         PayCase{true, 5, 2, 10}));

// The coin multiplier of 3 is set to show that it does not touch gems: the record goes from 4 to
// 5, not to 7, and the run's coins stay at 0.
TEST_F(CollectableTest, GemAddsOneToRecordAndRun)
{
    TestCar car = MakeCar();
    record().premium = 4;
    record().coinMultiplier = 3;
    Copy<CollectablePremiumController>(m_Data.premiumCoinTemplate)->Started(*car.controller);
    EXPECT_EQ(record().premium, 5);
    EXPECT_EQ(car.controller->premium(), 1);
    EXPECT_EQ(car.controller->coins(), 0);
}

// A bar is worth 2 s whether it comes with the car or was bought, so 5 + 3 bars give 16 s. The
// start shows the zone and the effect, and the end hides them.
TEST_F(CollectableTest, MagnetLastsTheCarsDurationAndTwoSecondsPerBoughtBar)
{
    TestCar car = MakeCar();
    car.vehicle->vehicleStats.initialCoinMagnetBars = 5; // 10 s
    car.vehicle->unlockedStats.magnetBars = 3;
    auto* magnet = Copy<CollectableMagnetController>(m_Data.magnetTemplate);
    Run(car, *magnet);
    EXPECT_FLOAT_EQ(magnet->duration, 16.0f);
    EXPECT_TRUE(car.magnet->gameObject().activeSelf());
    EXPECT_TRUE(car.magnetParticle->gameObject().activeSelf());
    EXPECT_TRUE(car.magnetParticle->isPlaying());

    Step(63, 0.25f); // 15.75 s
    EXPECT_TRUE(magnet->active());
    EXPECT_TRUE(car.magnet->gameObject().activeSelf());
    // The 64th frame brings the time to 16 s. The ticker calls Ended and drops the entry in that
    // same frame, so the empty list and the hidden objects can be checked straight away.
    Step(1, 0.25f);
    EXPECT_FALSE(magnet->active()) << "16 s have passed";
    EXPECT_TRUE(car.controller->consumables().empty());
    EXPECT_FALSE(car.magnet->gameObject().activeSelf());
    EXPECT_FALSE(car.magnetParticle->gameObject().activeSelf());
}

// Without bought bars the magnet has 10 s. Renewal sets the elapsed time back to zero and does not
// extend the duration, so 9 s after it there is one second left.
TEST_F(CollectableTest, RenewedMagnetRunsItsWholeTimeAgain)
{
    TestCar car = MakeCar();
    car.vehicle->vehicleStats.initialCoinMagnetBars = 5;
    auto* magnet = Copy<CollectableMagnetController>(m_Data.magnetTemplate);
    Run(car, *magnet);
    Step(32, 0.25f); // 8 of its 10 s
    magnet->ResetTime(*car.controller);
    EXPECT_FLOAT_EQ(magnet->timeActive(), 0.0f);
    Step(36, 0.25f);
    EXPECT_TRUE(magnet->active()) << "17 s after it started, 9 s after the renewal";
    Step(4, 0.25f);
    EXPECT_FALSE(magnet->active());
}

// One bar gives 2 s and 20 frames take 5 s, so the power-up is well over. The switch does not
// prolong it: it goes inactive as usual, and what stays on is the zone and the effect.
TEST_F(CollectableTest, MagnetSwitchOfTheTestRoomKeepsTheMagnetOn)
{
    TestCar car = MakeCar();
    SaveManager::instance()->playerCheats.magnet = true;
    car.vehicle->vehicleStats.initialCoinMagnetBars = 1;
    auto* magnet = Copy<CollectableMagnetController>(m_Data.magnetTemplate);
    Run(car, *magnet);
    Step(20, 0.25f);
    EXPECT_FALSE(magnet->active());
    EXPECT_TRUE(car.magnet->gameObject().activeSelf());
    EXPECT_TRUE(car.magnetParticle->gameObject().activeSelf());
}

// The duration counts the multiplier bars alone: 2 + 1 give 6 s. With the 4 magnet bars mixed in
// it would be 14 s.
TEST_F(CollectableTest, MultiplierShowsTheCarsZoneForItsDuration)
{
    TestCar car = MakeCar();
    car.vehicle->vehicleStats.initialMultiplierBars = 2; // 4 s
    car.vehicle->unlockedStats.multiplierBars = 1;
    car.vehicle->unlockedStats.magnetBars = 4; // not this power-up's bars
    auto* multiplier = Copy<CollectableMultiplierController>(m_Data.multiplierTemplate);
    Run(car, *multiplier);
    EXPECT_FLOAT_EQ(multiplier->duration, 6.0f);
    EXPECT_TRUE(car.multiplier->gameObject().activeSelf());
    Step(24, 0.25f);
    EXPECT_FALSE(multiplier->active());
    EXPECT_FALSE(car.multiplier->gameObject().activeSelf());
}

// 1 + 2 bars give 6 s. The renewal after 2.5 s starts the count again, so 23 frames (5.75 s) leave
// the star running and the 24th ends it.
TEST_F(CollectableTest, InvincibilityEndingClearsTheCarsFlag)
{
    TestCar car = MakeCar();
    car.vehicle->vehicleStats.initialInvincibilityBars = 1;
    car.vehicle->unlockedStats.invincibilityBars = 2;
    auto* star = Copy<CollectableInvincibilityController>(m_Data.invincibilityTemplate);
    Run(car, *star);
    EXPECT_FLOAT_EQ(star->duration, 6.0f);
    // The test raises the flag itself, after the start. It holds for the 8.25 s the star still
    // runs, so its fall in the next frame is tied to the star's end.
    car.collider->SetInvincibleExplicit(true);
    Step(10, 0.25f);
    star->ResetTime(*car.controller);
    EXPECT_FLOAT_EQ(star->timeActive(), 0.0f);
    Step(23, 0.25f);
    EXPECT_TRUE(star->active());
    EXPECT_TRUE(car.collider->isInvincible());
    Step(1, 0.25f);
    EXPECT_FALSE(star->active());
    EXPECT_FALSE(car.collider->isInvincible());
}

// The hit recovery's or the continue's invincibility begun while the star runs outlasts the star.
TEST_F(CollectableTest, InvincibilityEndingLeavesALaterPeriodRunning)
{
    TestCar car = MakeCar();
    car.vehicle->vehicleStats.initialInvincibilityBars = 1; // 2 s
    auto* star = Copy<CollectableInvincibilityController>(m_Data.invincibilityTemplate);
    Run(car, *star);
    Step(4, 0.25f);
    // Begun 1 s into the star's 2 s, this period reaches to 5 s on the same clock.
    car.collider->SetInvincible(4.0f);
    Step(5, 0.25f);
    ASSERT_FALSE(star->active());
    EXPECT_TRUE(car.collider->isInvincible()) << "the star's end leaves the later period alone";
    // The later period is 1.25 s old here; three more seconds bring it to 4.25 s, past its 4 s.
    Step(12, 0.25f);
    EXPECT_FALSE(car.collider->isInvincible()) << "which ends on its own time";
}

// One bar gives 2 s. A hundred frames of 0.1 s at scale zero would be five times that, yet they
// add nothing, so the power-up counts scaled time.
TEST_F(CollectableTest, PowerUpTimeStandsStillAtTimeScaleZero)
{
    TestCar car = MakeCar();
    car.vehicle->vehicleStats.initialCoinMagnetBars = 1;
    auto* magnet = Copy<CollectableMagnetController>(m_Data.magnetTemplate);
    Run(car, *magnet);
    Step(5, 0.1f);
    const float before = magnet->timeActive();
    EXPECT_NEAR(before, 0.5f, 1e-4f);
    engine::Time::SetTimeScale(0.0f);
    Step(100, 0.1f);
    EXPECT_FLOAT_EQ(magnet->timeActive(), before);
    EXPECT_TRUE(magnet->active());
    engine::Time::SetTimeScale(1.0f);
    // 0.5 s + 1.4 s is 1.9 s, still within the 2 s, and two more frames reach 2.1 s. Checking on
    // either side of 2.0 s keeps float rounding of 0.1 from deciding the result.
    Step(14, 0.1f);
    EXPECT_TRUE(magnet->active());
    Step(2, 0.1f);
    EXPECT_FALSE(magnet->active());
}

// Without a vehicle there are no bars to count, so the duration set on the collectable stands and
// an error is logged.
TEST_F(CollectableTest, PowerUpWithoutACarInTheDriverModelKeepsItsOwnDuration)
{
    TestCar car = MakeCar();
    Character* driver = car.controller->character.Get();
    ASSERT_NE(driver, nullptr);
    driver->vehicle = nullptr;
    auto* star = Copy<CollectableInvincibilityController>(m_Data.invincibilityTemplate);
    star->duration = 3.0f;
    // Built before Run, since the error is logged while the star starts.
    engine::LogCapture log;
    Run(car, *star);
    EXPECT_FLOAT_EQ(star->duration, 3.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the driver model has no car"));
}

// An effect template: the copy shown on the car while the power-up runs.
engine::ParticleSystem* Effect(engine::GameObject& effectTemplate, bool loop)
{
    // A local offset: the copy is expected to keep it below the car's collider, wherever the car
    // stands.
    effectTemplate.transform().SetLocalPosition(glm::vec3(0, 1.5f, 0.5f));
    auto* effect = effectTemplate.AddComponent<engine::ParticleSystem>();
    effect->main.loop = loop;
    // Shorter than the 2 s and 10 s power-ups that use it, so looping and one-shot effects behave
    // differently while the power-up still runs.
    effect->main.duration = 1.0f;
    return effect;
}

// The car stands away from the origin, so an effect placed by world position would miss the
// expected local offset. The search skips inactive objects: the car's hidden magnet effect also
// sits below the collider and is not what is found.
TEST_F(CollectableTest, LoopingEffectRidesOnTheCarUntilThePowerUpEnds)
{
    TestCar car = MakeCar();
    car.root->transform().SetPosition(glm::vec3(2.5f, 0, 40));
    car.vehicle->vehicleStats.initialMultiplierBars = 1;
    auto* multiplier = Copy<CollectableMultiplierController>(m_Data.multiplierTemplate);
    multiplier->activatedParticle = Effect(*Template("Sparkles"), true);
    Run(car, *multiplier);
    auto* shown = car.collider->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->transform().localPosition(), glm::vec3(0, 1.5f, 0.5f));
    // 1.25 s is past the effect's own 1 s but within the power-up's 2 s, so a looping effect must
    // still be there.
    Step(5, 0.25f);
    EXPECT_NE(car.collider->GetComponentInChildren<engine::ParticleSystem>(), nullptr) << "still running";
    Step(3, 0.25f);
    EXPECT_FALSE(multiplier->active());
    EXPECT_EQ(car.collider->GetComponentInChildren<engine::ParticleSystem>(), nullptr);
}

// 5 bars give 10 s. After 1.5 s the burst has outlived its 1 s and is gone, while the power-up has
// 8.5 s left.
TEST_F(CollectableTest, OneShotEffectGoesAfterItsOwnDuration)
{
    TestCar car = MakeCar();
    car.vehicle->vehicleStats.initialMultiplierBars = 5;
    auto* multiplier = Copy<CollectableMultiplierController>(m_Data.multiplierTemplate);
    multiplier->activatedParticle = Effect(*Template("Burst"), false);
    Run(car, *multiplier);
    EXPECT_NE(car.collider->GetComponentInChildren<engine::ParticleSystem>(), nullptr);
    Step(6, 0.25f);
    EXPECT_TRUE(multiplier->active());
    EXPECT_EQ(car.collider->GetComponentInChildren<engine::ParticleSystem>(), nullptr);
}

// The argument is an offset from where the coin lies, not a position: (0.4, 0, 0) takes it from
// (0, 1, 4) to (0.4, 1, 4). After 0.1 s it is on its way, after 0.4 s it is there.
TEST_F(CollectableTest, SplitMovementArrivesAfterAThirdOfASecondAndStays)
{
    auto* coin = Copy<CollectableCoinController>(m_Data.coinTemplate);
    coin->transform().SetLocalPosition(glm::vec3(0, 1, 4));
    coin->StartSplitAnimationTo(glm::vec3(0.4f, 0, 0));
    Step(1, 0.1f);
    EXPECT_GT(coin->transform().localPosition().x, 0.0f);
    EXPECT_LT(coin->transform().localPosition().x, 0.4f);
    Step(3, 0.1f);
    EXPECT_EQ(coin->transform().localPosition(), glm::vec3(0.4f, 1, 4));
    Step(5, 0.1f);
    EXPECT_EQ(coin->transform().localPosition(), glm::vec3(0.4f, 1, 4));

    // Frames too long to pass through the last stretch still end at the target.
    coin->StartSplitAnimationTo(glm::vec3(-0.8f, 0, 0));
    Step(3, 0.3f);
    // The offset counts from where the first movement ended: 0.4 - 0.8 = -0.4. The second frame of
    // 0.3 s already steps over the end of the movement.
    EXPECT_NEAR(coin->transform().localPosition().x, -0.4f, 1e-5f);
}

} // namespace
