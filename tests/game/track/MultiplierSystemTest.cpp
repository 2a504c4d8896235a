/*
 * Checks the zone ahead of the car that splits plain coins in two while it is switched on. A coin
 * it touches gets a clone from a stock kept by the multiplier; the original moves 0.4 to the right
 * and the clone 0.4 to the left. The tests tell clones by shouldPlaySound being false, since the
 * clone mark is gone after the first touch. A clone goes back to the stock once it is taken or
 * left far behind.
 */
#include "CollectableFixture.h"

#include "engine/core/Instantiate.h"

#include <algorithm>
#include <vector>

namespace
{
class MultiplierSystemTest : public CollectableFixture
{
protected:
    // The base comes first, because MakeCar and Lay need the catalogue and templates it sets up.
    // The multiplier is still hidden afterwards, so a test can lay out coins before switching it
    // on.
    void SetUp() override
    {
        CollectableFixture::SetUp();
        m_Car = MakeCar();
        m_Coins = engine::GameObject::Create("Coins");
    }

    // A copy of a collectable template lying in the middle lane `z` units ahead of the car.
    template <class T> T* Lay(engine::GameObject* collectableTemplate, float z)
    {
        T* collectable = Copy<T>(collectableTemplate);
        collectable->transform().SetParent(&m_Coins->transform(), false);
        collectable->transform().SetLocalPosition(glm::vec3(0, 0.5f, z));
        return collectable;
    }

    // A clone in play shares the parent of its original, so this finds both.
    std::vector<CollectableCoinController*> Coins() const
    {
        return m_Coins->GetComponentsInChildren<CollectableCoinController>();
    }

    TestCar m_Car;
    engine::GameObject* m_Coins = nullptr;
};

// A depth of 20 around z = 10 spans 0 to 20 ahead of the car.
TEST_F(MultiplierSystemTest, ZoneCoversAllLanesAndReachesTwentyUnitsAhead)
{
    m_Car.multiplier->gameObject().SetActive(true);
    auto* zone = m_Car.multiplier->GetComponent<engine::BoxCollider>();
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->isTrigger());
    EXPECT_EQ(zone->size(), glm::vec3(15, 15, 20));
    EXPECT_EQ(zone->center(), glm::vec3(0, 0, 10));
}

// The five coins lie within the 20 units, so 5 + 5 = 10. The clones lie in the zone as well and
// must not split in turn: their first touch just clears the clone mark.
TEST_F(MultiplierSystemTest, FiveCoinsAheadBecomeTenAndTheClonesAreSilentAndSplitNoFurther)
{
    for (const float z : {3.0f, 6.0f, 9.0f, 12.0f, 15.0f})
    {
        Lay<CollectableCoinController>(m_Data.coinTemplate, z);
    }
    m_Car.multiplier->gameObject().SetActive(true);
    Step(30, 0.02f); // 0.6 s: the split movements are over
    const std::vector<CollectableCoinController*> coins = Coins();
    ASSERT_EQ(coins.size(), 10u);
    int silent = 0;
    for (const CollectableCoinController* coin : coins)
    {
        EXPECT_FALSE(coin->isClone()) << "every clone has touched the zone once and stayed whole";
        EXPECT_EQ(coin->gameObject().layer(), 11);
        EXPECT_EQ(coin->name(), "Coin");
        const glm::vec3 position = coin->transform().localPosition();
        // Original and clone end 0.8 apart, at 0.4 and -0.4. The distance is checked here for
        // both, the side below for the silent ones.
        EXPECT_NEAR(std::abs(position.x), 0.4f, 1e-4f);
        if (!coin->shouldPlaySound)
        {
            ++silent;
            EXPECT_NEAR(position.x, -0.4f, 1e-4f) << "the clone goes to the left";
        }
    }
    EXPECT_EQ(silent, 5);
    // Another 0.6 s with the coins still in the zone: one that was already touched is not split
    // again.
    Step(30, 0.02f);
    EXPECT_EQ(Coins().size(), 10u);
}

