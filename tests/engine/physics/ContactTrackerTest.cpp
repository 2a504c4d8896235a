/*
 * Checks when colliders that touch are told so through Enter and Exit callbacks. Recorders on the
 * car, its body and the coins write each call into a list, which the tests compare after a number
 * of frames. The car moves in Update, and contacts are delivered in the fixed steps, so a pass
 * made during one frame is reported in a later one. Pairs need a moving side: static colliders
 * stay silent among themselves, and so do the colliders of one car. The last tests also hold the
 * tracker to taking nothing from the heap in steady use.
 */
#include "engine/physics/ContactTracker.h"

#include "PhysicsTestScene.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/Physics.h"
#include "support/EngineTest.h"
#include "support/counting/AllocationCounter.h"

using namespace engine;
using namespace physics_tests;

namespace
{

using Calls = std::vector<std::string>;

// Deactivates whatever it touches, as the car's collider does with picked-up coins.
class PickUp : public Component
{
public:
    // The other object leaves the world in the middle of the callback, so the tracker must cope
    // with pairs that change while it is telling them.
    void OnTriggerEnter(Collider& other) override { other.gameObject().SetActive(false); }
};

// Fixture that keeps separate call lists for the capsule, the hit box and everything else.
class ContactTrackerTest : public testing_support::EngineTest
{
protected:
    static constexpr float k_Frame = 0.05f;

    // Places a trigger in the car's path. All coins share one list, so a test with several of them
    // tells them apart by what the car's side recorded.
    GameObject* MakeCoin(const std::string& name, float z, float depth = 0.5f)
    {
        GameObject* coin = MakeBox(name, glm::vec3(0.0f, 0.6f, z), glm::vec3(1.0f, 1.0f, depth),
                                   LayerMask::k_Collectable, true);
        coin->AddComponent<ContactRecorder>(&otherCalls);
        return coin;
    }

    // Puts a recorder on the root for the capsule and another on the body for the hit box, as the
    // two are tracked as separate pairs. The Driver moves the car by itself, so the tests only
    // need to step.
    Car MakeDrivenCar(const glm::vec3& velocity)
    {
        MakeGround();
        Car car = MakeCar(glm::vec3(0.0f, 0.02f, 0.0f));
        car.root->AddComponent<Driver>(velocity);
        carRecorder = car.root->AddComponent<ContactRecorder>(&carCalls);
        bodyRecorder = car.body->AddComponent<ContactRecorder>(&bodyCalls);
        return car;
    }

    Calls carCalls;
    Calls bodyCalls;
    Calls otherCalls;
    ContactRecorder* carRecorder = nullptr;
    ContactRecorder* bodyRecorder = nullptr;
};

TEST_F(ContactTrackerTest, EachPairEntersOnceAndExitsOnceInThePhysicsStep)
{
    MakeDrivenCar(glm::vec3(0.0f, 0.0f, 10.0f));
    MakeCoin("coin", 5.0f);

    Step(20, k_Frame); // 10 units: the car drives through the coin and beyond
    EXPECT_EQ(carCalls, (Calls{"Enter coin", "Exit coin"})) << "the capsule";
    EXPECT_EQ(bodyCalls, (Calls{"Enter coin", "Exit coin"})) << "the hit box";
    // Whether the capsule or the hit box is told first is not part of the rule, so the calls are
    // sorted.
    Calls sorted = otherCalls;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (Calls{"Enter body", "Enter car", "Exit body", "Exit car"})) << "both sides are told";
    // The recorders count every call that reaches them outside a fixed step, and there must be
    // none.
    EXPECT_EQ(carRecorder->outsideFixedStep + bodyRecorder->outsideFixedStep, 0);
}

TEST_F(ContactTrackerTest, APairStillTouchingIsNotReportedAgain)
{
    MakeDrivenCar(glm::vec3(0.0f));
    // Four units deep, the coin reaches from z = -2 to 2 and surrounds the standing car for all
    // ten frames.
    MakeCoin("coin", 0.0f, 4.0f);
    Step(10, k_Frame);
    EXPECT_EQ(bodyCalls, (Calls{"Enter coin"}));
}

TEST_F(ContactTrackerTest, NoStepNoContact)
{
    MakeDrivenCar(glm::vec3(0.0f));
    MakeCoin("coin", 0.0f);
    Time::SetTimeScale(0.0f);
    Step(5, k_Frame);
    EXPECT_TRUE(bodyCalls.empty()) << "contacts come from the fixed steps, which a paused game does not take";
    Time::SetTimeScale(1.0f);
    Step(1, k_Frame);
    EXPECT_EQ(bodyCalls, (Calls{"Enter coin"}));
}

