// The shipped cars and drivers play state machines that know every parameter the run sets, and the hit
// state of each driver hands the track back after a survived hit.
#include "ShippedContent.h"

#include "engine/anim/Animator.h"
#include "game/garage/Vehicle.h"
#include "game/garage/VehicleDatabaseHandler.h"
#include "game/vehicle/Character.h"
#include "game/vehicle/RestartRunning.h"
#include "game/vehicle/SlideBehaviour.h"

#include <string>
#include <vector>

namespace
{
// Both tests below share these two lists, so a name added here is demanded of the cars and the
// drivers alike. "Hit" is in both because the machine needs a parameter and a state of that name.
const std::vector<std::string> k_RunParameters = {
    "Dead", "Moving", "Jumping", "JumpSpeed", "Sliding", "DriftRandom", "Turning", "TurningDir", "Hit"};
const std::vector<std::string> k_RunStates = {"Idle",  "RunStart", "Running", "Jump",
                                              "Slide", "Turn",     "Hit",     "Crash"};

class Animators : public ShippedContent
{
protected:
    // An ASSERT that fails in here returns from this helper only, and the calling test goes on. A
    // caller that uses the animator afterwards has to check it again.
    static void ExpectRunMachine(const engine::Animator* animator, const std::string& owner)
    {
        ASSERT_NE(animator, nullptr) << owner;
        ASSERT_NE(animator->controller(), nullptr) << owner;
        for (const std::string& parameter : k_RunParameters)
        {
            EXPECT_TRUE(animator->HasParameter(parameter)) << owner << " " << parameter;
        }
        // States are looked up by the hash of their name, parameters by the name itself.
        for (const std::string& state : k_RunStates)
        {
            EXPECT_TRUE(animator->HasState(engine::Animator::StringToHash(state))) << owner << " " << state;
        }
    }
};

TEST_F(Animators, EveryDriverPlaysTheRunAndTheCelebrations)
{
    // The EXPECT checks let the loop go on to the next driver, so one run lists the gaps of
    // several; a missing animator ends the test.
    for (const auto& [name, character] : *CharacterDatabase::dictionary())
    {
        const engine::Animator* animator = character->animator.Get();
        ExpectRunMachine(animator, name);
        // Repeats the helper's check because its failure does not stop this test, and the lines
        // below dereference the pointer.
        ASSERT_NE(animator, nullptr);
        // Asked of drivers only; the test for the cars leaves the celebrations out.
        for (const char* parameter : {"Boost", "Victory", "VictoryStart", "VictoryRandom"})
        {
            EXPECT_TRUE(animator->HasParameter(parameter)) << name << " " << parameter;
        }
        for (const char* state : {"Victory0", "Victory1", "Victory2"})
        {
            EXPECT_TRUE(animator->HasState(engine::Animator::StringToHash(state))) << name << " " << state;
        }
        EXPECT_NE(animator->GetBehaviour<RestartRunning>(), nullptr)
            << name << ": a hit would stop the track for good";
        EXPECT_NE(animator->GetBehaviour<SlideBehaviour>(), nullptr) << name;
        EXPECT_NE(character->gameObject().transform().Find("Body"), nullptr) << name;
    }
}

TEST_F(Animators, EveryCarPlaysTheRunWithItsSeatOnThePosedBody)
{
    const VehicleDatabaseHandler* cars = VehicleDatabaseHandler::Instance();
    ASSERT_NE(cars, nullptr);
    // Without a car the loop would check nothing and the test would pass.
    ASSERT_GT(cars->vehicleCount(), 0);
    for (int i = 0; i < cars->vehicleCount(); ++i)
    {
        const Vehicle* car = cars->GetVehicle(i);
        const std::string name = cars->GetVehicleName(i);
        ASSERT_NE(car, nullptr) << name;
        ExpectRunMachine(car->GetComponent<engine::Animator>(), name);
        // The seat must be there before its parent can be read, so a missing one ends the test
        // here.
        const engine::GameObject* seat = car->characterJoint.Get();
        ASSERT_NE(seat, nullptr) << name;
        // The seat has to hang directly under "Body", so that it moves with that part. A seat
        // placed deeper or beside it fails, even if it stands in the right spot.
        EXPECT_EQ(seat->transform().parent()->gameObject().name(), "Body") << name;
    }
}

} // namespace