TEST_F(MultiplierSystemTest, ClonesComeFromTheStockAndGoBackWhenTakenOrLeftBehind)
{
    m_Car.multiplier->gameObject().SetActive(true);
    ASSERT_EQ(m_Car.multiplier->clonesInStock(), MultiplierSystem::k_CloneStock);
    Lay<CollectableCoinController>(m_Data.coinTemplate, 4);
    Lay<CollectableCoinController>(m_Data.coinTemplate, 8);
    Step(30, 0.02f);
    std::vector<CollectableCoinController*> clones;
    for (CollectableCoinController* coin : Coins())
    {
        if (!coin->shouldPlaySound)
        {
            clones.push_back(coin);
        }
    }
    ASSERT_EQ(clones.size(), 2u);
    EXPECT_EQ(m_Car.multiplier->clonesInStock(), MultiplierSystem::k_CloneStock - 2);

    // Taken by the car: paid out, then handed back rather than destroyed.
    clones[0]->Dispose();
    // After one frame the clone is inactive and below the multiplier again, no longer among the
    // coins.
    Step(1, 0.02f);
    EXPECT_EQ(m_Car.multiplier->clonesInStock(), MultiplierSystem::k_CloneStock - 1);
    EXPECT_FALSE(clones[0]->gameObject().activeSelf());
    EXPECT_EQ(clones[0]->transform().parent(), &m_Car.multiplier->transform());

    // Left behind: a car 10 units past it still sees it go by; 20 units past, it is back in the stock.
    m_Car.root->transform().SetPosition(glm::vec3(0, 0, 18));
    Step(1, 0.02f);
    EXPECT_TRUE(clones[1]->gameObject().activeSelf());
    // The clone lies at z = 8, so it is now 28 - 8 = 20 units behind. The limit is somewhere
    // between this and the 10 units checked before.
    m_Car.root->transform().SetPosition(glm::vec3(0, 0, 28));
    Step(1, 0.02f);
    EXPECT_EQ(m_Car.multiplier->clonesInStock(), MultiplierSystem::k_CloneStock);
    EXPECT_FALSE(clones[1]->gameObject().activeSelf());
    EXPECT_EQ(Coins().size(), 2u) << "the originals stay where they are";
}

// The children are counted rather than the coins, so an added clone of another kind would show
// too. The unsplittable coin also keeps x = 0: it does not move aside when no clone comes.
TEST_F(MultiplierSystemTest, FatCoinsGemsPowerUpsAndUnsplittableCoinsStayAlone)
{
    Lay<CollectableCoinController>(m_Data.coinTemplate, 4)->canBeMultiplied = false;
    Lay<CollectableFatCoinController>(m_Data.superCoinTemplate, 6);
    Lay<CollectablePremiumController>(m_Data.premiumCoinTemplate, 8);
    Lay<CollectableMagnetController>(m_Data.magnetTemplate, 10);
    m_Car.multiplier->gameObject().SetActive(true);
    Step(30, 0.02f);
    EXPECT_EQ(m_Coins->transform().childCount(), 4);
    EXPECT_EQ(Coins().front()->transform().localPosition(), glm::vec3(0, 0.5f, 4));
}

// The zone ends at z = 20, short of the coin at 26. With the car at 10 it spans 10 to 30, so the
// same coin is reached and split.
TEST_F(MultiplierSystemTest, CoinsBeyondTheZoneWaitUntilTheyAreReached)
{
    Lay<CollectableCoinController>(m_Data.coinTemplate, 26);
    m_Car.multiplier->gameObject().SetActive(true);
    Step(10, 0.02f);
    EXPECT_EQ(Coins().size(), 1u);
    m_Car.root->transform().SetPosition(glm::vec3(0, 0, 10));
    Step(10, 0.02f);
    EXPECT_EQ(Coins().size(), 2u);
}

TEST_F(MultiplierSystemTest, WithoutACoinModelTheCoinStaysWholeAndItIsReported)
{
    // The template is swapped and the pools are prepared before the multiplier is first switched
    // on. The coin on the track is copied from the old template, so it is a real coin that would
    // otherwise split.
    m_Data.collectablePools.reset();
    engine::GameObject* coinTemplate = m_Data.coinTemplate;
    m_Data.coinTemplate = Template("PlainCoin");
    ThemeDatabase::PrepareObjectPools();
    auto* coin = Copy<CollectableCoinController>(coinTemplate);
    coin->transform().SetParent(&m_Coins->transform(), false);
    coin->transform().SetLocalPosition(glm::vec3(0, 0.5f, 5));
    engine::LogCapture log;
    m_Car.multiplier->gameObject().SetActive(true);
    Step(10, 0.02f);
    EXPECT_EQ(m_Coins->transform().childCount(), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no CollectableCoinController"));
}

} // namespace