TEST_F(ContactTrackerTest, StaticPairsAndACarsOwnCollidersNeverReport)
{
    Calls calls;
    // The trigger overlaps both the obstacle and the coin, but none of the three moves. The car
    // stands 20 units away, where its capsule and hit box touch only each other.
    GameObject* trigger = MakeBox("trigger", glm::vec3(0.0f), glm::vec3(2.0f), LayerMask::k_Trigger, true);
    trigger->AddComponent<ContactRecorder>(&calls);
    MakeBox("obstacle", glm::vec3(0.5f, 0.0f, 0.0f), glm::vec3(1.0f), LayerMask::k_Obstacle)
        ->AddComponent<ContactRecorder>(&calls);
    MakeBox("coin", glm::vec3(-0.5f, 0.0f, 0.0f), glm::vec3(1.0f), LayerMask::k_Collectable, true)
        ->AddComponent<ContactRecorder>(&calls);
    Car car = MakeCar(glm::vec3(0.0f, 0.0f, 20.0f));
    car.root->AddComponent<ContactRecorder>(&calls);
    car.body->AddComponent<ContactRecorder>(&calls);

    Step(5, k_Frame);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ContactTrackerTest, APassInOneLongFrameIsStillReported)
{
    // 60 units per second in 50 ms frames: 3 units a frame, and no frame ends on the half-unit gate.
    MakeDrivenCar(glm::vec3(0.0f, 0.0f, 60.0f));
    MakeCoin("gate", 4.5f);

    // The gate spans z = 4.25 to 4.75. The car ends this frame at z = 3 and the next one at z = 6,
    // so it is never found touching the gate at a frame's end.
    Step(1, k_Frame);
    ASSERT_TRUE(bodyCalls.empty());
    Step(1, k_Frame); // the car moves past the gate in this frame's Update
    EXPECT_TRUE(bodyCalls.empty()) << "reported in the next physics step, not during the move";
    Step(1, k_Frame);
    // Both calls come in the same frame, since the car has already left the gate by the time the
    // pass is reported.
    EXPECT_EQ(bodyCalls, (Calls{"Enter gate", "Exit gate"}));
    EXPECT_EQ(carCalls, (Calls{"Enter gate", "Exit gate"}));
    // The pass must be used up once it is told, or later steps would report it again.
    Step(5, k_Frame);
    EXPECT_EQ(bodyCalls.size(), 2u);
}

TEST_F(ContactTrackerTest, ADisabledColliderEndsThePairSilentlyAndEntersAgainWhenEnabled)
{
    MakeDrivenCar(glm::vec3(0.0f));
    GameObject* coin = MakeCoin("coin", 0.0f, 4.0f);
    Step(2, k_Frame);
    ASSERT_EQ(bodyCalls, (Calls{"Enter coin"}));

    // Switching the collider off drops the pair without an Exit. As the pair is forgotten,
    // switching it on again counts as a new touch and gives a second Enter.
    coin->GetComponent<BoxCollider>()->SetEnabled(false);
    Step(2, k_Frame);
    EXPECT_EQ(bodyCalls, (Calls{"Enter coin"}));

    coin->GetComponent<BoxCollider>()->SetEnabled(true);
    Step(2, k_Frame);
    EXPECT_EQ(bodyCalls, (Calls{"Enter coin", "Enter coin"}));
}

TEST_F(ContactTrackerTest, DisabledComponentsAreNotTold)
{
    MakeDrivenCar(glm::vec3(0.0f));
    MakeCoin("coin", 0.0f, 4.0f);
    // Only the recorder is disabled, not the collider, so the pair still exists and the capsule's
    // recorder hears of it as usual.
    bodyRecorder->SetEnabled(false);
    Step(2, k_Frame);
    EXPECT_TRUE(bodyCalls.empty());
    EXPECT_EQ(carCalls, (Calls{"Enter coin"}));
}

TEST_F(ContactTrackerTest, AnObjectDeactivatedByTheOtherSideHearsNoMore)
{
    Car car = MakeDrivenCar(glm::vec3(0.0f, 0.0f, 10.0f));
    car.body->AddComponent<PickUp>();
    GameObject* first = MakeCoin("first", 3.0f);
    GameObject* second = MakeCoin("second", 6.0f);

    Step(20, k_Frame);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    // The car drives on through both places, so an Exit would have been recorded here if the pair
    // had outlived the coin.
    EXPECT_EQ(bodyCalls, (Calls{"Enter first", "Enter second"})) << "no exit from a coin that left the world";
}

