/*
 * Checks how a driver is dressed and given a car from the save record and the vehicle catalogue.
 * The fixture builds a catalogue with one car and two purchasable skins, plus a driver with a
 * baked and an animated head. Tests change the record first and then call the driver's setup
 * methods, which read it at that moment, so a later change shows only after another setup. Objects
 * that get replaced or hidden at start settle on the next Step.
 */
#include "game/vehicle/Character.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/garage/CharacterAccessories.h"
#include "game/garage/Vehicle.h"
#include "game/garage/VehicleDatabase.h"
#include "game/garage/VehicleDatabaseHandler.h"
#include "game/persistence/SaveManager.h"
#include "support/EngineTest.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;

class CharacterTest : public testing_support::EngineTest
{
protected:
    // The save manager is created before anything else of the game because record() reads its
    // instance without a check. The catalogue and the driver come after it.
    void SetUp() override
    {
        EngineTest::SetUp();
        SaveManager::Create();
        BuildCatalogue();
        BuildDriver();
    }

    // Hands out the live record and not a copy, so an assignment through it is what the next setup
    // call reads.
    PlayerData& record() const { return SaveManager::instance()->playerData; }

    static MeshRenderer* Renderer(GameObject& parent, const std::string& name)
    {
        return GameObject::Create(name, &parent.transform())->AddComponent<MeshRenderer>();
    }

    // Whether the handle's object is there and shown.
    static bool Shown(const engine::RefBase& handle)
    {
        // The cast answers null for an empty handle and for one that refers to something other
        // than a GameObject, and both count as not shown. Only the object's own flag is looked at,
        // not that of its parents.
        const auto* object = dynamic_cast<const GameObject*>(handle.RawGet());
        return object != nullptr && object->activeSelf();
    }

    static const std::shared_ptr<Material>& MaterialOf(const GameObject& object)
    {
        // The object must carry a MeshRenderer, since the result of GetComponent is used without a
        // check.
        return object.GetComponent<MeshRenderer>()->sharedMaterial();
    }

    // The order of calls decides the index: the first accessory added is 0 in driver->accessories.
    // Each gets a material of its own, so a test can tell whose skin the heads wear.
    CharacterAccessories* AddAccessory(const std::string& name, bool specialSkin)
    {
        MeshRenderer* renderer = Renderer(driver->gameObject(), name);
        renderer->SetSharedMaterial(Material::Create(glm::vec4(1.0f), name + "Skin"));
        auto* accessory = renderer->gameObject().AddComponent<CharacterAccessories>();
        accessory->accessoryName = name;
        accessory->isSpecialSkin = specialSkin;
        // The extra hangs under the driver and not under the accessory, so hiding the accessory
        // does not hide it. The driver has to switch it separately.
        accessory->linkedExtensions.emplace_back(GameObject::Create(name + "Extra", &driver->transform()));
        driver->accessories.emplace_back(accessory);
        return accessory;
    }

    void BuildCatalogue()
    {
        m_CarTemplate = GameObject::CreateTemplate("KartTemplate");
        auto* vehicle = m_CarTemplate->AddComponent<Vehicle>();
        // The id is "kart" while the catalogue name below is "Kart". Ownership lists and bought
        // bars in the tests use the name, so the two spellings must not be swapped.
        vehicle->vehicleStats.uniqueId = "kart";
        Renderer(*m_CarTemplate, "Body");
        GameObject* part = GameObject::Create("Spoiler", &m_CarTemplate->transform());
        part->AddComponent<MeshRenderer>();
        vehicle->accessory = part;

        VehicleInfo kart;
        kart.name = "Kart";
        kart.vehicle = vehicle;
        kart.defaultSkin.material = Material::Create(glm::vec4(1.0f), "Plain");
        kart.purchasableSkins = {Skin{Material::Create(glm::vec4(1.0f), "Red"), "red", 100, false},
                                 Skin{Material::Create(glm::vec4(1.0f), "Blue"), "blue", 200, false}};
        m_Database.vehiclesInfo = {kart};
        // The handler gets the address of the fixture's own database, so the driver and the
        // helpers DefaultSkin and PurchasableSkin look at the same entries.
        VehicleDatabaseHandler::Instance()->vehicleDatabase = &m_Database;
    }

    void BuildDriver()
    {
        GameObject* root = GameObject::Create("Lumo");
        driver = root->AddComponent<Character>();
        driver->characterName = "Lumo";
        driver->faceMaterial = Material::Create(glm::vec4(1.0f), "Face");
        bakedHead = Renderer(*root, "BakedHead");
        // The driver begins with the baked head hidden and the animated one shown, so the race
        // test sees both of them change.
        bakedHead->gameObject().SetActive(false);
        driver->bakedHead = &bakedHead->gameObject();
        animatedHead = Renderer(*root, "AnimatedHead");
        driver->headSkinnedMeshRenderers.emplace_back(&animatedHead->gameObject());
    }

