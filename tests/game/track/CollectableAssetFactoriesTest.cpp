/*
 * Writes small JSON bundles into a temporary folder, loads them through AssetBundleManager and
 * checks the components and data assets built from them by the factories that TrackAssetFactories
 * registers. Each test passes its asset entries to the fixture's Load, gets the loaded bundle back
 * and looks up assets by name, first for well-formed input and then for input that must be
 * reported. LogCapture is created before Load because the messages under test are raised during
 * loading. The bundle manager is static, so the fixture unloads its bundles around each test.
 */
#include "engine/assets/AssetBundleManager.h"
#include "engine/core/Log.h"
#include "game/track/catalogue/ConsumableDatabase.h"
#include "game/track/loading/TrackAssetFactories.h"
#include "game/track/placeholders/CollectableCoinController.h"
#include "game/track/placeholders/CollectableController.h"
#include "game/track/placeholders/CollectableFatCoinController.h"
#include "game/track/placeholders/CollectableInvincibilityController.h"
#include "game/track/placeholders/CollectableMagnetController.h"
#include "game/track/placeholders/CollectableMultiplierController.h"
#include "game/track/placeholders/CollectablePremiumController.h"
#include "game/track/run/MagnetSystem.h"
#include "game/track/run/MultiplierSystem.h"

#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <fstream>

namespace
{
using engine::AssetBundleManager;
using Kind = CollectableController::CollectableType;

class CollectableAssetFactoriesTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Each test loads a bundle under the same name, "things", so one still loaded from before
        // must go before the next is requested.
        AssetBundleManager::UnloadAllAssetBundles();
        AssetBundleManager::SetBaseLocation(m_Content.path().string() + "/");
        TrackAssetFactories::Register();
    }

    void TearDown() override
    {
        AssetBundleManager::UnloadAllAssetBundles();
        EngineTest::TearDown();
    }

    const engine::AssetBundle& Load(const std::string& assets)
    {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the next line reads it. The caller supplies just the comma-separated
        // asset entries; the outer braces come from here.
        std::ofstream(m_Content.path() / "things.json") << R"({"assets": {)" << assets << "}}";
        return AssetBundleManager::LoadAssetBundleImmediately("things");
    }

    // gtest builds a new fixture object for each test, so each one gets its own folder. As a
    // member it outlives TearDown, so the bundles are unloaded while their folder still exists.
    testing_support::TempDir m_Content;
};

TEST_F(CollectableAssetFactoriesTest, KindsReadTheirFields)
{
    engine::LogCapture log;
    const engine::AssetBundle& bundle = Load(R"(
      "Coin": {"components": [{"component": "CollectableCoinController", "coinValue": 2, "canBeMultiplied": false,
                               "sidePosition": [0.5, 0, 0]}]},
      "BigCoin": {"components": [{"component": "CollectableFatCoinController", "coinValue": 5,
                                  "canBeMultiplied": true}]},
      "Gem": {"components": [{"component": "CollectablePremiumController", "shouldPlaySound": false}]},
      "Magnet": {"components": [{"component": "CollectableMagnetController", "duration": 7, "icon": "Magnet",
                                 "fillSprite": "MagnetFill"}]},
      "Multiplier": {"components": [{"component": "CollectableMultiplierController"}]},
      "Star": {"components": [{"component": "CollectableInvincibilityController"}]})");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    auto* coin = bundle.LoadAsset("Coin")->GetComponent<CollectableCoinController>();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->coinValue, 2);
    EXPECT_FALSE(coin->canBeMultiplied);
    EXPECT_EQ(coin->sidePosition, glm::vec3(0.5f, 0, 0));
    // The Coin entry does not mention shouldPlaySound, so this checks the default of true; Gem is
    // the entry that turns it off.
    EXPECT_TRUE(coin->shouldPlaySound);
    auto* bigCoin = bundle.LoadAsset("BigCoin")->GetComponent<CollectableFatCoinController>();
    ASSERT_NE(bigCoin, nullptr);
    EXPECT_EQ(bigCoin->coinValue, 5);
    EXPECT_TRUE(bigCoin->canBeMultiplied);
    auto* gem = bundle.LoadAsset("Gem")->GetComponent<CollectablePremiumController>();
    ASSERT_NE(gem, nullptr);
    EXPECT_FALSE(gem->shouldPlaySound);
    auto* magnet = bundle.LoadAsset("Magnet")->GetComponent<CollectableMagnetController>();
    ASSERT_NE(magnet, nullptr);
    EXPECT_FLOAT_EQ(magnet->duration, 7.0f);
    EXPECT_EQ(magnet->icon, "Magnet");
    EXPECT_EQ(magnet->fillSprite, "MagnetFill");
    EXPECT_NE(bundle.LoadAsset("Multiplier")->GetComponent<CollectableMultiplierController>(), nullptr);
    EXPECT_NE(bundle.LoadAsset("Star")->GetComponent<CollectableInvincibilityController>(), nullptr);
}

