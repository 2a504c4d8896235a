/*
 * Checks the lookup from a kind of power-up to its template. A database is filled through
 * consumbales, then Load builds a map that the instances share, which is why GetConsumbale answers
 * without one. The first Load wins until the engine is reset, so the order of loads matters.
 */
#include "CollectableFixture.h"

#include "engine/core/Instantiate.h"

namespace
{
using Type = Collectable::CollectableType;

class ConsumableDatabaseTest : public CollectableFixture
{
protected:
    // The template keyword is needed because the call before it depends on T; without it the <
    // would be read as less-than.
    template <class T> T* PowerUp(const std::string& name)
    {
        return CollectableModel<T>(name)->template GetComponent<T>();
    }
};

// Filling the list answers nothing until Load has run. A kind without an entry gives null.
TEST_F(ConsumableDatabaseTest, AnswersTheTemplateOfEachKindAndNoneForOthers)
{
    ConsumableDatabase database;
    auto* magnet = PowerUp<CollectableMagnetController>("Magnet");
    auto* star = PowerUp<CollectableInvincibilityController>("Star");
    database.consumbales = {magnet, star};
    EXPECT_EQ(ConsumableDatabase::GetConsumbale(Type::MAGNET), nullptr) << "nothing before Load";
    database.Load();
    EXPECT_EQ(ConsumableDatabase::GetConsumbale(Type::MAGNET), magnet);
    EXPECT_EQ(database.GetConsumbale(Type::INVINCIBILITY), star);
    EXPECT_EQ(ConsumableDatabase::GetConsumbale(Type::MULTIPLIER), nullptr);
    EXPECT_EQ(ConsumableDatabase::GetConsumbale(Type::COIN), nullptr);
}

// The second list is ignored as a whole: it neither replaces the magnet nor adds the multiplier,
// though that kind was still free.
TEST_F(ConsumableDatabaseTest, TheMapIsBuiltOnceAndKeptByLaterLoads)
{
    ConsumableDatabase first;
    auto* magnet = PowerUp<CollectableMagnetController>("Magnet");
    first.consumbales = {magnet};
    first.Load();
    ConsumableDatabase second;
    second.consumbales = {PowerUp<CollectableMagnetController>("OtherMagnet"),
                          PowerUp<CollectableMultiplierController>("Multiplier")};
    second.Load();
    EXPECT_EQ(ConsumableDatabase::GetConsumbale(Type::MAGNET), magnet);
    EXPECT_EQ(ConsumableDatabase::GetConsumbale(Type::MULTIPLIER), nullptr);
}

// The order in the list decides which template is kept. The null at the end checks that Load
// passes over an empty entry.
TEST_F(ConsumableDatabaseTest, SecondTemplateOfAKindIsReportedAndTheFirstKept)
{
    ConsumableDatabase database;
    auto* magnet = PowerUp<CollectableMagnetController>("Magnet");
    database.consumbales = {magnet, PowerUp<CollectableMagnetController>("Magnet2"), nullptr};
    engine::LogCapture log;
    database.Load();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "'Magnet2' is a second Magnet template; 'Magnet' is kept"));
    EXPECT_EQ(ConsumableDatabase::GetConsumbale(Type::MAGNET), magnet);
}

// The reset is what lets the next Load build the map again; without it the second list would be
// ignored.
TEST_F(ConsumableDatabaseTest, AnEngineResetForgetsTheMap)
{
    ConsumableDatabase first;
    first.consumbales = {PowerUp<CollectableMagnetController>("Magnet")};
    first.Load();
    engine::Engine::Reset();
    EXPECT_EQ(ConsumableDatabase::GetConsumbale(Type::MAGNET), nullptr);
    ConsumableDatabase second;
    auto* multiplier = PowerUp<CollectableMultiplierController>("Multiplier");
    second.consumbales = {multiplier};
    second.Load();
    EXPECT_EQ(ConsumableDatabase::GetConsumbale(Type::MULTIPLIER), multiplier);
}

TEST_F(ConsumableDatabaseTest, TemplateThatIsGoneAnswersNone)
{
    ConsumableDatabase database;
    // This local owns the template, so its reset below destroys the template after the map was
    // built. The lookup must then give null, not a dangling pointer.
    auto magnet = engine::GameObject::CreateTemplate("Magnet");
    database.consumbales = {magnet->AddComponent<CollectableMagnetController>()};
    database.Load();
    ASSERT_NE(ConsumableDatabase::GetConsumbale(Type::MAGNET), nullptr);
    magnet.reset();
    EXPECT_EQ(ConsumableDatabase::GetConsumbale(Type::MAGNET), nullptr);
}

} // namespace