    const Skin& DefaultSkin() const { return m_Database.vehiclesInfo[0].defaultSkin; }
    // Counts from 0, whereas the record counts purchasable skins from 1 because its 0 means the
    // default. Record index 2 is therefore PurchasableSkin(1), the blue one.
    const Skin& PurchasableSkin(size_t i) const { return m_Database.vehiclesInfo[0].purchasableSkins[i]; }

    Character* driver = nullptr;
    MeshRenderer* bakedHead = nullptr;
    MeshRenderer* animatedHead = nullptr;

private:
    std::unique_ptr<GameObject> m_CarTemplate;
    VehicleDatabase m_Database;
};

TEST_F(CharacterTest, ASpecialSkinDressesTheHeadAndANormalAccessoryRestoresTheFace)
{
    CharacterAccessories* cap = AddAccessory("Cap", false);
    CharacterAccessories* robot = AddAccessory("Robot", true);
    // The special skin goes on first so that the second call has something to undo: both heads
    // must return from the robot's material to faceMaterial, and the robot's extra must disappear
    // with it.
    driver->SetupAccesory(1);
    EXPECT_FALSE(cap->gameObject().activeSelf());
    EXPECT_FALSE(Shown(cap->linkedExtensions[0]));
    EXPECT_TRUE(robot->gameObject().activeSelf());
    EXPECT_TRUE(Shown(robot->linkedExtensions[0]));
    const auto& robotSkin = MaterialOf(robot->gameObject());
    EXPECT_EQ(MaterialOf(bakedHead->gameObject()), robotSkin);
    EXPECT_EQ(MaterialOf(animatedHead->gameObject()), robotSkin);

    driver->SetupAccesory(0);
    EXPECT_TRUE(cap->gameObject().activeSelf());
    EXPECT_FALSE(robot->gameObject().activeSelf());
    EXPECT_FALSE(Shown(robot->linkedExtensions[0]));
    EXPECT_EQ(MaterialOf(bakedHead->gameObject()), driver->faceMaterial);
    EXPECT_EQ(MaterialOf(animatedHead->gameObject()), driver->faceMaterial);
}

TEST_F(CharacterTest, RefreshShowsOnlyTheRecordsAccessory)
{
    const std::vector<CharacterAccessories*> accessories{
        AddAccessory("Cap", false), AddAccessory("Hat", false), AddAccessory("Bow", false)};
    record().usedAccessory = 2;
    // The argument is 0 but the record says 2, and the record wins: only Bow is shown.
    driver->RefreshAccesory(0);
    EXPECT_FALSE(accessories[0]->gameObject().activeSelf());
    EXPECT_FALSE(accessories[1]->gameObject().activeSelf());
    EXPECT_TRUE(accessories[2]->gameObject().activeSelf());
}

TEST_F(CharacterTest, TheRaceUsesTheBakedHeadInPlay)
{
    driver->SetCharacterRace();
    EXPECT_TRUE(bakedHead->gameObject().activeSelf());
    EXPECT_FALSE(animatedHead->gameObject().activeSelf());
}

// The animated head must stay visible here, because hiding it with no baked head to take its place
// would leave the driver without a head.
TEST_F(CharacterTest, WithoutABakedHeadTheAnimatedHeadsStayAndTheErrorIsLogged)
{
    driver->bakedHead = nullptr;
    engine::LogCapture log;
    driver->SetCharacterRace();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error: no baked head assigned"));
    EXPECT_TRUE(animatedHead->gameObject().activeSelf());
}

struct SkinCase
{
    int skin;
    int expected; // -1 the default skin, else the purchasable skin at that position
};

class CarSkinTest : public CharacterTest, public testing::WithParamInterface<SkinCase>
{
};

TEST_P(CarSkinTest, TheRecordsSkinIndexPicksTheMaterialOfEveryPartOfTheCar)
{
    record().usedVehicle = 0;
    record().usedSkinVehicle = GetParam().skin;
    record().vehicleAccessoriesOwnedList.vehicleAccessoriesOwned = {"Kart"};
    driver->SetupVehicle();
    ASSERT_TRUE(driver->vehicle);
    const std::shared_ptr<Material>& expected =
        GetParam().expected < 0 ? DefaultSkin().material
                                : PurchasableSkin(static_cast<size_t>(GetParam().expected)).material;
    for (const MeshRenderer* renderer :
         driver->vehicle->gameObject().GetComponentsInChildren<MeshRenderer>(true))
    {
        EXPECT_EQ(renderer->sharedMaterial(), expected) << renderer->gameObject().name();
    }
}

