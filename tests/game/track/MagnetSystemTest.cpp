/*
 * Checks the zone in front of the car that draws coins and gems in while it is switched on. Live
 * copies of the templates are laid on the track, Step lets the zone notice them and list them in
 * magnetCoins, and the listed ones move to the magnet. The car's own behaviours are off, so
 * nothing picks up a coin that has arrived and it stays in the list.
 */
#include "CollectableFixture.h"

#include "engine/core/Instantiate.h"

#include <vector>

namespace
{
class MagnetSystemTest : public CollectableFixture
{
protected:
    // A copy of a collectable template lying on the track at `position`.
    engine::GameObject* Lay(engine::GameObject* collectableTemplate, const glm::vec3& position)
    {
        engine::GameObject* copy = engine::Instantiate(*collectableTemplate);
        copy->transform().SetPosition(position);
        return copy;
    }
};

// A depth of 5 around z = 2.5 spans 0 to 5, so the zone starts at the magnet itself. The width of
// 15 reaches 7.5 to either side.
TEST_F(MagnetSystemTest, ZoneCoversAllLanesAndReachesFiveUnitsAhead)
{
    TestCar car = MakeCar();
    car.magnet->gameObject().SetActive(true);
    auto* zone = car.magnet->GetComponent<engine::BoxCollider>();
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->isTrigger());
    EXPECT_EQ(zone->size(), glm::vec3(15, 15, 5));
    EXPECT_EQ(zone->center(), glm::vec3(0, 0, 2.5f));
}

// The coin starts about 6.7 units away and needs some seven frames; twelve leave room to spare.
TEST_F(MagnetSystemTest, PullsCoinsAndGemsAtFiftyUnitsASecondWithoutOvershooting)
{
    TestCar car = MakeCar();
    car.magnet->gameObject().SetActive(true);
    engine::GameObject* coin = Lay(m_Data.coinTemplate, glm::vec3(5, 0, 4.5f));
    engine::GameObject* gem = Lay(m_Data.premiumCoinTemplate, glm::vec3(-5, 0, 1));
    engine::GameObject* fat = Lay(m_Data.superCoinTemplate, glm::vec3(0, 3, 4));
    std::vector<float> distances;
    for (int frame = 0; frame < 12; ++frame)
    {
        Step(1, 0.02f);
        distances.push_back(glm::length(coin->transform().position() - car.magnet->transform().position()));
    }
    ASSERT_EQ(car.magnet->magnetCoins.size(), 3u);
    // 50 units per second over 0.02 s frames is one unit a frame, until the coin sits on the magnet.
    for (size_t i = 1; i < distances.size(); ++i)
    {
        EXPECT_LE(distances[i], distances[i - 1]) << "frame " << i;
        // Farther than one unit away the coin must cover a full unit; on the last stretch it may
        // move less, so the lower bound drops to 0. From 1.7 to 0.7 is a full step, from 0.7 to 0
        // a short one.
        EXPECT_GE(distances[i - 1] - distances[i], distances[i - 1] > 1.0f ? 1.0f - 1e-4f : 0.0f)
            << "frame " << i;
        EXPECT_LE(distances[i - 1] - distances[i], 1.0f + 1e-4f) << "frame " << i;
    }
    // Compared exactly: the last step has to land on the magnet's position, not near it.
    EXPECT_EQ(coin->transform().position(), car.magnet->transform().position()) << "it stops at the magnet";
    EXPECT_EQ(gem->transform().position(), car.magnet->transform().position());
    EXPECT_EQ(fat->transform().position(), car.magnet->transform().position());
}

// The power-up and the stray coin lie inside the zone and are refused for their kind and their
// layer; the coin at z = 9 lies past the far edge at 5.
TEST_F(MagnetSystemTest, LeavesPowerUpsOtherLayersAndThingsOutOfReach)
{
    TestCar car = MakeCar();
    car.magnet->gameObject().SetActive(true);
    engine::GameObject* magnet = Lay(m_Data.magnetTemplate, glm::vec3(0, 0, 3));
    engine::GameObject* stray = Lay(m_Data.coinTemplate, glm::vec3(2.5f, 0, 3));
    stray->SetLayer(0);
    engine::GameObject* far = Lay(m_Data.coinTemplate, glm::vec3(0, 0, 9));
    Step(10, 0.02f);
    EXPECT_TRUE(car.magnet->magnetCoins.empty());
    EXPECT_EQ(magnet->transform().position(), glm::vec3(0, 0, 3));
    EXPECT_EQ(stray->transform().position(), glm::vec3(2.5f, 0, 3));
    EXPECT_EQ(far->transform().position(), glm::vec3(0, 0, 9));
}

TEST_F(MagnetSystemTest, CoinTakenByTheCarLeavesTheListAndSwitchingOnStartsEmpty)
{
    TestCar car = MakeCar();
    car.magnet->gameObject().SetActive(true);
    engine::GameObject* coin = Lay(m_Data.coinTemplate, glm::vec3(0, 0, 4));
    Step(2, 0.02f);
    ASSERT_EQ(car.magnet->magnetCoins.size(), 1u);
    coin->SetActive(false);
    Step(1, 0.02f);
    EXPECT_TRUE(car.magnet->magnetCoins.empty());

    Lay(m_Data.coinTemplate, glm::vec3(0, 0, 40));
    // Put in by hand and far out of reach. No frame runs between the two switches, so it is the
    // switching that empties the list.
    car.magnet->magnetCoins.emplace_back(Lay(m_Data.coinTemplate, glm::vec3(0, 0, 40)));
    car.magnet->gameObject().SetActive(false);
    car.magnet->gameObject().SetActive(true);
    EXPECT_TRUE(car.magnet->magnetCoins.empty());
}

} // namespace