TEST_F(ContactTrackerTest, ADestroyedCarEndsItsContacts)
{
    Car car = MakeDrivenCar(glm::vec3(0.0f));
    MakeCoin("coin", 0.0f, 4.0f);
    Step(2, k_Frame);
    // The coin heard two Enters, one from the capsule and one from the hit box. After the car is
    // destroyed, the count must stay at two.
    ASSERT_EQ(otherCalls.size(), 2u);
    Destroy(car.root);
    Step(3, k_Frame);
    EXPECT_EQ(otherCalls.size(), 2u);
}

// The car's colliders are known again once they change: one put under the car, one enabled on it.
TEST_F(ContactTrackerTest, AColliderPutUnderTheCarAfterItDroveIsTheCars)
{
    Car car = MakeDrivenCar(glm::vec3(0.0f));
    Calls magnetCalls;
    GameObject* magnet =
        MakeBox("magnet", glm::vec3(0.0f, 0.7f, 30.0f), glm::vec3(1.0f), LayerMask::k_Default, true);
    magnet->AddComponent<ContactRecorder>(&magnetCalls);
    MakeCoin("far coin", 6.0f);
    Step(2, k_Frame);
    ASSERT_TRUE(magnetCalls.empty()) << "two static colliders never report";

    // With false the magnet does not keep its place in the world. The next line then sets it 6
    // units ahead of the car, right on the coin.
    magnet->transform().SetParent(&car.root->transform(), false);
    magnet->transform().SetLocalPosition(glm::vec3(0.0f, 0.7f, 6.0f));
    Step(2, k_Frame);
    // The magnet has become part of something that moves, so its touch with the static coin is now
    // reported.
    EXPECT_EQ(magnetCalls, (Calls{"Enter far coin"}));
}

TEST_F(ContactTrackerTest, AColliderEnabledOnTheCarAfterItDroveIsTheCars)
{
    Car car = MakeDrivenCar(glm::vec3(0.0f));
    Calls magnetCalls;
    GameObject* magnet =
        MakeBox("magnet", glm::vec3(0.0f, 0.7f, 6.0f), glm::vec3(1.0f), LayerMask::k_Default, true);
    // Here the magnet is under the car from the start and only its activation comes late, unlike
    // in the test above, where the parent changes.
    magnet->transform().SetParent(&car.root->transform());
    magnet->AddComponent<ContactRecorder>(&magnetCalls);
    magnet->SetActive(false);
    MakeCoin("far coin", 6.0f);
    Step(2, k_Frame);
    ASSERT_TRUE(magnetCalls.empty());

    magnet->SetActive(true);
    Step(2, k_Frame);
    EXPECT_EQ(magnetCalls, (Calls{"Enter far coin"}));
}

// A power-up's collider on the car, hidden when the car is shown, is made with the car: showing it takes
// nothing from the heap, and it then meets what it touches.
TEST_F(ContactTrackerTest, AHiddenColliderOfTheCarIsShownWithoutTakingFromTheHeap)
{
    // The car is built by hand, because it has to be inactive while the magnet is put under it.
    MakeGround();
    GameObject* root = GameObject::Create("car");
    root->SetActive(false);
    root->AddComponent<CharacterController>()->SetCenter(glm::vec3(0.0f, 1.0f, 0.0f));
    // Made under the hidden car, so it never joined the world.
    GameObject* magnet = GameObject::Create("magnet", &root->transform());
    magnet->transform().SetPosition(glm::vec3(0.0f, 0.7f, 6.0f));
    magnet->AddComponent<BoxCollider>()->SetIsTrigger(true);
    Calls magnetCalls;
    magnet->AddComponent<ContactRecorder>(&magnetCalls);
    magnet->SetActive(false);
    root->SetActive(true);
    MakeCoin("far coin", 6.0f);
    // Lets the car join the world first, so that whatever this takes from the heap is not counted
    // below.
    Step(2, k_Frame);

    {
        // Counting lasts as long as the counter lives, and the inner block limits it to showing
        // the magnet.
        testing_support::AllocationCounter counter;
        magnet->SetActive(true);
        EXPECT_EQ(counter.count(), 0);
    }
    Step(2, k_Frame);
    EXPECT_EQ(magnetCalls, (Calls{"Enter far coin"}));
}

TEST_F(ContactTrackerTest, SteadyDrivingAllocatesNothing)
{
    MakeDrivenCar(glm::vec3(0.0f, -1.0f, 10.0f));
    // The coin reaches from z = -20 to 20 and the car drives 10 units in all, so the contact lasts
    // throughout and no Enter or Exit falls into the counted frames.
    MakeCoin("coin", 0.0f, 40.0f);
    // These frames give buffers time to reach their working size before counting starts.
    Step(10, k_Frame);
    testing_support::AllocationCounter counter;
    Step(10, k_Frame);
    EXPECT_EQ(counter.count(), 0);
    EXPECT_EQ(bodyCalls, (Calls{"Enter coin"}));
}

} // namespace
