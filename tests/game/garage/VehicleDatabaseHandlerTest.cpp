/*
 * Checks how the vehicle handler answers lookups by name and by index, and how a car's starting
 * bars turn into durations. The fixture builds a small database of three entries over three car
 * templates and hands it to the handler's shared instance before each test. Two of the entries
 * share a name, and only the first has skins for sale, so duplicates and skin positions can be
 * told apart by their values.
 */
#include "game/garage/VehicleDatabaseHandler.h"
#include "game/garage/Vehicle.h"

#include "engine/core/Log.h"
#include "support/EngineTest.h"

namespace
{
class VehicleDatabaseHandlerTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        for (int i = 0; i < 3; ++i)
        {
            // The cars must exist before the database is filled, because Info() reads them by
            // index.
            m_Cars.push_back(engine::GameObject::CreateTemplate("Car" + std::to_string(i)));
            m_Cars.back()->AddComponent<Vehicle>()->vehicleStats.uniqueId = "car" + std::to_string(i);
        }
        m_Database.vehiclesInfo = {Info("Kart", 0, 1), Info("Twin", 1, 2), Info("Twin", 2, 3)};
        m_Database.vehiclesInfo[0].purchasableSkins = {Skin{engine::Material::Create(), "first", 300, false},
                                                       Skin{engine::Material::Create(), "second", 400, true}};
        m_Handler = VehicleDatabaseHandler::Instance();
        // The handler is a shared instance that holds a pointer to this fixture's member, so it is
        // set anew for each test.
        m_Handler->vehicleDatabase = &m_Database;
    }

    VehicleInfo Info(const std::string& name, int car, int multiplier)
    {
        VehicleInfo info;
        info.name = name;
        // The entry only points at the component; m_Cars owns the object and has to outlive the
        // use of the database.
        info.vehicle = m_Cars[static_cast<size_t>(car)]->GetComponent<Vehicle>();
        info.multiplier = multiplier;
        return info;
    }

    std::vector<std::unique_ptr<engine::GameObject>> m_Cars;
    VehicleDatabase m_Database;
    VehicleDatabaseHandler* m_Handler = nullptr;
};

TEST_F(VehicleDatabaseHandlerTest, NameUsedTwiceAnswersForTheLowerIndex)
{
    EXPECT_EQ(m_Handler->GetVehicleByName("Twin"), m_Database.vehiclesInfo[1].vehicle);
    // The entries named Twin carry 2 and 3, so an answer of 2 can only come from the lower index.
    EXPECT_EQ(m_Handler->GetVehicleMultiplierByName("Twin"), 2);
}

TEST_F(VehicleDatabaseHandlerTest, UnknownNameIsLoggedAndAnswersNothing)
{
    engine::LogCapture log;
    EXPECT_EQ(m_Handler->GetVehicleByName("Ghost"), nullptr);
    EXPECT_EQ(m_Handler->GetVehicleMultiplierByName("Ghost"), 0);
    // One error per failed lookup: the null vehicle and the multiplier of 0 are both reported.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "VehicleDatabaseHandler: no vehicle found"));
}

TEST_F(VehicleDatabaseHandlerTest, PurchasableSkinPositionZeroIsSkinIndexOne)
{
    // The second argument is the position among the skins for sale, without the car's own look: 0
    // gives "first" and 1 gives "second" at 400.
    EXPECT_EQ(m_Handler->GetSkinMaterial(0, 0), m_Database.vehiclesInfo[0].purchasableSkins[0].material);
    EXPECT_EQ(m_Handler->GetSkinIcon(0, 1), "second");
    EXPECT_EQ(m_Handler->GetSkinCost(0, 1), 400);
    // A lookup by index is not affected by the shared name: entry 2 gives its own car.
    EXPECT_EQ(m_Handler->GetVehicleStats(2).uniqueId, "car2");
}

// The first three durations are 2 seconds a bar, so 3 bars give 6, while boost is 0.3 a bar, so 4
// give 1.2.
TEST(VehicleStats, DurationsFollowTheStartingBars)
{
    VehicleStats stats;
    stats.initialCoinMagnetBars = 3;
    stats.initialInvincibilityBars = 1;
    stats.initialMultiplierBars = 2;
    stats.initialBoostBars = 4;
    stats.totalBoostBars = 4; // no boost upgrades to buy
    EXPECT_FLOAT_EQ(stats.GetCoinMagnetDuration(), 6.0f);
    EXPECT_FLOAT_EQ(stats.GetInvincibilityDuration(), 2.0f);
    EXPECT_FLOAT_EQ(stats.GetMultiplierDuration(), 4.0f);
    EXPECT_FLOAT_EQ(stats.GetBoostDuration(), 1.2f);
    EXPECT_EQ(stats.totalBoostBars - stats.initialBoostBars, 0);
    EXPECT_EQ(stats.GetStatUpdateCost(), 600);
}

} // namespace
