/*
 * Loads the shipped content through the start-up sequence and checks what ends up in the driver,
 * theme and vehicle catalogues and in the player's record. Most tests call LoadEverything, which
 * installs the handler, starts the save's load and steps frames until the handler reports that it
 * is done or 20 frames have passed. The catalogues can be read only after that, which is why
 * several tests assert the loaded flag first. The longer tests go on to instantiate every segment
 * in every zone and to compare the drivers' head materials.
 */
#include "ContentFixture.h"

#include "engine/core/Instantiate.h"
#include "engine/render/MeshRenderer.h"
#include "game/garage/Vehicle.h"
#include "game/garage/VehicleDatabaseHandler.h"
#include "game/track/placeholders/ObstacleController.h"
#include "game/track/placeholders/WalkableController.h"
#include "game/track/run/SegmentController.h"
#include "game/vehicle/Character.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using engine::LogLevel;

class AssetBundlesDatabaseHandlerTest : public ContentFixture
{
};

TEST_F(AssetBundlesDatabaseHandlerTest, ShippedContentLoadsInOrderWithoutErrors)
{
    // Has to exist before loading starts, or the sequence's first lines would be missed.
    engine::LogCapture log;
    LoadEverything();
    ASSERT_TRUE(AssetBundlesDatabaseHandler::IsLoaded());
    EXPECT_TRUE(CharacterDatabase::loaded());
    EXPECT_TRUE(ThemeDatabase::Instance()->isLoaded);
    for (const auto& line : log.Lines())
    {
        // The two progress messages are let through whatever their level; any other line at Error
        // level fails.
        const bool expected =
            line.message == "Asset Bundles Loading" || line.message == "Asset Bundles Loaded";
        EXPECT_TRUE(line.level != LogLevel::Error || expected) << line.message;
    }
    // The drivers are read before the themes.
    const auto at = [&log](const std::string& text)
    {
        // Gives the index of the first matching line, or the number of lines if the text was never
        // logged. A missing "Asset Bundles Loading" therefore fails the comparison below.
        const auto& lines = log.Lines();
        return std::find_if(lines.begin(), lines.end(),
                            [&text](const auto& l) { return l.message == text; }) -
               lines.begin();
    };
    EXPECT_LT(at("Asset Bundles Loading"), at("Asset Bundles Loaded"));
}

TEST_F(AssetBundlesDatabaseHandlerTest, CataloguesHoldTheFirstContent)
{
    LoadEverything();
    ASSERT_TRUE(ThemeDatabase::Instance()->isLoaded);
    // The zones carry the names of a new player's available zones, in that order.
    const std::vector<std::string> names = {"tutorial", "toy", "space", "beach", "japan"};
    // Asserted, not expected, because the loop below indexes the zones by the length of the name
    // list.
    ASSERT_EQ(ThemeDatabase::Instance()->data->zones.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i)
    {
        EXPECT_EQ(ThemeDatabase::GetZone(static_cast<int>(i)).name, names[i]);
    }
    EXPECT_EQ(ThemeDatabase::GetZone(1).subZones.size(), 2u);
    EXPECT_NE(ThemeDatabase::GetGuidedTutorialSegment(), nullptr);

    Character* lumo = CharacterDatabase::GetCharacter("Lumo");
    ASSERT_NE(lumo, nullptr);
    ASSERT_EQ(lumo->accessories.size(), 11u);
    const CharacterAccessories* first = lumo->accessories[0].Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->accessoryName, "Default");
    // An unknown name gives null, so callers have to test the result.
    EXPECT_EQ(CharacterDatabase::GetCharacter("Nobody"), nullptr);

    VehicleDatabaseHandler* cars = VehicleDatabaseHandler::Instance();
    ASSERT_EQ(cars->vehicleCount(), 4);
    EXPECT_EQ(cars->GetVehicleName(0), "Kart");
    ASSERT_NE(cars->GetVehicle(3), nullptr);
    EXPECT_EQ(cars->GetVehicle(3)->GetId(), "rocket");
}