TEST_F(CollectableAssetFactoriesTest, PlaceholderShortFormZonesAndDatabase)
{
    engine::LogCapture log;
    // Holder's children use the short form, where a "collectable" key stands in for a component
    // list. The second child leaves out collectableTypes to exercise the default. Consumables
    // refers to Magnet and Star by their asset names in the same bundle.
    const engine::AssetBundle& bundle = Load(R"(
      "Magnet": {"components": [{"component": "CollectableMagnetController"}]},
      "Star": {"components": [{"component": "CollectableInvincibilityController"}]},
      "Holder": {"children": [
        {"collectable": "DiagonalLeft", "collectableTypes": ["Coin", "Premium", "SuperCoin"]},
        {"collectable": "ZUM"}]},
      "Car": {"children": [
        {"name": "Magnet", "components": [{"component": "MagnetSystem"}]},
        {"name": "Multiplier", "components": [{"component": "MultiplierSystem", "sidePosition": [0.6, 0, 0]}]}]},
      "Consumables": {"data": "ConsumableDatabase", "consumbales": ["Magnet", "Star"]})");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    const engine::GameObject* holder = bundle.LoadAsset("Holder");
    const auto placeholders = holder->GetComponentsInChildren<CollectableController>(true);
    ASSERT_EQ(placeholders.size(), 2u);
    EXPECT_EQ(placeholders[0]->gameObject().name(), "Collectable");
    EXPECT_EQ(placeholders[0]->type, CollectableController::CollectablePatternType::DiagonalLeft);
    EXPECT_THAT(placeholders[0]->collectableTypes,
                testing::ElementsAre(Kind::Coin, Kind::Premium, Kind::SuperCoin));
    EXPECT_EQ(placeholders[1]->type, CollectableController::CollectablePatternType::ZUM);
    // With no collectableTypes given, the list becomes a single Coin. That is enough for ZUM,
    // whose positions all take entry 0.
    EXPECT_THAT(placeholders[1]->collectableTypes, testing::ElementsAre(Kind::Coin));

    const engine::GameObject* car = bundle.LoadAsset("Car");
    EXPECT_NE(car->Find("Magnet")->GetComponent<MagnetSystem>(), nullptr);
    EXPECT_EQ(car->Find("Multiplier")->GetComponent<MultiplierSystem>()->sidePosition, glm::vec3(0.6f, 0, 0));

    auto* database = dynamic_cast<ConsumableDatabase*>(bundle.LoadDataAsset("Consumables"));
    ASSERT_NE(database, nullptr);
    ASSERT_EQ(database->consumbales.size(), 2u);
    EXPECT_EQ(database->consumbales[0]->GetConsumableType(), Collectable::CollectableType::MAGNET);
    EXPECT_EQ(database->consumbales[1]->GetConsumableType(), Collectable::CollectableType::INVINCIBILITY);
}

TEST_F(CollectableAssetFactoriesTest, BadValuesAreReportedWithTheirField)
{
    engine::LogCapture log;
    // One wrong value of each sort goes into an otherwise loadable bundle: negative numbers, an
    // asset lacking the needed component, an unknown pattern, an unknown kind and a list entry
    // that is no collectable.
    const engine::AssetBundle& bundle = Load(R"(
      "Coin": {"components": [{"component": "CollectableCoinController", "coinValue": -3}]},
      "Magnet": {"components": [{"component": "CollectableMagnetController", "duration": -1,
                                 "activatedParticle": "Coin"}]},
      "Holder": {"children": [{"collectable": "Spiral", "collectableTypes": ["Coin", "Coins"]}]},
      "Consumables": {"data": "ConsumableDatabase", "consumbales": ["Magnet", "Holder"]})");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "coinValue"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "a power-up can't last a negative time"));
    // activatedParticle names the Coin asset, which exists in this bundle but carries no
    // ParticleSystem, so the message is about the component and not about a missing asset.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Coin' has no ParticleSystem"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Spiral"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Coins"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Holder' has no collectable component"));

    // Reporting does not stop the load. The assets are still built, with a usable value in place
    // of the bad one: a coinValue of -3 becomes 0 and a duration of -1 becomes 0.
    EXPECT_EQ(bundle.LoadAsset("Coin")->GetComponent<CollectableCoinController>()->coinValue, 0);
    EXPECT_FLOAT_EQ(bundle.LoadAsset("Magnet")->GetComponent<CollectableMagnetController>()->duration, 0.0f);
    const auto* placeholder = bundle.LoadAsset("Holder")->GetComponentInChildren<CollectableController>(true);
    // The unknown name Spiral falls back to Single, and the unknown kind Coins adds no entry,
    // leaving one Coin.
    EXPECT_EQ(placeholder->type, CollectableController::CollectablePatternType::Single);
    EXPECT_THAT(placeholder->collectableTypes, testing::ElementsAre(Kind::Coin));
    const auto* database = dynamic_cast<ConsumableDatabase*>(bundle.LoadDataAsset("Consumables"));
    ASSERT_NE(database, nullptr);
    // Holder is left out rather than kept as a null entry, so the two names give a list of one.
    EXPECT_EQ(database->consumbales.size(), 1u);
}

// The icon names a picture under the content folder; the name is used as a file path.
TEST_F(CollectableAssetFactoriesTest, IconPathsThatLeaveTheContentFolderAreRefused)
{
    engine::LogCapture log;
    // The refused values leave the folder in two ways, by climbing with ".." and by an absolute
    // path. Star's icon lies in a subfolder, which is still inside the content folder and must be
    // accepted.
    const engine::AssetBundle& bundle = Load(R"(
      "Magnet": {"components": [{"component": "CollectableMagnetController", "icon": "../../etc/shadow",
                                 "fillSprite": "/tmp/fill.png"}]},
      "Star": {"components": [{"component": "CollectableInvincibilityController", "icon": "icons/star.png"}]})");
    const auto* magnet = bundle.LoadAsset("Magnet")->GetComponent<CollectableMagnetController>();
    EXPECT_EQ(magnet->icon, "");
    EXPECT_EQ(magnet->fillSprite, "");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "field 'components[0].icon': '../../etc/shadow' is not a relative path inside the "
                     "content folder"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'/tmp/fill.png' is not a relative path"));
    EXPECT_EQ(bundle.LoadAsset("Star")->GetComponent<CollectableInvincibilityController>()->icon,
              "icons/star.png");
}

} // namespace
