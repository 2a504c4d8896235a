/*
 * Loads the theme content through ContentFixture and checks that the collectables in it fit the
 * code that uses them. The first two tests inspect loaded data directly: the templates in
 * ThemeData and the ConsumableDatabase of the default theme bundle. The last one instantiates a
 * copy of each segment that AllSegments gathers, runs a step so its placeholders fill, and counts
 * what was placed. The tests share the ThemeDatabase singleton, which SetUp requires to be loaded
 * before a test body runs.
 */
#include "engine/assets/AssetBundleManager.h"
#include "game/garage/ContentFixture.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "game/track/catalogue/ConsumableDatabase.h"
#include "game/track/placeholders/CollectableCoinController.h"
#include "game/track/placeholders/CollectableController.h"
#include "game/track/placeholders/CollectableFatCoinController.h"
#include "game/track/placeholders/CollectableInvincibilityController.h"
#include "game/track/placeholders/CollectableMagnetController.h"
#include "game/track/placeholders/CollectableMultiplierController.h"
#include "game/track/placeholders/CollectablePremiumController.h"
#include "game/track/run/SegmentController.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Type = Collectable::CollectableType;

class CollectableContentTest : public ContentFixture
{
protected:
    void SetUp() override
    {
        ContentFixture::SetUp();
        LoadEverything();
        // A fatal failure in SetUp makes gtest skip the test body, which matters because the tests
        // dereference ThemeDatabase's data without checking it.
        ASSERT_TRUE(ThemeDatabase::Instance()->isLoaded);
    }

    static std::vector<SegmentController*> AllSegments()
    {
        std::vector<SegmentController*> all = {ThemeDatabase::GetGuidedTutorialSegment()};
        // Walks the enum by number, so it relies on the segment types being contiguous from 0 with
        // Powerup as the last. A type added after Powerup would not be visited.
        for (int type = 0; type <= static_cast<int>(LevelEditorEnums::SegmentType::Powerup); ++type)
        {
            const auto* segments = ThemeDatabase::Instance()->data->SegmentsOfType(
                static_cast<LevelEditorEnums::SegmentType>(type));
            all.insert(all.end(), segments->begin(), segments->end());
        }
        return all;
    }
};

TEST_F(CollectableContentTest, CatalogueTemplatesCarryTheirKinds)
{
    const ThemeData& data = *ThemeDatabase::Instance()->data;
    const std::pair<engine::GameObject*, Type> templates[] = {
        {data.coinTemplate, Type::COIN},
        {data.superCoinTemplate, Type::FAT_COIN},
        {data.premiumCoinTemplate, Type::PREMIUM},
        {data.magnetTemplate, Type::MAGNET},
        {data.multiplierTemplate, Type::MULTIPLIER},
        {data.invincibilityTemplate, Type::INVINCIBILITY}};
    for (const auto& [model, type] : templates)
    {
        ASSERT_NE(model, nullptr);
        const auto* collectable = model->GetComponent<Collectable>();
        ASSERT_NE(collectable, nullptr) << model->name();
        EXPECT_EQ(collectable->GetConsumableType(), type) << model->name();
        EXPECT_EQ(model->layer(), CollectableController::collectableLayer) << model->name();
    }
    const auto* fatCoin = data.superCoinTemplate->GetComponent<CollectableFatCoinController>();
    const auto* coin = data.coinTemplate->GetComponent<CollectableCoinController>();
    ASSERT_NE(fatCoin, nullptr);
    ASSERT_NE(coin, nullptr);
    EXPECT_GT(fatCoin->coinValue, 1);
    EXPECT_TRUE(coin->canBeMultiplied);
}

TEST_F(CollectableContentTest, ConsumableDatabaseListsTheThreePowerUps)
{
    const engine::AssetBundle* bundle = engine::AssetBundleManager::GetLoadedAssetBundle("themes/default");
    ASSERT_NE(bundle, nullptr);
    auto* database = dynamic_cast<ConsumableDatabase*>(bundle->LoadDataAsset("ConsumableDatabase"));
    ASSERT_NE(database, nullptr);
    // Load comes before the lookups: GetConsumbale is static, so it can answer only from what has
    // been loaded, not from this pointer.
    database->Load();
    EXPECT_NE(dynamic_cast<CollectableMagnetController*>(ConsumableDatabase::GetConsumbale(Type::MAGNET)),
              nullptr);
    EXPECT_NE(
        dynamic_cast<CollectableMultiplierController*>(ConsumableDatabase::GetConsumbale(Type::MULTIPLIER)),
        nullptr);
    EXPECT_NE(dynamic_cast<CollectableInvincibilityController*>(
                  ConsumableDatabase::GetConsumbale(Type::INVINCIBILITY)),
              nullptr);
    // A coin is a Collectable but not one of the database's power-ups, and the lookup answers with
    // null for it.
    EXPECT_EQ(ConsumableDatabase::GetConsumbale(Type::COIN), nullptr);
}

TEST_F(CollectableContentTest, SegmentsLayOutTheirCollectablesWithoutComplaint)
{
    engine::LogCapture log;
    // Gems are placed by a random draw, so a fixed seed keeps the runs alike.
    engine::Random::InitState(7);
    int coins = 0;
    int powerUps = 0;
    for (SegmentController* segment : AllSegments())
    {
        // The copy is what gets filled and cleaned up, so the segment in the catalogue stays as
        // loaded.
        SegmentController* copy = engine::Instantiate(*segment);
        ASSERT_NE(copy, nullptr);
        copy->assignedZoneIndex = 1;
        Step();
        for (const auto* placeholder : copy->gameObject().GetComponentsInChildren<CollectableController>())
        {
            // Gems show in only some copies, so a placeholder with nothing but gems may rightly
            // stay empty. all_of is also true for an empty list, so a placeholder with no kinds is
            // excused too.
            const bool gemsOnly = std::all_of(
                placeholder->collectableTypes.begin(), placeholder->collectableTypes.end(),
                [](auto kind) { return kind == CollectableController::CollectableType::Premium; });
            if (!gemsOnly)
            {
                EXPECT_GE(placeholder->transform().childCount(), 1) << segment->name();
            }
        }
        coins +=
            static_cast<int>(copy->gameObject().GetComponentsInChildren<CollectableCoinController>().size());
        powerUps += static_cast<int>(
            copy->gameObject().GetComponentsInChildren<CollectableMagnetController>().size() +
            copy->gameObject().GetComponentsInChildren<CollectableMultiplierController>().size() +
            copy->gameObject().GetComponentsInChildren<CollectableInvincibilityController>().size());
        copy->Cleanup();
        Step();
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_GT(coins, 50) << "every kind of segment has coins to pick up";
    // The total covers three kinds over all the segments visited: with 4 power-up segments it must
    // be 12. A power-up lying in another segment would push it over.
    EXPECT_EQ(powerUps, 3 * static_cast<int>(ThemeDatabase::Instance()->data->powerupSegments.size()))
        << "each power-up segment offers each power-up once";
}

} // namespace