// With two purchasable skins, indices 1 and 2 pick one each. Index 3 is the first past the end and
// falls back to the default, as 99 and -1 do. A minus sign is not allowed in a test name, so -1 is
// written as Minus1.
INSTANTIATE_TEST_SUITE_P(Skins, CarSkinTest,
                         testing::Values(SkinCase{0, -1}, SkinCase{1, 0}, SkinCase{2, 1}, SkinCase{3, -1},
                                         SkinCase{99, -1}, SkinCase{-1, -1}),
                         [](const testing::TestParamInfo<SkinCase>& named)
                         {
                             const int skin = named.param.skin;
                             return (skin < 0 ? "Minus" + std::to_string(-skin) : std::to_string(skin)) +
                                    (named.param.expected < 0 ? "GivesTheDefault" : "GivesItsSkin");
                         });

TEST_F(CharacterTest, SkinZeroIsTheDefaultWhateverSkinsAreOwned)
{
    record().usedSkinVehicle = 0;
    record().vehicleSkinsOwnedList.vehicleSkinsOwned = {"Kart:1", "Kart:2"};
    driver->SetupVehicle();
    const Vehicle* car = driver->vehicle.Get();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->GetComponentInChildren<MeshRenderer>()->sharedMaterial(), DefaultSkin().material);
}

TEST_F(CharacterTest, TheSpecialPartShowsOnlyWhenOwnedAndTheBoughtBarsComeFromTheRecord)
{
    PlayerDataCollections::UnlockedStats& bars = SaveManager::instance()->GetUnlockedStats("Kart");
    bars.boostBars = 3;
    bars.magnetBars = 1;

    driver->SetupVehicle();
    const Vehicle* car = driver->vehicle.Get();
    ASSERT_NE(car, nullptr);
    EXPECT_FALSE(driver->isVehicleAccessoryUnlocked);
    EXPECT_FALSE(Shown(car->accessory));
    EXPECT_EQ(car->unlockedStats, bars);
    EXPECT_EQ(car->transform().parent(), &driver->transform());

    record().vehicleAccessoriesOwnedList.vehicleAccessoriesOwned = {"Kart"};
    driver->SetupVehicle();
    // The pointer is fetched again because the second setup builds a new car, and the old pointer
    // refers to the one that was replaced.
    car = driver->vehicle.Get();
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(driver->isVehicleAccessoryUnlocked);
    EXPECT_TRUE(Shown(car->accessory));
}

TEST_F(CharacterTest, SettingUpAgainReplacesTheCar)
{
    driver->SetupVehicle();
    const engine::Ref<Vehicle> first = driver->vehicle;
    driver->SetupVehicle();
    // The old car is gone only after a frame has run. Its handle then compares equal to null, and
    // the count confirms that a single car hangs under the driver.
    Step();
    EXPECT_EQ(first, nullptr);
    ASSERT_TRUE(driver->vehicle);
    EXPECT_EQ(driver->gameObject().GetComponentsInChildren<Vehicle>().size(), 1u);
}

TEST_F(CharacterTest, ACarIndexOutsideTheCatalogueIsLoggedAndKeepsTheCar)
{
    driver->SetupVehicle();
    const engine::Ref<Vehicle> first = driver->vehicle;
    // The catalogue holds one car, so 0 is the only valid index. The Step after the failed setup
    // gives a pending removal the chance to happen, which makes the final check on first
    // meaningful.
    record().usedVehicle = 5;
    engine::LogCapture log;
    driver->SetupVehicle();
    Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Character 'Lumo': no car at catalogue index 5"));
    EXPECT_EQ(driver->vehicle, first);
    EXPECT_TRUE(first);
}

TEST_F(CharacterTest, SetupOnALayerMovesEveryRendererOfTheCar)
{
    constexpr int k_Preview = 12;
    // The layer has to reach the parts as well as the root of the car, including inactive ones,
    // while the driver stays on layer 0.
    driver->SetupVehicle(k_Preview);
    for (const MeshRenderer* renderer :
         driver->vehicle->gameObject().GetComponentsInChildren<MeshRenderer>(true))
    {
        EXPECT_EQ(renderer->gameObject().layer(), k_Preview) << renderer->gameObject().name();
    }
    EXPECT_EQ(driver->gameObject().layer(), 0) << "the driver keeps its own layer";
}

TEST_F(CharacterTest, TheInvisibleCheatHidesTheDriverWhenItStarts)
{
    SaveManager::instance()->playerCheats.invisible = true;
    GameObject* shown = GameObject::Create("Visible");
    shown->AddComponent<Character>();
    // The cheat was on when the component was added but is off before the first frame. The driver
    // stays visible, which shows that the flag is read at start and not on creation. The second
    // driver keeps the cheat on through its first Step and is hidden.
    SaveManager::instance()->playerCheats.invisible = false;
    Step();
    EXPECT_TRUE(shown->activeSelf()) << "the cheat counts when the driver starts";

    SaveManager::instance()->playerCheats.invisible = true;
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<Character>();
    Step();
    EXPECT_FALSE(hidden->activeSelf());
}

} // namespace