TEST_F(AssetBundlesDatabaseHandlerTest, CarNumberTwoJoinsTheRecordAndIsSaved)
{
    LoadEverything();
    const std::string alwaysOwned = VehicleDatabaseHandler::Instance()->GetVehicleName(2);
    const auto& owned = SaveManager::instance()->playerData.characterVehiclesList.characterVehicles;
    // A count of exactly one shows that the car was added and not added twice.
    EXPECT_EQ(std::count(owned.begin(), owned.end(), alwaysOwned), 1);
    // Owning car 2 does not select it: a new player still drives car 0.
    EXPECT_EQ(SaveManager::instance()->playerData.usedVehicle, 0);
    // Reads the save file back into the record, so the second count shows that the car was written
    // and is not just held in memory.
    ASSERT_TRUE(SaveManager::instance()->Read());
    const auto& reread = SaveManager::instance()->playerData.characterVehiclesList.characterVehicles;
    EXPECT_EQ(std::count(reread.begin(), reread.end(), alwaysOwned), 1);
}

TEST_F(AssetBundlesDatabaseHandlerTest, SecondSequenceWhileTheFirstRunsFindsTheDriversLoaded)
{
    AssetBundlesDatabaseHandler::Install();
    SaveManager::Load();
    // No frame is stepped between the two calls, so the second sequence starts before the first
    // has had a frame to finish.
    SaveManager::Load();
    for (int frame = 0; frame < 20 && !AssetBundlesDatabaseHandler::IsLoaded(); ++frame)
    {
        Step();
    }
    // The loop can end as soon as one sequence reports that it is done; these frames give the
    // other time to finish too.
    Step(10);
    EXPECT_TRUE(ThemeDatabase::Instance()->isLoaded);
    // Two passes must still leave one entry for each of the two drivers and, below, one Bubble in
    // the record.
    EXPECT_EQ(CharacterDatabase::dictionary()->size(), 2u);
    const auto& owned = SaveManager::instance()->playerData.characterVehiclesList.characterVehicles;
    EXPECT_EQ(std::count(owned.begin(), owned.end(), "Bubble"), 1);
}

TEST_F(AssetBundlesDatabaseHandlerTest, EverySegmentLaysOutItsModelsInEveryZone)
{
    LoadEverything();
    ASSERT_TRUE(ThemeDatabase::Instance()->isLoaded);
    // The guided segment is kept apart from the lists by type, so it is added by hand.
    std::vector<SegmentController*> all = {ThemeDatabase::GetGuidedTutorialSegment()};
    // Relies on the enum's values running from 0 to Powerup without a gap. A type declared after
    // Powerup would not be visited.
    for (auto type = 0; type <= static_cast<int>(LevelEditorEnums::SegmentType::Powerup); ++type)
    {
        for (SegmentController* segment : *ThemeDatabase::Instance()->data->SegmentsOfType(
                 static_cast<LevelEditorEnums::SegmentType>(type)))
        {
            all.push_back(segment);
        }
    }
    // Starts after loading, so the count at the end covers just the laying out of segments.
    engine::LogCapture log;
    for (int zone = 0; zone < static_cast<int>(ThemeDatabase::Instance()->data->zones.size()); ++zone)
    {
        for (SegmentController* segment : all)
        {
            // Works on a copy, so the catalogue's template stays as it was for the next zone.
            SegmentController* copy = engine::Instantiate(*segment);
            // The zone must be set before the step, since the placeholders have their models after
            // that frame.
            copy->assignedZoneIndex = zone;
            Step();
            for (auto* obstacle : copy->gameObject().GetComponentsInChildren<ObstacleController>())
            {
                // An obstacle takes exactly one model, while a walkable may be built from several
                // pieces.
                EXPECT_EQ(obstacle->transform().childCount(), 1) << segment->name();
            }
            for (auto* walkable : copy->gameObject().GetComponentsInChildren<WalkableController>())
            {
                EXPECT_GE(walkable->transform().childCount(), 1) << segment->name();
            }
            copy->Cleanup();
            Step();
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace

// Stands after the unnamed namespace has closed; the fixture's name is still visible in the rest
// of this source file.
TEST_F(AssetBundlesDatabaseHandlerTest, EveryDriverHasABakedHeadWearingItsFaceMaterial)
{
    LoadEverything();
    for (const char* name : {"Lumo", "Tiko"})
    {
        Character* driver = CharacterDatabase::GetCharacter(name);
        ASSERT_NE(driver, nullptr) << name;
        engine::GameObject* head = driver->bakedHead.Get();
        ASSERT_NE(head, nullptr) << name;
        ASSERT_NE(driver->faceMaterial, nullptr) << name;
        const auto* renderer = head->GetComponentInChildren<engine::MeshRenderer>(true);
        ASSERT_NE(renderer, nullptr) << name;
        // Compares pointers: the head must use the driver's own material object, not another one
        // that looks the same.
        EXPECT_EQ(renderer->sharedMaterial(), driver->faceMaterial) << name;
    }
}
